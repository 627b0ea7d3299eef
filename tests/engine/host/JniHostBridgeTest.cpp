// The JNI bridge against a real JVM: both directions, texts beyond the BMP, and every failure path.
#include <gtest/gtest.h>

#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/host/HostBridge.h"
#include "engine/host/InProcessHostBridge.h"
#include "engine/host/JniHostBridge.h"
#include "engine/host/JniText.h"

// The JVM catches SIGSEGV for its own null checks; ASan must leave that signal to it, and the
// VM's never-freed memory is not ours to report.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
    // ASan asks for these options while it starts up, before main(), so they are in force by the
    // time a test creates the VM.
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

using namespace engine;

namespace {

// Slash-separated, as JNI lookups need it. The bridge refuses the dotted form, as the
// "java.lang.Math" call below shows.
const char kProbe[] = "org/marivel/hostprobe/HostProbe";
// Four bytes, a space and three characters of three bytes: 14 bytes in UTF-8, but 6 units in
// UTF-16 because the first character needs a surrogate pair. Tests below rely on both forms.
const char kPiano[] = "\xF0\x9F\x8E\xB9 \xE3\x83\x94\xE3\x82\xA2\xE3\x83\x8E";  // "🎹 ピアノ"

// One VM per process, created on first use so that listing the tests starts none.
JavaVM* testVm() {
    // The initialiser runs once and its result is kept, a failure included: after a null every
    // later call returns null without a new attempt.
    static JavaVM* s_vm = [] {
        // The option holds a bare pointer into this string, so it must stay alive until
        // JNI_CreateJavaVM returns.
        std::string classPath = std::string("-Djava.class.path=") + MARIVEL_HOST_CLASSPATH;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xrs"), nullptr},  // leave the test runner's signals alone
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = sizeof options / sizeof options[0];
        args.options = options;
        // A misspelt or unsupported option makes creation fail instead of being skipped silently.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* vm = nullptr;
        JNIEnv* env = nullptr;
        // Creating the VM also attaches the calling thread to it, which testEnv() depends on.
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return static_cast<JavaVM*>(nullptr);
        return vm;
    }();
    return s_vm;
}

// GetEnv yields an environment only on a thread attached to the VM; elsewhere the pointer stays
// null. Use this on the thread that runs the tests, not in a worker.
JNIEnv* testEnv() {
    JNIEnv* env = nullptr;
    testVm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    return env;
}

// Shares one VM among the tests but gives each a new bridge. TearDown looks for a pending Java
// exception because it would otherwise surface in whichever JNI call came next, possibly in
// another test.
class JniHostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testVm(), nullptr) << "the JVM did not start";
        // The VM pointer is static and shared by the bridges, and one test clears it for a while,
        // so it is set anew before each test.
        JniHostBridge::setJavaVM(testVm());
    }
    void TearDown() override { EXPECT_FALSE(testEnv()->ExceptionCheck()) << "a Java exception was left pending"; }

    HostValue probe(const char* method, const char* signature, const std::vector<HostValue>& args = {}) {
        return m_bridge.call(kProbe, method, signature, args);
    }

    JniHostBridge m_bridge;  // its own, so log-once state starts fresh in every test
};

}  // namespace

// The rows depend on their order: the ping between the two "pings" rows moves a counter in Java
// from 0 to 1. That counter lives as long as the VM, so a ping that got through in an earlier test
// would break the first of them.
TEST_F(JniHostBridgeTest, CallsReachJavaStaticMethodsForEveryKind) {
    struct Case {
        const char* method;
        const char* signature;
        std::vector<HostValue> args;
        // The numbers would expose a wrong conversion: 3000000000 does not fit in 32 bits, the
        // lowest int plus -1 wraps to 2147483647, and 2.5 and 0.25 are exact in binary, so
        // comparing floats for equality works.
        HostValue expected;
    } cases[] = {
        {"add", "(II)I", {HostValue(40), HostValue(2)}, HostValue(42)},
        {"add", "(II)I", {HostValue(-2147483647 - 1), HostValue(-1)}, HostValue(2147483647)},  // Java wraps
        {"not", "(Z)Z", {HostValue(false)}, HostValue(true)},
        {"not", "(Z)Z", {HostValue(true)}, HostValue(false)},
        {"half", "(F)F", {HostValue(5.f)}, HostValue(2.5f)},
        {"times3", "(J)J", {HostValue(int64_t(3000000000))}, HostValue(int64_t(9000000000))},
        {"echo", "(Ljava/lang/String;)Ljava/lang/String;", {HostValue("plain")}, HostValue("plain")},
        {"describe", "(ILjava/lang/String;ZJF)Ljava/lang/String;",
         {HostValue(7), HostValue("x"), HostValue(true), HostValue(int64_t(-5)), HostValue(0.25f)},
         HostValue("7|x|true|-5|0.25")},
        {"pings", "()I", {}, HostValue(0)},
        {"ping", "()V", {}, HostValue()},
        {"pings", "()I", {}, HostValue(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + c.signature);
        EXPECT_EQ(probe(c.method, c.signature, c.args), c.expected);
    }
}

TEST_F(JniHostBridgeTest, TextsBeyondTheBmpCrossAsUtf16AndComeBackUnchanged) {
    const char* echo = "(Ljava/lang/String;)Ljava/lang/String;";
    // Proves only that the round trip is symmetric; the "units" call below shows what Java really
    // received.
    EXPECT_EQ(probe("echo", echo, {HostValue(kPiano)}).asText(), kPiano);
    // A surrogate pair in Java, not the six-byte form of modified UTF-8.
    EXPECT_EQ(probe("units", echo, {HostValue(kPiano)}).asText(), "d83c dfb9 0020 30d4 30a2 30ce");
    EXPECT_EQ(probe("piano", "()Ljava/lang/String;").asText(), kPiano);
    // An embedded NUL survives too (modified UTF-8 would have re-encoded it).
    const std::string withNul("a\0b", 3);
    // The text is three bytes long. Any step that treated it as a C string would return just "a".
    EXPECT_EQ(probe("echo", echo, {HostValue(withNul)}).asText(), withNul);
    EXPECT_EQ(probe("echo", echo, {HostValue("")}).asText(), "");
}

TEST_F(JniHostBridgeTest, IllFormedTextsBecomeReplacementCharactersWithALogLine) {
    const char* echo = "(Ljava/lang/String;)Ljava/lang/String;";
    {
        ScopedLogCapture capture;
        // The byte FF cannot occur in UTF-8. It alone turns into U+FFFD, and the "ok" after it is
        // kept as 006f 006b.
        EXPECT_EQ(probe("units", echo, {HostValue("\xFFok")}).asText(), "fffd 006f 006b");
        EXPECT_EQ(capture.count("not valid UTF-8"), 1u);
    }
    {
        ScopedLogCapture capture;
        // The literal is split because a hex escape takes in every hex digit that follows, and "b"
        // is one. EF BF BD is U+FFFD in UTF-8.
        EXPECT_EQ(probe("loneSurrogate", "()Ljava/lang/String;").asText(), "a\xEF\xBF\xBD" "b");
        EXPECT_EQ(capture.count("lone surrogate"), 1u);
    }
    EXPECT_EQ(probe("nothing", "()Ljava/lang/String;"), HostValue(""));  // null reads as ""
}

TEST_F(JniHostBridgeTest, MissingClassOrMethodAnswersNeutralWithOneLogLineAndNoPendingException) {
    struct Case {
        const char* className;
        const char* method;
        const char* signature;
        HostValue neutral;
    } cases[] = {
        {"org/marivel/NoSuchClass", "doAction", "(I)I", HostValue(0)},
        {kProbe, "missing", "()Z", HostValue(false)},
        {kProbe, "missing", "()F", HostValue(0.f)},
        {kProbe, "missing", "()J", HostValue(int64_t(0))},
        {kProbe, "missing", "()Ljava/lang/String;", HostValue("")},
        {kProbe, "missing", "()V", HostValue()},
        {kProbe, "add", "(IZ)I", HostValue(0)},                         // right name, wrong signature
        {kProbe, "hashCode", "()I", HostValue(0)},                      // not static
    };
    ScopedLogCapture capture;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + "." + c.method + c.signature);
        std::vector<HostValue> args;
        HostSignature parsed;
        ASSERT_TRUE(HostSignature::parse(c.signature, parsed));
        // Matching arguments get the call past the argument check, so that it fails in the lookup
        // of the class or method.
        for (HostValue::Kind kind : parsed.argumentKinds()) args.push_back(HostValue::neutral(kind));
        // The second round repeats a lookup already known to fail: same answer, still nothing
        // pending, no further log line.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(m_bridge.call(c.className, c.method, c.signature, args), c.neutral);
            // A failed JNI class or method lookup leaves a Java error pending, and most JNI
            // functions must not be called until it is cleared.
            EXPECT_FALSE(testEnv()->ExceptionCheck());
        }
    }
    // Eight rows make sixteen calls but eight lines.
    EXPECT_EQ(capture.count(), sizeof cases / sizeof cases[0]) << "one line per missing method, not per call";
    EXPECT_EQ(probe("add", "(II)I", {HostValue(1), HostValue(2)}), HostValue(3)) << "the bridge still works";
}

TEST_F(JniHostBridgeTest, HasStaticMethodFindsOnlyStaticMethodsOfThatSignature) {
    ScopedLogCapture capture;
    EXPECT_TRUE(m_bridge.hasStaticMethod(kProbe, "add", "(II)I"));
    EXPECT_TRUE(m_bridge.hasStaticMethod(kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String;"));
    EXPECT_FALSE(m_bridge.hasStaticMethod(kProbe, "add", "(IZ)I"));
    EXPECT_FALSE(m_bridge.hasStaticMethod(kProbe, "hashCode", "()I"));
    EXPECT_FALSE(m_bridge.hasStaticMethod("org/marivel/NoSuchClass", "add", "(II)I"));
    // The negative answers come from lookups that raise Java errors, so the query has to clear
    // them even though it logs nothing.
    EXPECT_FALSE(testEnv()->ExceptionCheck());
    EXPECT_EQ(capture.count(), 0u);
}

TEST_F(JniHostBridgeTest, ThrowingMethodAnswersNeutralAndLogsTheExceptionOnce) {
    ScopedLogCapture capture;
    EXPECT_EQ(probe("fail", "(I)I", {HostValue(7)}), HostValue(0));
    EXPECT_FALSE(testEnv()->ExceptionCheck());
    // The second exception carries another message, 8 instead of 7, yet adds no line: log-once
    // goes by the method, not by the text.
    EXPECT_EQ(probe("fail", "(I)I", {HostValue(8)}), HostValue(0));
    EXPECT_EQ(capture.count(), 1u);
    EXPECT_EQ(capture.count("IllegalStateException: probe failure 7"), 1u);
    EXPECT_EQ(probe("add", "(II)I", {HostValue(1), HostValue(2)}), HostValue(3));
}

TEST_F(JniHostBridgeTest, ArgumentsNotMatchingTheSignatureNeverReachJava) {
    // Read as a baseline, not assumed to be 0, because the counter keeps its value from earlier
    // tests in the same VM.
    const int before = probe("pings", "()I").asInt();
    ScopedLogCapture capture;
    EXPECT_EQ(probe("ping", "()V", {HostValue(1)}), HostValue());
    EXPECT_EQ(probe("ping", "(I)V", {HostValue("1")}), HostValue());
    EXPECT_EQ(probe("ping", "(D)V", {}), HostValue());
    // An int64 is not narrowed to int, even when its value, here 2, would fit.
    EXPECT_EQ(probe("add", "(II)I", {HostValue(1), HostValue(int64_t(2))}), HostValue(0));
    EXPECT_EQ(m_bridge.call("java.lang.Math", "abs", "(I)I", {HostValue(-1)}), HostValue(0));  // not a JNI name
    EXPECT_EQ(capture.count(), 5u);
    // An unchanged counter shows that none of the three ping calls was let through with its
    // arguments dropped or converted.
    EXPECT_EQ(probe("pings", "()I").asInt(), before);
}

TEST_F(JniHostBridgeTest, CallFromANativeThreadAttachesItAndDetachesItAtExit) {
    std::string nameSeen;
    int sum = 0;
    std::thread worker([&] {
        // This thread is unknown to the VM, so the first call has to attach it before any JNI
        // work. The name Java reports in the next call comes from that attachment.
        sum = m_bridge.call(kProbe, "add", "(II)I", {HostValue(2), HostValue(3)}).asInt();
        nameSeen = m_bridge.call(kProbe, "threadName", "()Ljava/lang/String;").asText();
    });
    // Makes sum and nameSeen readable here without a lock, and must come before the threadAlive
    // check because the detach happens as the thread exits.
    worker.join();
    EXPECT_EQ(sum, 5);
    EXPECT_EQ(nameSeen, "engine-native");
    EXPECT_EQ(probe("threadAlive", "(Ljava/lang/String;)Z", {HostValue("engine-native")}), HostValue(false));
}

TEST_F(JniHostBridgeTest, ClassLoaderHandedOverFindsClassesFindClassCannot) {
    const char* hidden = "org/marivel/hidden/Hidden";
    const char* where = "()Ljava/lang/String;";
    // This failure may be remembered, yet the same bridge has to find the class once a loader is
    // set, so handing over a loader must also void remembered misses.
    EXPECT_EQ(m_bridge.call(hidden, "where", where).asText(), "");

    JNIEnv* env = testEnv();
    jclass probeClass = env->FindClass(kProbe);
    ASSERT_NE(probeClass, nullptr);
    // Fetched with plain JNI because the method returns java/lang/Object, a type the bridge's
    // signatures do not accept.
    jmethodID loaderFor = env->GetStaticMethodID(probeClass, "loaderFor", "(Ljava/lang/String;)Ljava/lang/Object;");
    jstring folder = utf8ToJstring(env, MARIVEL_HOST_HIDDEN_CLASSPATH);
    jobject loader = env->CallStaticObjectMethod(probeClass, loaderFor, folder);
    ASSERT_FALSE(env->ExceptionCheck());
    ASSERT_TRUE(JniHostBridge::setClassLoaderFrom(loader));
    // A local reference is valid only on this thread and until it is deleted. What the bridge
    // keeps must not depend on it, since the loader is used below and from a worker.
    env->DeleteLocalRef(loader);
    env->DeleteLocalRef(folder);
    env->DeleteLocalRef(probeClass);

    EXPECT_EQ(m_bridge.call(hidden, "where", where).asText(), "behind a loader");
    std::string fromWorker;
    std::thread worker([&] { fromWorker = m_bridge.call(hidden, "where", where).asText(); });
    worker.join();
    EXPECT_EQ(fromWorker, "behind a loader") << "a natively attached thread must use the loader too";
    EXPECT_EQ(probe("add", "(II)I", {HostValue(1), HostValue(1)}), HostValue(2)) << "system classes still found";

    // The loader is static state and would carry over into later tests.
    JniHostBridge::clearClassLoader();
    // Not found again, so clearing the loader must also discard the class and method resolved
    // through it.
    EXPECT_EQ(m_bridge.call(hidden, "where", where).asText(), "");
}

TEST_F(JniHostBridgeTest, JavaCallsReachExportedNativesWithTextsIntact) {
    // Has to come first: the viaNative calls need the functions this library exports. An empty
    // answer is the expected result, and ASSERT stops the test otherwise.
    ASSERT_EQ(probe("load", "(Ljava/lang/String;)Ljava/lang/String;", {HostValue(MARIVEL_HOST_NATIVES)}).asText(), "");
    EXPECT_EQ(probe("viaNativeVmCaptured", "()Z"), HostValue(true)) << "JNI_OnLoad gave the library the VM";
    // The native dumps the bytes it received. Modified UTF-8 would begin with the six bytes ed a0
    // bc ed be b9 instead of f0 9f 8e b9.
    EXPECT_EQ(probe("viaNativeBytes", "(Ljava/lang/String;)Ljava/lang/String;", {HostValue(kPiano)}).asText(),
              "f0 9f 8e b9 20 e3 83 94 e3 82 a2 e3 83 8e");
    EXPECT_EQ(probe("viaNativeMirror", "(Ljava/lang/String;I)Ljava/lang/String;", {HostValue(kPiano), HostValue(3)})
                  .asText(),
              std::string(kPiano) + "#3");
    // Java -> native -> the library's own bridge -> Java, on this thread.
    EXPECT_EQ(probe("viaNativeAskHost", "(Ljava/lang/String;)Ljava/lang/String;", {HostValue(kPiano)}).asText(),
              std::string("host said ") + kPiano);
}

TEST_F(JniHostBridgeTest, TextHelpersForNativesHandleNullAndNonBmpTexts) {
    JNIEnv* env = testEnv();
    EXPECT_EQ(jstringToUtf8(env, nullptr), "");
    jstring made = utf8ToJstring(env, kPiano);
    ASSERT_NE(made, nullptr);
    // UTF-16 units, not characters or bytes: two for the surrogate pair, one for the space and
    // three for the rest.
    EXPECT_EQ(env->GetStringLength(made), 6);
    EXPECT_EQ(jstringToUtf8(env, made), kPiano);
    env->DeleteLocalRef(made);
}

TEST_F(JniHostBridgeTest, CurrentBridgeIsTheJniOneOnceAVmIsKnown) {
    EXPECT_EQ(&HostBridge::current(), &JniHostBridge::shared());
    EXPECT_EQ(HostBridge::current().call(kProbe, "add", "(II)I", {HostValue(20), HostValue(22)}), HostValue(42));
    // Without a VM the default falls back to the in-process bridge. Choosing the default is
    // therefore done on each current() call, not fixed at the first.
    JniHostBridge::setJavaVM(nullptr);
    EXPECT_EQ(&HostBridge::current(), &InProcessHostBridge::shared());
    JniHostBridge::setJavaVM(testVm());
    InProcessHostBridge table;
    // setCurrent() returns the override it replaces. Null here means none was set, although
    // current() was already answering with a default bridge.
    EXPECT_EQ(HostBridge::setCurrent(&table), nullptr);
    EXPECT_EQ(&HostBridge::current(), &table);
    // Ends the override and returns it, after which the default applies again; that is the JNI
    // bridge because the VM was put back above.
    EXPECT_EQ(HostBridge::setCurrent(nullptr), &table);
    EXPECT_EQ(&HostBridge::current(), &JniHostBridge::shared());
}
