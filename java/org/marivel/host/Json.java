// A small JSON reader for the host's settings file: objects keep their key order, numbers stay
// Long when whole and Double otherwise.
package org.marivel.host;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

final class Json {
    private final String m_text;
    private int m_pos;

    private Json(String text) { m_text = text; }

    // Throws IllegalArgumentException with the position for text that is not one JSON value.
    static Object parse(String text) {
        Json json = new Json(text);
        json.skipSpace();
        Object value = json.value();
        json.skipSpace();
        if (json.m_pos != text.length()) throw json.error("text after the value");
        return value;
    }

    private IllegalArgumentException error(String what) {
        return new IllegalArgumentException(what + " at offset " + m_pos);
    }

    private void skipSpace() {
        while (m_pos < m_text.length() && " \t\r\n".indexOf(m_text.charAt(m_pos)) >= 0) ++m_pos;
    }

    private char peek() {
        if (m_pos >= m_text.length()) throw error("unexpected end");
        return m_text.charAt(m_pos);
    }

    private void expect(char c) {
        if (peek() != c) throw error("expected '" + c + "'");
        ++m_pos;
    }

    private Object value() {
        char c = peek();
        if (c == '{') return object();
        if (c == '[') return array();
        if (c == '"') return string();
        if (m_text.startsWith("true", m_pos)) { m_pos += 4; return Boolean.TRUE; }
        if (m_text.startsWith("false", m_pos)) { m_pos += 5; return Boolean.FALSE; }
        if (m_text.startsWith("null", m_pos)) { m_pos += 4; return null; }
        return number();
    }

    private Map<String, Object> object() {
        expect('{');
        Map<String, Object> map = new LinkedHashMap<>();
        skipSpace();
        if (peek() == '}') { ++m_pos; return map; }
        for (;;) {
            skipSpace();
            String key = string();
            skipSpace();
            expect(':');
            skipSpace();
            map.put(key, value());
            skipSpace();
            if (peek() == ',') { ++m_pos; continue; }
            expect('}');
            return map;
        }
    }

    private List<Object> array() {
        expect('[');
        List<Object> list = new ArrayList<>();
        skipSpace();
        if (peek() == ']') { ++m_pos; return list; }
        for (;;) {
            skipSpace();
            list.add(value());
            skipSpace();
            if (peek() == ',') { ++m_pos; continue; }
            expect(']');
            return list;
        }
    }

    private String string() {
        expect('"');
        StringBuilder out = new StringBuilder();
        for (;;) {
            char c = peek();
            ++m_pos;
            if (c == '"') return out.toString();
            if (c != '\\') { out.append(c); continue; }
            char e = peek();
            ++m_pos;
            switch (e) {
                case '"': case '\\': case '/': out.append(e); break;
                case 'b': out.append('\b'); break;
                case 'f': out.append('\f'); break;
                case 'n': out.append('\n'); break;
                case 'r': out.append('\r'); break;
                case 't': out.append('\t'); break;
                case 'u':
                    if (m_pos + 4 > m_text.length()) throw error("short \\u escape");
                    out.append((char) Integer.parseInt(m_text.substring(m_pos, m_pos + 4), 16));
                    m_pos += 4;
                    break;
                default: throw error("bad escape");
            }
        }
    }

    private Object number() {
        int start = m_pos;
        while (m_pos < m_text.length() && "+-0123456789.eE".indexOf(m_text.charAt(m_pos)) >= 0) ++m_pos;
        String digits = m_text.substring(start, m_pos);
        if (digits.isEmpty()) throw error("expected a value");
        try {
            if (digits.matches("-?\\d+")) return Long.parseLong(digits);
            return Double.parseDouble(digits);
        } catch (NumberFormatException e) {
            throw error("bad number");
        }
    }
}
