// The host's answers, read from the same settings file as the desktop runner's (desktop/host.json):
// facts, and per method "name(signature)" a rule. A rule is a constant (a number, text, bool,
// "@path" naming a fact, or {"answer": object or array} answered as JSON text), or
// {"arg": N, "cases": {...}, "from": "table", "default": constant, "defaultArg": M}, or {} for the
// neutral answer. Every call is logged as the runner's host console logs it, to the console and
// to host_calls.log of the writable folder.
package org.marivel.host;

import java.io.IOException;
import java.io.PrintStream;
import java.math.BigDecimal;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.time.Instant;
import java.time.ZoneOffset;
import java.time.format.DateTimeFormatter;
import java.util.ArrayList;
import java.util.Collections;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

public final class HostSettings {
    private static Map<String, Object> s_root = Collections.emptyMap();
    private static Path s_log;
    private static boolean s_echo = true;
    private static final Set<String> s_missingLogged = new HashSet<>();
    private static final List<String> s_calls = new ArrayList<>();

    private HostSettings() {}

    // A broken or missing file leaves every method answering neutral, with one line saying why.
    @SuppressWarnings("unchecked")
    public static synchronized void load(Path settings, Path callLog, boolean echo) {
        s_echo = echo;
        s_log = callLog;
        try {
            Object root = Json.parse(Files.readString(settings, StandardCharsets.UTF_8));
            if (root instanceof Map) {
                s_root = (Map<String, Object>) root;
            } else {
                System.err.println("host: " + settings + " is not a JSON object; every host method answers neutral");
            }
        } catch (IOException | IllegalArgumentException e) {
            System.err.println("host: " + settings + " cannot be read (" + e.getMessage() + "); every host method answers neutral");
        }
        if (s_log != null) {
            String stamp = DateTimeFormatter.ofPattern("yyyy-MM-dd'T'HH:mm:ss'Z'").withZone(ZoneOffset.UTC).format(Instant.now());
            append("--- run started " + stamp);
        }
    }

    // A fact of the file as text ("device.locale"), or "" when it is missing or not text.
    public static synchronized String factText(String path) {
        Object value = resolve(path);
        return value instanceof String ? (String) value : "";
    }

    // Every call logged so far, in order, as the log file has it.
    public static synchronized List<String> calls() { return new ArrayList<>(s_calls); }

    // The answer of the host method of the class, of the signature's result kind (null for void).
    public static synchronized Object call(String className, String method, String signature, Object... args) {
        char kind = signature.charAt(signature.indexOf(')') + 1);
        Object answer = neutral(kind);
        Object rule = rule(className, method + signature);
        if (rule == MISSING) {
            if (s_missingLogged.add(className + "." + method + signature)) {
                System.err.println("host: the settings have no answer for " + className + "." + method + signature
                                   + "; answering neutral");
            }
        } else {
            Object picked = pick(rule, args);
            if (picked != MISSING && kind != 'V') {
                Object converted = convert(picked, kind);
                if (converted == MISSING) {
                    System.err.println("host: " + method + signature + ": the answer does not convert; answering neutral");
                } else {
                    answer = converted;
                }
            }
        }
        logCall(className, method, signature, args, kind == 'V' ? null : answer);
        return answer;
    }

    private static final Object MISSING = new Object();

    @SuppressWarnings("unchecked")
    private static Object rule(String className, String key) {
        Object methods = s_root.get("methods");
        if (!(methods instanceof Map)) return MISSING;
        Object ofClass = ((Map<String, Object>) methods).get(className);
        if (!(ofClass instanceof Map) || !((Map<String, Object>) ofClass).containsKey(key)) return MISSING;
        return ((Map<String, Object>) ofClass).get(key);
    }

    @SuppressWarnings("unchecked")
    private static Object resolve(String path) {
        Object node = s_root;
        for (String part : path.split("\\.", -1)) {
            if (!(node instanceof Map) || !((Map<String, Object>) node).containsKey(part)) return MISSING;
            node = ((Map<String, Object>) node).get(part);
        }
        return node;
    }

    // A constant of the file: "@path" names a fact, one step only; objects and arrays are JSON text.
    private static Object constant(Object value) {
        if (value instanceof String && ((String) value).length() > 1 && ((String) value).charAt(0) == '@') {
            Object fact = resolve(((String) value).substring(1));
            if (fact == MISSING || (fact instanceof String && ((String) fact).startsWith("@"))) {
                System.err.println("host: \"" + value + "\" names no fact; answering neutral");
                return MISSING;
            }
            return constant(fact);
        }
        if (value instanceof Map || value instanceof List) return toJson(value);
        return value;
    }

    @SuppressWarnings("unchecked")
    private static Object pick(Object rule, Object[] args) {
        if (!(rule instanceof Map)) return constant(rule);
        Map<String, Object> r = (Map<String, Object>) rule;
        if (r.containsKey("answer")) return constant(r.get("answer"));
        if (r.get("arg") instanceof Long) {
            int arg = ((Long) r.get("arg")).intValue();
            if (arg >= 0 && arg < args.length) {
                String key = argumentText(args[arg]);
                if (r.get("cases") instanceof Map && ((Map<String, Object>) r.get("cases")).containsKey(key)) {
                    return constant(((Map<String, Object>) r.get("cases")).get(key));
                }
                if (r.get("from") instanceof String) {
                    Object table = resolve((String) r.get("from"));
                    if (table instanceof Map && ((Map<String, Object>) table).containsKey(key)) {
                        return constant(((Map<String, Object>) table).get(key));
                    }
                }
            }
        }
        if (r.containsKey("default")) return constant(r.get("default"));
        if (r.get("defaultArg") instanceof Long) {
            int arg = ((Long) r.get("defaultArg")).intValue();
            if (arg >= 0 && arg < args.length) return args[arg] instanceof Integer ? Long.valueOf((Integer) args[arg]) : args[arg];
        }
        return MISSING;
    }

    private static Object neutral(char kind) {
        switch (kind) {
            case 'I': return 0;
            case 'Z': return false;
            case 'J': return 0L;
            case 'F': return 0f;
            case 'L': return "";
            default: return null;
        }
    }

    // As the runner's table converts: an empty text is the neutral number, "1"/"true"/"yes" true.
    private static Object convert(Object a, char kind) {
        if (a == null || a == MISSING) return neutral(kind);
        if (a instanceof String && ((String) a).isEmpty() && kind != 'L') return neutral(kind);
        switch (kind) {
            case 'I': {
                Long whole = wholeOf(a);
                if (whole == null || whole < Integer.MIN_VALUE || whole > Integer.MAX_VALUE) return MISSING;
                return whole.intValue();
            }
            case 'J': {
                Long whole = wholeOf(a);
                return whole == null ? MISSING : whole;
            }
            case 'F':
                if (a instanceof Double) return ((Double) a).floatValue();
                if (a instanceof String) {
                    try { return Float.parseFloat((String) a); } catch (NumberFormatException e) { return MISSING; }
                }
                Long whole = wholeOf(a);
                return whole == null ? MISSING : (Object) whole.floatValue();
            case 'Z':
                if (a instanceof Boolean) return a;
                if (a instanceof Long) return (Long) a != 0;
                if (a instanceof Double) return (Double) a != 0.0;
                String t = (String) a;
                if (t.equals("1") || t.equals("true") || t.equals("yes")) return true;
                if (t.equals("0") || t.equals("false") || t.equals("no")) return false;
                return MISSING;
            case 'L':
                if (a instanceof Long) return Long.toString((Long) a);
                if (a instanceof Double) return realText((Double) a);
                if (a instanceof Boolean) return ((Boolean) a) ? "true" : "false";
                return a.toString();
            default: return neutral(kind);
        }
    }

    private static Long wholeOf(Object a) {
        if (a instanceof Long) return (Long) a;
        if (a instanceof Integer) return ((Integer) a).longValue();
        if (a instanceof Boolean) return ((Boolean) a) ? 1L : 0L;
        if (a instanceof Double) {
            double d = (Double) a;
            return Double.isFinite(d) && Math.abs(d) <= 9.2e18 ? (long) d : null;
        }
        if (a instanceof String) {
            try { return Long.parseLong((String) a); } catch (NumberFormatException e) { return null; }
        }
        return null;
    }

    private static String realText(double v) {
        return new BigDecimal(String.format("%.9g", v)).stripTrailingZeros().toPlainString();
    }

    private static String argumentText(Object v) {
        if (v instanceof Float) return realText((Float) v);
        return String.valueOf(v);
    }

    @SuppressWarnings("unchecked")
    private static String toJson(Object v) {
        if (v instanceof Map) {
            StringBuilder out = new StringBuilder("{");
            for (Map.Entry<String, Object> e : ((Map<String, Object>) v).entrySet()) {
                if (out.length() > 1) out.append(',');
                out.append(quote(e.getKey())).append(':').append(toJson(e.getValue()));
            }
            return out.append('}').toString();
        }
        if (v instanceof List) {
            StringBuilder out = new StringBuilder("[");
            for (Object item : (List<Object>) v) {
                if (out.length() > 1) out.append(',');
                out.append(toJson(item));
            }
            return out.append(']').toString();
        }
        if (v instanceof String) return quote((String) v);
        return String.valueOf(v);
    }

    private static String quote(String s) {
        StringBuilder out = new StringBuilder("\"");
        for (char c : s.toCharArray()) {
            if (c == '"' || c == '\\') out.append('\\').append(c);
            else if (c < 0x20) out.append(String.format("\\u%04x", (int) c));
            else out.append(c);
        }
        return out.append('"').toString();
    }

    // The runner's format: "com/example/Host.method (I)I [int(6)] -> int(0)".
    private static void logCall(String className, String method, String signature, Object[] args, Object answer) {
        StringBuilder line = new StringBuilder(className).append('.').append(method).append(' ').append(signature).append(" [");
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) line.append(", ");
            line.append(describe(args[i]));
        }
        line.append(']');
        if (answer != null) line.append(" -> ").append(describe(answer));
        s_calls.add(line.toString());
        if (s_echo) System.out.println("host: " + line);
        append(line.toString());
    }

    private static String describe(Object v) {
        if (v instanceof Integer) return "int(" + v + ")";
        if (v instanceof Boolean) return "bool(" + v + ")";
        if (v instanceof Long) return "long(" + v + ")";
        if (v instanceof Float) {
            float f = (Float) v;
            return "float(" + new BigDecimal(String.format("%.6g", f)).stripTrailingZeros().toPlainString() + ")";
        }
        return "text(\"" + v + "\")";
    }

    private static void append(String line) {
        if (s_log == null) return;
        try {
            Files.writeString(s_log, line + "\n", StandardCharsets.UTF_8, StandardOpenOption.CREATE, StandardOpenOption.APPEND);
        } catch (IOException e) {
            PrintStream err = System.err;
            err.println("host: cannot append to " + s_log + "; host calls go to the console only");
            s_log = null;
        }
    }
}
