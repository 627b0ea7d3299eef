// A class outside the class path, reachable only through a class loader handed to the bridge.
package org.marivel.hidden;

public final class Hidden {
    public static String where() { return "behind a loader"; }
}
