// libmarivel.so played through the real JVM by the plain-Java host, as a phone's host app plays it:
// the session's host calls and screenshots against the desktop runner's for the same seed, clock
// and taps; a GL context lost mid-round; events before the surface and after the end; texts
// beyond the BMP crossing the JNI boundary.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "engine/render/Image.h"

namespace {

namespace fs = std::filesystem;

const char kSeed[] = "3";
const char kClock[] = "1767225600000";
const char kSize[] = "405x720";
const char kPiano[] = "\xF0\x9F\x8E\xB9 \xE3\x83\x94\xE3\x82\xA2\xE3\x83\x8E";  // "🎹 ピアノ"
const char kHostClass[] = "com/velkorstudio/utils/NativeUtils.";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

size_t countOf(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// A host call log without its "--- run started" line.
std::vector<std::string> hostCalls(const fs::path& folder) {
    std::vector<std::string> calls = linesOf(readFile(folder / "host_calls.log"));
    calls.erase(std::remove_if(calls.begin(), calls.end(), [](const std::string& l) { return l.rfind("---", 0) == 0; }),
                calls.end());
    return calls;
}

// Where in the calls the first line starting with the prefix is; calls.size() when none.
size_t indexOf(const std::vector<std::string>& calls, const std::string& prefix) {
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].rfind(kHostClass + prefix, 0) == 0) return i;
    }
    return calls.size();
}

::testing::AssertionResult isVariedShot(const fs::path& path) {
    engine::Image image;
    if (!image.initWithFile(path.string())) return ::testing::AssertionFailure() << path << " is no picture";
    const engine::Color4B corner = image.getPixel(0, 0);
    for (int y = 0; y < image.getHeight(); y += 5) {
        for (int x = 0; x < image.getWidth(); x += 5) {
            const engine::Color4B p = image.getPixel(x, y);
            if (p.r != corner.r || p.g != corner.g || p.b != corner.b) return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure() << path << " is one flat colour";
}

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class JavaHostTest : public ::testing::Test {
protected:
    fs::path dir() const { return fs::path(m_folder.path()); }

    // Runs the program with the arguments in the test's folder, stdout and stderr kept.
    Outcome run(std::vector<std::string> argv, bool preloadSanitizer, const std::string& name) {
        const fs::path out = dir() / (name + ".out"), err = dir() / (name + ".err");
        std::vector<char*> args;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        pid_t pid = ::fork();
        if (pid == 0) {
            if (::chdir(dir().c_str()) != 0) ::_exit(127);
#ifdef MARIVEL_ASAN_RUNTIME
            if (preloadSanitizer) {
                // The JVM is not instrumented: the runtime must come first for the library. The VM
                // turns SIGSEGV, SIGBUS, SIGFPE and SIGILL into its own checks, and its
                // never-freed memory is not ours to report.
                ::setenv("LD_PRELOAD", MARIVEL_ASAN_RUNTIME, 1);
                ::setenv("ASAN_OPTIONS",
                         "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:allow_user_segv_handler=1:"
                         "detect_leaks=0:intercept_tls_get_addr=0",
                         1);
            }
#else
            (void)preloadSanitizer;
#endif
            int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(o, 1);
            ::dup2(e, 2);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        Outcome result;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = readFile(out);
        result.err = readFile(err);
        return result;
    }

    Outcome javaHost(const fs::path& writable, const fs::path& shots, std::vector<std::string> extra, const std::string& name,
                     const std::string& hostFile = MARIVEL_HOST_FILE) {
        std::vector<std::string> argv{MARIVEL_JAVA, "-Xmx128m", "-cp", MARIVEL_JAVA_CLASSES, "org.marivel.host.JavaHost",
                                      "--library", MARIVEL_LIBRARY, "--res", MARIVEL_RES_ROOT, "--host", hostFile,
                                      "--writable", writable.string(), "--shots", shots.string(), "--size", kSize,
                                      "--seed", kSeed, "--clock", kClock};
        argv.insert(argv.end(), extra.begin(), extra.end());
        Outcome r = run(argv, true, name);
        if (r.exitCode != 0) ADD_FAILURE() << name << " exited " << r.exitCode << "\n" << r.out << "\n" << r.err;
        return r;
    }

    // The taps the Java host made, as the runner's --tap arguments.
    static std::vector<std::string> tapsOf(const Outcome& r) {
        std::vector<std::string> taps;
        for (const std::string& line : linesOf(r.out)) {
            const std::string prefix = "javahost: tap ";
            if (line.rfind(prefix, 0) == 0) {
                taps.push_back("--tap");
                taps.push_back(line.substr(prefix.size()));
            }
        }
        return taps;
    }

    TempFolder m_folder;
};

TEST(SharedLibrary, ExportsTheHostNativesAndTheGlueButNoneOfItsOwnCode) {
    void* library = ::dlopen(MARIVEL_LIBRARY, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    ASSERT_NE(library, nullptr) << ::dlerror();
    for (const char* op : {"nativeBroadcastSpecialKeyUp", "nativeOnAdsResult", "nativeReportGameSerivesResult",
                           "nativeReportSignatureResult", "nativeProcessAdConfigSetting", "nativePushMessageReceived",
                           "addTiles", "goHomeLayer", "againToPlay", "gotoSongManager", "gotoThemeManager", "callGame",
                           "addCardAward", "getCardInfo", "setCardShow", "setCardClick", "getSwitchInfo", "isMainShow"}) {
        EXPECT_NE(::dlsym(library, (std::string("Java_com_velkorstudio_utils_NativeUtils_") + op).c_str()), nullptr) << op;
    }
    for (const char* op : {"nativeInit", "nativeSurfaceCreated", "nativeSurfaceChanged", "nativeDrawFrame",
                           "nativeTouchesBegin", "nativeTouchesMove", "nativeTouchesEnd", "nativeTouchesCancel",
                           "nativeKeyDown", "nativePause", "nativeResume", "nativeEnd"}) {
        EXPECT_NE(::dlsym(library, (std::string("Java_org_marivel_engine_EngineGlue_") + op).c_str()), nullptr) << op;
    }
    EXPECT_NE(::dlsym(library, "JNI_OnLoad"), nullptr);
    // The engine's own symbols stay inside, so they cannot clash with whatever else the host loads.
    EXPECT_EQ(::dlsym(library, "_ZN6engine7AppGlue6sharedEv"), nullptr);
    // Left loaded, as a host keeps it: its process-wide objects live as long as the process.
}

TEST_F(JavaHostTest, PlaysAClassicRoundThroughTheLibraryAsTheRunnerDoes) {
    // The writable folder's name is beyond the BMP: it crosses into the library and back, and the
    // store lands in the very folder Java named.
    const fs::path writable = dir() / kPiano, shots = dir() / "java-shots";
    const Outcome java = javaHost(writable, shots, {}, "java");
    EXPECT_NE(java.out.find(std::string("the writable folder crossed both ways intact: ") + writable.string() + "/"),
              std::string::npos) << java.out << java.err;
    EXPECT_TRUE(fs::is_regular_file(writable / "UserDefault.sqlite")) << "the store is not in the folder Java named";

    const std::vector<std::string> calls = hostCalls(writable);
    const size_t launched = indexOf(calls, "doAction (I)I [int(6)]");
    const size_t language = indexOf(calls, "doAction3 (ILjava/lang/String;)Ljava/lang/String; [int(21), text(\"en\")]");
    const size_t score = indexOf(calls, "submitScore (Ljava/lang/String;J)V");
    const size_t report = indexOf(calls, "reportOrShowEnd (ILjava/lang/String;)V [int(10), text(\"gamemode=0&");
    ASSERT_LT(report, calls.size()) << "no end-of-game report reached the Java host";
    EXPECT_LT(launched, language);
    EXPECT_LT(language, score);
    EXPECT_LT(score, report);
    // After the report, leaving out the result's own offer bar asking whether a video is ready
    // and reporting it.
    std::vector<std::string> after;
    for (size_t i = report + 1; i < calls.size(); ++i) {
        if (calls[i].find("doAction (I)I [int(31)]") != std::string::npos ||
            calls[i].find("reportOrShowEnd (ILjava/lang/String;)V [int(13),") != std::string::npos) {
            continue;
        }
        after.push_back(calls[i]);
    }
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[0], std::string(kHostClass) + "prepareAd (IZI)V [int(4), bool(true), int(0)]")
        << "one round is below the ad frequency: the next full-screen ad is prepared, none shown";
    EXPECT_EQ(after[1], std::string(kHostClass) + "showQVPicksAd (Z)V [bool(false)]")
        << "the result screen hides the recommendation view";

    // The runner, given the same seed, clock and taps (and the back key), sees and asks the same;
    // like the Java host here, it talks to no outside services.
    // Before the Classic tap the Java host puts two fingers down and cancels naming one, then ends
    // the other on the Rush tile: the cancel ended both, so that end must leave no trace.
    EXPECT_NE(java.out.find(": a two-finger gesture cancelled"), std::string::npos);
    std::vector<std::string> argv{MARIVEL_EXE, "--headless", "--offline", "--size", kSize, "--seed", kSeed, "--clock", kClock,
                                  "--res", MARIVEL_RES_ROOT, "--host", MARIVEL_HOST_FILE,
                                  "--writable", (dir() / "runner").string()};
    const std::vector<std::string> taps = tapsOf(java);
    ASSERT_GT(taps.size(), 2u * 20) << "the Java host hardly played";
    argv.insert(argv.end(), taps.begin(), taps.end());
    int lastFrame = 0;
    for (const std::string& line : linesOf(java.out)) {
        int frame = 0;
        char file[512] = "";
        if (std::sscanf(line.c_str(), "javahost: frame %d shot to %511s", &frame, file) == 2) {
            argv.push_back("--shot");
            argv.push_back(std::to_string(frame) + ":" + (dir() / "runner-shots" / fs::path(file).filename()).string());
            lastFrame = std::max(lastFrame, frame);
        } else if (line.size() > 14 && line.compare(line.size() - 14, 14, ": the back key") == 0 &&
                   std::sscanf(line.c_str(), "javahost: frame %d:", &frame) == 1) {
            argv.push_back("--key");
            argv.push_back("back@" + std::to_string(frame));
        }
    }
    argv.push_back("--frames");
    argv.push_back(std::to_string(lastFrame));
    const Outcome runner = run(argv, false, "runner");
    ASSERT_EQ(runner.exitCode, 0) << runner.out << runner.err;
    EXPECT_EQ(hostCalls(dir() / "runner"), calls);
    for (const char* name : {"home.png", "board.png", "result.png", "back.png"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(isVariedShot(shots / name));
        EXPECT_EQ(readFile(shots / name), readFile(dir() / "runner-shots" / name)) << "the two hosts drew differently";
    }
}

TEST_F(JavaHostTest, AContextLostMidRoundIsMadeAgainAndTheGameDrawsAsBefore) {
    const Outcome lost = javaHost(dir() / "lost", dir() / "lost-shots", {"--lose-context-mid-round"}, "lost");
    const Outcome kept = javaHost(dir() / "kept", dir() / "kept-shots", {"--pause-mid-round"}, "kept");
    EXPECT_NE(lost.out.find(": the GL context was lost and made again"), std::string::npos) << lost.out;
    EXPECT_NE(lost.err.find("textures made again on the new context (0 failed)"), std::string::npos) << lost.err;
    for (const char* name : {"board.png", "result.png", "back.png"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(isVariedShot(dir() / "lost-shots" / name));
        EXPECT_EQ(readFile(dir() / "lost-shots" / name), readFile(dir() / "kept-shots" / name));
    }
    EXPECT_EQ(tapsOf(lost), tapsOf(kept)) << "the round went differently after the new context";
}

TEST_F(JavaHostTest, FramesTouchesAndKeysBeforeTheSurfaceAndAfterTheEndAreIgnoredWithOneLineEach) {
    const Outcome r = javaHost(dir() / "w", dir() / "shots", {"--edges"}, "edges");
    EXPECT_NE(r.out.find("before the surface: a frame answered true, the back key false, a surface without a context "
                         "false"), std::string::npos) << r.out;
    EXPECT_EQ(countOf(r.err, "glue: surface created with no GL context current on this thread"), 1u) << r.err;
    EXPECT_NE(r.out.find("after the end: a frame answered false, the back key false"), std::string::npos) << r.out;
    for (const char* what : {"a frame", "a touch", "a key"}) {
        for (const char* reason : {"before the surface exists", "after the end of the process"}) {
            SCOPED_TRACE(std::string(what) + " " + reason);
            // Each kind came twice or more; one line says it.
            EXPECT_EQ(countOf(r.err, std::string("glue: ") + what + " " + reason + "; ignored"), 1u) << r.err;
        }
    }
    EXPECT_EQ(countOf(r.err, "host native nativeBroadcastSpecialKeyUp after the end of the process; ignored"), 1u);
    EXPECT_NE(r.out.find("back.png"), std::string::npos) << "the session between still played";
}

TEST_F(JavaHostTest, AHostMethodTheSettingsDoNotAnswerIsNeutralWithOneLine) {
    // The runner's settings without their rule for doAction, which the game calls all the time.
    std::string settings;
    for (const std::string& line : linesOf(readFile(MARIVEL_HOST_FILE))) {
        if (line.find("\"doAction(I)I\"") == std::string::npos) settings += line + "\n";
    }
    std::ofstream(dir() / "host.json") << settings;
    const Outcome r = javaHost(dir() / "w", dir() / "shots", {}, "missing", (dir() / "host.json").string());
    EXPECT_EQ(countOf(r.err, "host: the settings have no answer for com/velkorstudio/utils/NativeUtils.doAction(I)I; "
                             "answering neutral"), 1u) << r.err;
    const std::vector<std::string> calls = hostCalls(dir() / "w");
    size_t asked = 0;
    for (const std::string& call : calls) asked += call.rfind(std::string(kHostClass) + "doAction (I)I", 0) == 0 ? 1 : 0;
    EXPECT_GT(asked, 3u);
    EXPECT_LT(indexOf(calls, "doAction (I)I [int(6)] -> int(0)"), calls.size()) << "answered neutral, and logged";
    EXPECT_LT(indexOf(calls, "reportOrShowEnd (ILjava/lang/String;)V [int(10)"), calls.size()) << "the round still played";
}

}  // namespace
