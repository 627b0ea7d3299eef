// The core's exported natives, called by a real JVM through their JNI names and signatures.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <jni.h>

#include <string>
#include <vector>

#include "core/app/HostNatives.h"
#include "core/app/NotificationNames.h"
#include "core/app/UniqueNotificationCenter.h"
#include "engine/host/HostBridge.h"
#include "engine/host/JniHostBridge.h"

// The JVM catches SIGSEGV for its own null checks; ASan must leave that signal to it, and the
// VM's never-freed memory is not ours to report.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
    // The ASan runtime calls this function itself during start-up, so the options hold without any
    // environment variable being set.
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

using engine::HostBridge;
using engine::HostValue;

namespace {

// Slash form, as FindClass wants it. bindExportedNatives spells the same class with underscores in
// its symbol prefix, so the two must change together.
const char kHost[] = "com/velkorstudio/utils/NativeUtils";
// The first character lies outside the Basic Multilingual Plane: four bytes in UTF-8, but a
// surrogate pair in a Java string and six bytes in JNI's modified UTF-8. A bridge that handed
// these bytes over unconverted would not bring the text back intact.
const char kPiano[] = "\xF0\x9F\x8E\xB9 \xE3\x83\x94\xE3\x82\xA2\xE3\x83\x8E";  // "🎹 ピアノ"

// The name serves twice: as the end of the exported symbol and as the Java method name given to
// RegisterNatives.
struct NativeEntry {
    const char* name;
    const char* signature;
};

// Every native of the host class, under the signature the host declares.
const NativeEntry kNatives[] = {
    {"nativeBroadcastSpecialKeyUp", "(I)V"},
    {"nativeOnAdsResult", "(IZI)V"},
    {"nativeReportGameSerivesResult", "(Z)V"},
    {"nativeReportSignatureResult", "(Ljava/lang/String;)V"},
    {"nativeProcessAdConfigSetting", "()V"},
    {"nativePushMessageReceived", "(ILjava/lang/String;)V"},
    {"addTiles", "(I)V"},
    {"goHomeLayer", "()V"},
    {"againToPlay", "()V"},
    {"gotoSongManager", "()V"},
    {"gotoThemeManager", "()V"},
    {"callGame", "(I)V"},
    {"addCardAward", "()V"},
    {"getCardInfo", "(I)Ljava/lang/String;"},
    {"setCardShow", "(I)V"},
    {"setCardClick", "(Ljava/lang/String;)V"},
    {"getSwitchInfo", "()Ljava/lang/String;"},
    {"isMainShow", "()Z"},
};

// Starts the VM on first use and keeps it for the life of the process, since HotSpot does not
// allow a second one after the first. A failed start is remembered as null too, so each later test
// stops at the assertion in SetUp.
JavaVM* testVm() {
    static JavaVM* s_vm = [] {
        // Must stay alive until JNI_CreateJavaVM returns, because the option below holds only a
        // pointer into it.
        std::string classPath = std::string("-Djava.class.path=") + MARIVEL_APP_CLASSPATH;
        // -Xrs keeps the VM from installing handlers for signals such as SIGINT and SIGTERM, so
        // those still end the test process in the usual way.
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xrs"), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        };
        // Zeroing leaves ignoreUnrecognized false, so an option the VM does not know makes the
        // start fail instead of being skipped.
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = sizeof options / sizeof options[0];
        args.options = options;
        JavaVM* vm = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return static_cast<JavaVM*>(nullptr);
        return vm;
    }();
    return s_vm;
}

// GetEnv answers for the calling thread only and leaves env null on a thread not attached to the
// VM. The thread that created the VM is attached already. testVm() must not be null here.
JNIEnv* testEnv() {
    JNIEnv* env = nullptr;
    testVm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    return env;
}

// Binds the class's natives to the symbols this process exports under their JNI names, as the
// VM's own lookup would in the host's library. False with a message when one is missing.
bool bindExportedNatives(std::string& problem) {
    JNIEnv* env = testEnv();
    jclass hostClass = env->FindClass(kHost);
    if (!hostClass) {
        // A failed FindClass leaves a Java exception pending, and most JNI calls are forbidden
        // until it is cleared.
        env->ExceptionClear();
        problem = "no host class on the class path";
        return false;
    }
    std::vector<JNINativeMethod> methods;
    for (const NativeEntry& entry : kNatives) {
        // JNI joins package, class and method with underscores, so addTiles becomes
        // Java_com_velkorstudio_utils_NativeUtils_addTiles. An underscore inside a method name
        // would have to be written _1; no name in the table has one.
        const std::string symbol = std::string("Java_com_velkorstudio_utils_NativeUtils_") + entry.name;
        // Finds only symbols in the dynamic symbol tables, so the test binary has to export its
        // natives; being linked in is not enough.
        void* function = dlsym(RTLD_DEFAULT, symbol.c_str());
        if (!function) {
            problem = "not exported: " + symbol;
            env->DeleteLocalRef(hostClass);
            return false;
        }
        methods.push_back({const_cast<char*>(entry.name), const_cast<char*>(entry.signature), function});
    }
    // Fails when a name or signature has no native declaration in the class.
    const bool ok = env->RegisterNatives(hostClass, methods.data(), static_cast<jint>(methods.size())) == JNI_OK;
    if (!ok) {
        env->ExceptionClear();
        problem = "RegisterNatives refused a name or signature";
    }
    // This code was not called from Java, so no returning native frame would release the local
    // reference for it.
    env->DeleteLocalRef(hostClass);
    return ok;
}

// Derives from engine::Ref because the notification centre calls its target through a Ref member
// pointer. The test keeps it on the stack and must remove it from the centre before it goes out of
// scope.
class Listener : public engine::Ref {
public:
    Listener() = default;
    void onPost(engine::Ref*) { ++m_nPosts; }
    int m_nPosts = 0;
};

class NativesJvmTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testVm(), nullptr) << "the JVM did not start";
        // The VM and the cleared bridge have to be in place before the first java() call, which
        // goes through HostBridge::current().
        engine::JniHostBridge::setJavaVM(testVm());
        HostBridge::setCurrent(nullptr);
        HostNatives::resetHooks();
        static std::string s_problem;
        // Binding happens once per process, as registered natives stay with the class. The message
        // is static as well, so every later test reports the same cause.
        static const bool s_bound = bindExportedNatives(s_problem);
        ASSERT_TRUE(s_bound) << s_problem;
        java("takeLog", "()Ljava/lang/String;");
    }
    void TearDown() override {
        EXPECT_FALSE(testEnv()->ExceptionCheck()) << "a Java exception was left pending";
        // Hooks capture the test's local variables by reference, and those are gone by now, so no
        // hook may survive into the next test.
        HostNatives::resetHooks();
        engine::JniHostBridge::setJavaVM(nullptr);
    }
    static HostValue java(const char* method, const char* signature, const std::vector<HostValue>& args = {}) {
        return HostBridge::current().call(kHost, method, signature, args);
    }
};

}  // namespace

TEST_F(NativesJvmTest, IntAndBooleanArgumentsArriveAsJavaSentThem) {
    std::vector<int> adResult;
    std::vector<bool> signIns;
    int replays = 0;
    // The flag is stored as 1 or 0 so that one vector shows all three arguments and their order;
    // the negative position shows that the sign survives.
    HostNatives::hooks().onAdResult = [&](int type, bool success, int position) {
        adResult = {type, success ? 1 : 0, position};
    };
    HostNatives::hooks().onSignInResult = [&](bool signedIn) { signIns.push_back(signedIn); };
    HostNatives::hooks().againToPlay = [&] { ++replays; };

    java("nativeOnAdsResult", "(IZI)V", {4, true, -7});
    java("nativeReportGameSerivesResult", "(Z)V", {false});
    java("nativeReportGameSerivesResult", "(Z)V", {true});
    java("againToPlay", "()V");
    // No hook is set for this native, so the call only has to return without leaving an exception
    // for TearDown to find.
    java("nativeProcessAdConfigSetting", "()V");
    EXPECT_EQ(adResult, (std::vector<int>{4, 1, -7}));
    EXPECT_EQ(signIns, (std::vector<bool>{false, true}));
    EXPECT_EQ(replays, 1);
}

TEST_F(NativesJvmTest, BackKeyFromJavaReachesTheNewestObserverOnly) {
    Listener screen, popup;
    UniqueNotificationCenter* centre = UniqueNotificationCenter::getInstance();
    centre->addObserver(&screen, callfuncO_selector(Listener::onPost), kNotificationPressBackKey);
    centre->addObserver(&popup, callfuncO_selector(Listener::onPost), kNotificationPressBackKey);
    // The first press goes to popup, added last; once popup is removed, the second goes to screen.
    // If both were told each time, screen would end at 2.
    java("hostPressesBack", "()V");
    centre->removeAllObservers(&popup);
    java("hostPressesBack", "()V");
    centre->removeAllObservers(&screen);
    EXPECT_EQ(popup.m_nPosts, 1);
    EXPECT_EQ(screen.m_nPosts, 1);
}

TEST_F(NativesJvmTest, TextsCrossBothWaysIntact) {
    std::string signature, message, click;
    int pushType = 0;
    HostNatives::hooks().onSignatureResult = [&](const std::string& text) { signature = text; };
    HostNatives::hooks().onPushMessage = [&](int type, const std::string& text) {
        pushType = type;
        message = text;
    };
    HostNatives::hooks().setCardClick = [&](const std::string& text) { click = text; };
    // The hook adds its argument to the text, so asking for card 2 must give the piano text
    // followed by #2. The card: prefix expected below is not added here but on the Java side.
    HostNatives::hooks().getCardInfo = [](int type) { return std::string(kPiano) + "#" + std::to_string(type); };
    HostNatives::hooks().getSwitchInfo = [] { return std::string("{\"scene\":5}"); };

    java("nativeReportSignatureResult", "(Ljava/lang/String;)V", {kPiano});
    java("nativePushMessageReceived", "(ILjava/lang/String;)V", {3, "hello"});
    java("setCardClick", "(Ljava/lang/String;)V", {""});
    EXPECT_EQ(signature, kPiano);
    EXPECT_EQ(pushType, 3);
    EXPECT_EQ(message, "hello");
    EXPECT_EQ(click, "");
    EXPECT_EQ(java("hostAsksCard", "(I)Ljava/lang/String;", {2}).asText(), std::string("card:") + kPiano + "#2");
    EXPECT_EQ(java("getSwitchInfo", "()Ljava/lang/String;").asText(), "{\"scene\":5}");

    // Dropping the hooks in mid-test shows the natives' answers with nothing plugged in: an empty
    // text and false.
    HostNatives::resetHooks();
    EXPECT_EQ(java("getCardInfo", "(I)Ljava/lang/String;", {2}).asText(), "") << "no card service: no card";
    EXPECT_EQ(java("isMainShow", "()Z"), HostValue(false)) << "no scene runs";
}

TEST_F(NativesJvmTest, RewardNativeCallsBackIntoTheHostOnTheSameThread) {
    std::vector<int> credited;
    int videos = 0;
    HostNatives::hooks().addTilesCollected = [&](int n) { credited.push_back(n); };
    HostNatives::hooks().showVideo = [&] { ++videos; };
    HostNatives::setExitAdUnitId("unit/42");

    // Each call goes from Java into the native and back into Java before it returns. Amount -1
    // configures and prepares the exit ad with the unit set above, 1 asks for action 31, and 20
    // makes no host call.
    EXPECT_EQ(java("hostRewards", "(I)Ljava/lang/String;", {-1}).asText(), "configerExitAds(unit/42)prepareExitAds()");
    EXPECT_EQ(java("hostRewards", "(I)Ljava/lang/String;", {1}).asText(), "doAction(31)");
    EXPECT_EQ(java("hostRewards", "(I)Ljava/lang/String;", {20}).asText(), "");
    EXPECT_EQ(videos, 1);
    // Comparing the whole list also proves that -1 and 1 were not credited.
    EXPECT_EQ(credited, std::vector<int>{20});
}
