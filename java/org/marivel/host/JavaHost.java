// A plain-Java host that plays libmarivel.so as a phone's host app would: it loads the library,
// gives it a headless GL surface, and plays a scripted session frame by frame: the home screen, a
// tap on the Classic tile, a round played by looking at the frame's pixels for the lowest black
// tile, the result screen, a visit to the background, and the back key. Screenshots are written
// as the desktop runner writes them, and every host call is logged as the runner logs it.
//
//   java -cp CLASSES org.marivel.host.JavaHost --library libmarivel.so --res build/res
//        --host desktop/host.json [--writable DIR] [--shots DIR] [--size WxH] [--seed N]
//        [--clock EPOCH_MS] [--frames N] [--lose-context-mid-round] [--pause-mid-round] [--edges]
package org.marivel.host;

import com.velkorstudio.utils.NativeUtils;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import org.marivel.engine.EngineGlue;

public final class JavaHost {
    // The session's script, in frames counted from 1 (as the runner counts them): the Classic tap
    // once the new user's award card has let go of the touches (as ./run taps), the rest counted
    // from what the host sees happen.
    static final int HOME_SHOT = 269;
    static final int CLASSIC_TAP = 270;
    static final int TWO_FINGERS = 255;
    static final int BOARD_SHOT_AFTER_FIRST_TILE = 20;
    static final int MID_ROUND_AFTER_FIRST_TILE = 10;
    static final int RESULT_SHOT_AFTER_REPORT = 140;
    static final int BACKGROUND_AFTER_RESULT_SHOT = 5;
    static final int BACK_KEY_AFTER_RESULT_SHOT = 10;
    static final int BACK_SHOT_AFTER_BACK_KEY = 40;
    static final int DEFAULT_FRAMES = 1200;     // a cap; the session ends after its last shot
    static final int TAP_FRAMES = 2;        // a tap's end comes two frames after its began
    static final int TOUCH_ID = 0;

    private String m_library;
    private String m_res = "build/res";
    private String m_hostFile = "desktop/host.json";
    private String m_writable = "build/javahost";
    private String m_shots = "build/shots/java";
    private int m_width = 405;
    private int m_height = 720;
    private long m_seed = 1;
    private Long m_clock;
    private int m_frames = DEFAULT_FRAMES;
    private boolean m_loseContextMidRound;
    private boolean m_pauseMidRound;
    private int m_firstTileFrame;           // the round's first tap on the board, 0 before
    private int m_resultShotFrame;          // 0 until the report came
    private boolean m_edges;

    private final List<String> m_taps = new ArrayList<>();
    private float m_tapX;
    private float m_tapY;
    private int m_tapFrame;                 // 0: no touch down
    private int[] m_lastFrame;              // the pixels of the frame just drawn, while the round is played
    private int[] m_lastPixels;
    private boolean m_bBoardSettled;
    private int m_reportFrame;              // when the end-of-game report came, 0 before
    private int m_shotsWritten;
    private int m_failures;

    public static void main(String[] args) {
        JavaHost host = new JavaHost();
        String problem = host.parse(args);
        if (problem != null) {
            System.err.println("javahost: " + problem);
            System.exit(2);
        }
        System.exit(host.play());
    }

    private String parse(String[] args) {
        try {
            for (int i = 0; i < args.length; ++i) {
                String a = args[i];
                if (a.equals("--edges")) { m_edges = true; continue; }
                if (a.equals("--lose-context-mid-round")) { m_loseContextMidRound = true; continue; }
                if (a.equals("--pause-mid-round")) { m_pauseMidRound = true; continue; }
                if (i + 1 >= args.length) return a + " needs a value";
                String v = args[++i];
                switch (a) {
                    case "--library": m_library = v; break;
                    case "--res": m_res = v; break;
                    case "--host": m_hostFile = v; break;
                    case "--writable": m_writable = v; break;
                    case "--shots": m_shots = v; break;
                    case "--seed": m_seed = Long.parseLong(v); break;
                    case "--clock": m_clock = Long.parseLong(v); break;
                    case "--frames": m_frames = Integer.parseInt(v); break;
                    case "--size": {
                        String[] wh = v.split("x");
                        m_width = Integer.parseInt(wh[0]);
                        m_height = Integer.parseInt(wh[1]);
                        break;
                    }
                    default: return "unknown option " + a;
                }
            }
        } catch (NumberFormatException | ArrayIndexOutOfBoundsException e) {
            return "bad number: " + e.getMessage();
        }
        if (m_library == null) return "--library PATH is needed (libmarivel.so)";
        if (m_width <= 0 || m_height <= 0) return "--size needs a width and a height";
        return null;
    }

    private void fail(String what) {
        ++m_failures;
        System.err.println("javahost: FAILED: " + what);
    }

    private int play() {
        Path writable = Paths.get(m_writable).toAbsolutePath().normalize();
        Path shots = Paths.get(m_shots).toAbsolutePath().normalize();
        try {
            Files.createDirectories(writable);
            Files.createDirectories(shots);
        } catch (IOException e) {
            System.err.println("javahost: cannot make " + writable + " or " + shots + ": " + e.getMessage());
            return 1;
        }
        HostSettings.load(Paths.get(m_hostFile), writable.resolve("host_calls.log"), true);
        EngineGlue.load(Paths.get(m_library).toAbsolutePath().toString());

        if (m_edges) beforeTheSurface();

        EngineGlue.nativeInit(Paths.get(m_res).toAbsolutePath().toString(), writable.toString(),
                              HostSettings.factText("device.locale"), false);
        String echoed = EngineGlue.nativeGetWritablePath();
        if (echoed.equals(writable + "/")) {
            System.out.println("javahost: the writable folder crossed both ways intact: " + echoed);
        } else {
            fail("the writable folder came back as " + echoed + ", not " + writable + "/");
        }
        EngineGlue.nativeSetSeed(m_seed);
        // Frames come as fast as the machine draws them, so each is a 1/60 s step, as the runner's.
        EngineGlue.nativeSetFixedStep(true);
        if (m_clock != null) EngineGlue.nativeFixClock(m_clock);
        if (!makeSurface()) return 1;

        for (int frame = 1; frame <= m_frames; ++frame) {
            if (!beforeFrame(frame, shots)) break;
            if (!EngineGlue.nativeDrawFrame()) {
                System.out.println("javahost: frame " + frame + ": the game has ended");
                break;
            }
            afterFrame(frame, shots);
        }
        if (m_tapFrame != 0) touch("end", m_tapX, m_tapY);
        if (m_reportFrame == 0) fail("no end-of-game report came");
        if (m_shotsWritten != 4) fail(m_shotsWritten + " of the 4 shots written");
        for (String tap : m_taps) System.out.println("javahost: tap " + tap);
        EngineGlue.nativeEnd();
        if (m_edges) afterTheEnd();
        System.out.println("javahost: " + HostSettings.calls().size() + " host calls, logged in "
                           + writable.resolve("host_calls.log"));
        return m_failures == 0 ? 0 : 1;
    }

    private boolean makeSurface() {
        if (!EngineGlue.nativeCreateHeadlessContext(m_width, m_height)) {
            System.err.println("javahost: no headless GL context (EGL on Mesa's surfaceless platform)");
            return false;
        }
        if (!EngineGlue.nativeSurfaceCreated()) {
            System.err.println("javahost: the engine refused the surface");
            return false;
        }
        EngineGlue.nativeSurfaceChanged(m_width, m_height);
        return true;
    }

    // What a phone may send while its surface is still being made; each must be shrugged off.
    private void beforeTheSurface() {
        boolean going = false, taken = false;
        for (int i = 0; i < 2; ++i) {
            going = EngineGlue.nativeDrawFrame();
            EngineGlue.nativeTouchesBegin(new int[] {1}, new float[] {10f}, new float[] {10f});
            taken = EngineGlue.nativeKeyDown(EngineGlue.KEY_BACK);
        }
        // No GL context is current yet: the engine must refuse the surface, not draw into nothing.
        boolean surface = EngineGlue.nativeSurfaceCreated();
        System.out.println("javahost: before the surface: a frame answered " + going + ", the back key " + taken
                           + ", a surface without a context " + surface);
    }

    private void afterTheEnd() {
        boolean going = false, taken = false;
        for (int i = 0; i < 2; ++i) {
            going = EngineGlue.nativeDrawFrame();
            EngineGlue.nativeTouchesBegin(new int[] {1}, new float[] {10f}, new float[] {10f});
            taken = EngineGlue.nativeKeyDown(EngineGlue.KEY_BACK);
            NativeUtils.nativeBroadcastSpecialKeyUp(EngineGlue.KEY_BACK);
        }
        System.out.println("javahost: after the end: a frame answered " + going + ", the back key " + taken);
        if (going) fail("a frame after the end said the game goes on");
    }

    private void touch(String phase, float x, float y) {
        int[] ids = {TOUCH_ID};
        float[] xs = {x};
        float[] ys = {y};
        if (phase.equals("begin")) EngineGlue.nativeTouchesBegin(ids, xs, ys);
        else EngineGlue.nativeTouchesEnd(ids, xs, ys);
    }

    private void tap(int frame, float x, float y) {
        touch("begin", x, y);
        m_tapX = x;
        m_tapY = y;
        m_tapFrame = frame;
        m_taps.add(Math.round(x) + "," + Math.round(y) + "@" + frame);
    }

    // Input and life-cycle events due before the frame is drawn; false to stop.
    private boolean beforeFrame(int frame, Path shots) {
        final boolean midRound = m_firstTileFrame != 0 && frame == m_firstTileFrame + MID_ROUND_AFTER_FIRST_TILE;
        if (midRound && m_loseContextMidRound) {
            // A phone's pause that takes the GL context with it: a new context, a new surface.
            EngineGlue.nativePause();
            EngineGlue.nativeDestroyHeadlessContext();
            if (!makeSurface()) return false;
            EngineGlue.nativeResume();
            System.out.println("javahost: frame " + frame + ": the GL context was lost and made again");
        } else if (midRound && m_pauseMidRound) {
            EngineGlue.nativePause();
            EngineGlue.nativeResume();
            System.out.println("javahost: frame " + frame + ": paused and resumed with the context kept");
        }
        if (m_tapFrame != 0 && frame == m_tapFrame + TAP_FRAMES) {
            touch("end", m_tapX, m_tapY);
            m_tapFrame = 0;
        }
        // Two fingers land on the Rush and Slide tiles and the host gives up the gesture naming only
        // the second: both are over, so a late end of the first must not tap the Rush tile.
        if (frame == TWO_FINGERS) {
            EngineGlue.nativeTouchesBegin(new int[] {3, 4}, new float[] {m_width * 0.75f, m_width * 0.25f},
                                          new float[] {m_height * 0.375f, m_height * 0.375f});
        } else if (frame == TWO_FINGERS + 4) {
            EngineGlue.nativeTouchesCancel(new int[] {4}, new float[] {m_width * 0.25f}, new float[] {m_height * 0.375f});
            System.out.println("javahost: frame " + frame + ": a two-finger gesture cancelled");
        } else if (frame == TWO_FINGERS + 6) {
            EngineGlue.nativeTouchesEnd(new int[] {3}, new float[] {m_width * 0.75f}, new float[] {m_height * 0.375f});
        }
        if (frame == CLASSIC_TAP) {
            // The Classic tile is the home screen's top-left tile.
            tap(frame, m_width * 101f / 405f, m_height * 90f / 720f);
        } else if (frame > CLASSIC_TAP + TAP_FRAMES && m_reportFrame == 0 && m_tapFrame == 0) {
            int[] pixels = m_lastFrame;
            // As a player waits for the home screen to slide away: until two frames look the same.
            if (!m_bBoardSettled) {
                m_bBoardSettled = pixels != null && Arrays.equals(pixels, m_lastPixels);
                m_lastPixels = pixels;
            }
            float[] tile = m_bBoardSettled ? lowestBlackTile(pixels) : null;
            if (tile != null) {
                if (m_firstTileFrame == 0) m_firstTileFrame = frame;
                tap(frame, tile[0], tile[1]);
            }
        }
        if (m_resultShotFrame != 0 && frame == m_resultShotFrame + BACKGROUND_AFTER_RESULT_SHOT) {
            // On a phone no frame is drawn while the activity is paused.
            EngineGlue.nativePause();
            System.out.println("javahost: frame " + frame + ": the game goes to the background");
            EngineGlue.nativeResume();
            System.out.println("javahost: frame " + frame + ": the game comes back to the foreground");
        }
        if (m_resultShotFrame != 0 && frame == m_resultShotFrame + BACK_KEY_AFTER_RESULT_SHOT) {
            // As the phone's activity does: the host's own native, then the engine's keypad.
            NativeUtils.nativeBroadcastSpecialKeyUp(EngineGlue.KEY_BACK);
            EngineGlue.nativeKeyDown(EngineGlue.KEY_BACK);
            System.out.println("javahost: frame " + frame + ": the back key");
        }
        String shot = shotOf(frame);
        if (shot != null) EngineGlue.nativeRequestScreenshot(shots.resolve(shot).toString());
        return m_resultShotFrame == 0 || frame <= backShotFrame();
    }

    private void afterFrame(int frame, Path shots) {
        // What the player saw of this frame decides the next tap, whatever happens to the surface meanwhile.
        m_lastFrame = frame >= CLASSIC_TAP + TAP_FRAMES && m_reportFrame == 0 ? EngineGlue.nativeCaptureFrame() : null;
        if (m_reportFrame == 0) {
            for (String call : HostSettings.calls()) {
                if (call.startsWith("com/velkorstudio/utils/NativeUtils.reportOrShowEnd (ILjava/lang/String;)V [int(10)")) {
                    m_reportFrame = frame;
                    m_resultShotFrame = frame + RESULT_SHOT_AFTER_REPORT;
                    System.out.println("javahost: frame " + frame + ": the end-of-game report came");
                    break;
                }
            }
        }
        String shot = shotOf(frame);
        if (shot == null) return;
        if (Files.isRegularFile(shots.resolve(shot))) {
            ++m_shotsWritten;
            System.out.println("javahost: frame " + frame + " shot to " + shots.resolve(shot));
        } else {
            fail("frame " + frame + ": shot " + shot + " not written");
        }
    }

    private int backShotFrame() { return m_resultShotFrame + BACK_KEY_AFTER_RESULT_SHOT + BACK_SHOT_AFTER_BACK_KEY; }

    private String shotOf(int frame) {
        if (frame == HOME_SHOT) return "home.png";
        if (m_firstTileFrame != 0 && frame == m_firstTileFrame + BOARD_SHOT_AFTER_FIRST_TILE) return "board.png";
        if (m_resultShotFrame != 0 && frame == m_resultShotFrame) return "result.png";
        if (m_resultShotFrame != 0 && frame == backShotFrame()) return "back.png";
        return null;
    }

    // The middle of the lowest solid run of the board's black in a column's centre line, as a
    // player's eye finds the next tile: tapped tiles are grey with thin borders, so only a tile
    // is a tall dark run.
    private float[] lowestBlackTile(int[] pixels) {
        if (pixels == null || pixels.length != m_width * m_height) return null;
        int minRun = Math.max(4, m_height / 16);
        float[] best = null;
        int bestBottom = -1;
        for (int column = 0; column < 4; ++column) {
            int x = (int) ((column + 0.5f) * m_width / 4f);
            int runEnd = -1;
            for (int y = m_height - 1; y >= -1; --y) {
                boolean dark = y >= 0 && isDark(pixels[y * m_width + x]);
                if (dark && runEnd < 0) runEnd = y;
                if (!dark && runEnd >= 0) {
                    int runStart = y + 1;
                    if (runEnd - runStart + 1 >= minRun) {
                        if (runEnd > bestBottom) {
                            bestBottom = runEnd;
                            best = new float[] {x, (runStart + runEnd) / 2f};
                        }
                        break;
                    }
                    runEnd = -1;
                }
            }
        }
        return best;
    }

    // The board's black (32, 32, 32), not the pure black of the menus around it.
    private static boolean isDark(int argb) {
        int r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
        return Math.abs(r - 32) <= 6 && Math.abs(g - 32) <= 6 && Math.abs(b - 32) <= 6;
    }
}
