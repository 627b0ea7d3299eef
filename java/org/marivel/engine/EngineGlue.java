// The engine's Java glue class: how a host's Java layer hands the engine its GL surface, frames,
// touches, keys and life cycle. On a phone the activity's GL surface view calls these from its GL
// thread; on this machine the plain-Java host (org.marivel.host.JavaHost) does. Every native runs
// on the calling thread, which must be the one thread that draws.
package org.marivel.engine;

public final class EngineGlue {
    // Android's key codes, handed over as they are.
    public static final int KEY_BACK = 4;
    public static final int KEY_MENU = 82;

    private EngineGlue() {}

    // Loads libmarivel.so from a path (System.load), so its JNI_OnLoad keeps this VM and the
    // class loader that sees the host's classes.
    public static void load(String libraryPath) { System.load(libraryPath); }

    // ---- set-up, before the surface ----
    // The resource root the asset tool filled, the writable folder (store, downloads, logs), the
    // device's locale ("en_US") and whether sound goes to the audio device (false: a null device).
    public static native void nativeInit(String resourceRoot, String writableFolder, String locale, boolean soundDevice);
    // Scripted runs: the random source's seed; frames that each step the game by 1/60 s (a host
    // that draws faster or slower than the screen would), and a fixed clock that moves 1/60 s
    // with each frame (which implies fixed steps).
    public static native void nativeSetSeed(long seed);
    public static native void nativeSetFixedStep(boolean fixed);
    public static native void nativeFixClock(long epochMillis);
    // The writable folder as the engine uses it (with its final slash).
    public static native String nativeGetWritablePath();

    // ---- a headless surface, for hosts without a GL surface of their own ----
    // An EGL context on Mesa's surfaceless platform, current on this thread; false when none.
    public static native boolean nativeCreateHeadlessContext(int width, int height);
    // The context goes, and every GL object with it, as a phone's pause may take it.
    public static native void nativeDestroyHeadlessContext();

    // ---- the surface ----
    // The GL context current on this thread is new (the first, or a new one after the old was
    // lost: the engine then makes every texture, font page and render target again). False when
    // no context is current.
    public static native boolean nativeSurfaceCreated();
    public static native void nativeSurfaceChanged(int width, int height);
    // One frame: the first one creates the game and runs its launch. False once the game has
    // ended, after which the host stops calling.
    public static native boolean nativeDrawFrame();
    // The next frame drawn is also written to the file (PNG, or JPEG by the extension).
    public static native void nativeRequestScreenshot(String path);
    // The last frame's pixels as ARGB, rows from the top; null without a surface.
    public static native int[] nativeCaptureFrame();

    // ---- input: frame pixels, origin top-left; one entry per pointer ----
    public static native void nativeTouchesBegin(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesEnd(int[] ids, float[] xs, float[] ys);
    // Ends every open touch, named or not.
    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
    // KEY_BACK or KEY_MENU; true when the engine took it. The host's own back-key native
    // (NativeUtils.nativeBroadcastSpecialKeyUp) is the host's to call as well.
    public static native boolean nativeKeyDown(int keyCode);

    // ---- life cycle ----
    public static native void nativePause();
    public static native void nativeResume();
    // The end of the process: the game is saved and released; later calls are ignored.
    public static native void nativeEnd();
}
