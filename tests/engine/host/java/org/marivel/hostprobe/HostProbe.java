// The Java side of the host bridge tests: static methods of every kind, and natives to call.
package org.marivel.hostprobe;

import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

public final class HostProbe {
    private static int s_pings;

    public static void ping() { s_pings++; }
    public static int pings() { return s_pings; }
    public static int add(int a, int b) { return a + b; }
    public static boolean not(boolean b) { return !b; }
    public static float half(float f) { return f / 2; }
    public static long times3(long v) { return v * 3; }
    public static String echo(String s) { return s; }
    public static String describe(int i, String s, boolean z, long j, float f) {
        return i + "|" + s + "|" + z + "|" + j + "|" + f;
    }

    // The UTF-16 code units Java holds, so a test sees what really crossed.
    public static String units(String s) {
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < s.length(); i++) {
            if (i > 0) out.append(' ');
            out.append(String.format("%04x", (int) s.charAt(i)));
        }
        return out.toString();
    }

    public static String piano() { return new String(Character.toChars(0x1F3B9)) + " \u30D4\u30A2\u30CE"; }
    public static String loneSurrogate() { return "a\uD800b"; }
    public static String nothing() { return null; }
    public static int fail(int code) { throw new IllegalStateException("probe failure " + code); }
    public static String threadName() { return Thread.currentThread().getName(); }

    public static boolean threadAlive(String name) {
        for (Thread t : Thread.getAllStackTraces().keySet()) {
            if (t.getName().equals(name) && t.isAlive()) return true;
        }
        return false;
    }

    // A loader that sees a folder the class path does not.
    public static Object loaderFor(String folder) throws Exception {
        return new URLClassLoader(new URL[] {new File(folder).toURI().toURL()}, HostProbe.class.getClassLoader());
    }

    public static String load(String path) {
        try {
            System.load(path);
            return "";
        } catch (Throwable t) {
            return t.toString();
        }
    }

    public static native boolean nativeVmCaptured();
    public static native String nativeBytes(String s);
    public static native String nativeMirror(String s, int n);
    public static native String nativeAskHost(String s);

    // Java calling the natives, as the host does.
    public static String viaNativeBytes(String s) { return nativeBytes(s); }
    public static String viaNativeMirror(String s, int n) { return nativeMirror(s, n); }
    public static String viaNativeAskHost(String s) { return nativeAskHost(s); }
    public static boolean viaNativeVmCaptured() { return nativeVmCaptured(); }
}
