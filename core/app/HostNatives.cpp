// The host's calls into the core: exported JNI natives and the small things each of them does.
#include "core/app/HostNatives.h"

#include <jni.h>

#include <cstdint>
#include <set>
#include <utility>

#include "core/app/NativeUtils.h"
#include "core/app/NotificationNames.h"
#include "core/app/UniqueNotificationCenter.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/glue/AppGlue.h"
#include "engine/host/JniText.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using engine::LogLevel;

namespace {

// The unit the host's ad network issued for the exit ad: fixed prefix, 16-digit publisher, unit.
const char kDefaultExitAdUnitId[] = "ca-app-pub-0000000000000000/0000000000";

std::string& exitAdUnit() {
    // The id can be replaced at run time and is read again on each negative addTiles call, so a
    // new one takes effect from the next load.
    static std::string s_unitId = kDefaultExitAdUnitId;
    return s_unitId;
}

void unset(const char* hook) { engine::log(LogLevel::Debug, "host native: no %s hook set; nothing done", hook); }

// A template because the hooks differ in their parameters. It drops any return value, which is why
// getCardInfo and getSwitchInfo test their hooks themselves.
template <class Hook, class... Args>
void run(const Hook& hook, const char* name, Args&&... args) {
    if (hook) {
        hook(std::forward<Args>(args)...);
    } else {
        unset(name);
    }
}

}  // namespace

HostNatives::Hooks& HostNatives::hooks() {
    static Hooks s_hooks;
    return s_hooks;
}

void HostNatives::resetHooks() {
    hooks() = Hooks();
    // The unit id is held apart from the hooks, so it has to be restored separately to bring the
    // whole state back to its start.
    exitAdUnit() = kDefaultExitAdUnitId;
}

void HostNatives::setExitAdUnitId(const std::string& unitId) { exitAdUnit() = unitId; }
const std::string& HostNatives::exitAdUnitId() { return exitAdUnit(); }

// Only the two known keys are posted; other key codes are ignored without a log line. The key is
// announced as a notification, so this code need not know which screen handles it.
void HostNatives::nativeBroadcastSpecialKeyUp(int key) {
    if (key == kBackKey) {
        UniqueNotificationCenter::getInstance()->postNotification(kNotificationPressBackKey);
    } else if (key == kStartKey) {
        UniqueNotificationCenter::getInstance()->postNotification(kNotificationStartGame);
    }
}

void HostNatives::nativeOnAdsResult(int adType, bool success, int position) {
    run(hooks().onAdResult, "ad result", adType, success, position);
}

void HostNatives::nativeReportGameSerivesResult(bool signedIn) {
    run(hooks().onSignInResult, "sign-in result", signedIn);
}

void HostNatives::nativeReportSignatureResult(const std::string& text) {
    run(hooks().onSignatureResult, "entering-ad configuration", text);
}

void HostNatives::nativeProcessAdConfigSetting() {}

void HostNatives::nativePushMessageReceived(int type, const std::string& message) {
    run(hooks().onPushMessage, "push message", type, message);
}

// One number carries three kinds of request: -1 loads the exit ad, 1 asks for a rewarded video,
// and 5 credits 5. Zero also takes the last path and reaches the hook as 0.
void HostNatives::addTiles(int n) {
    if (n < 0) {
        // A negative count is the host's signal to load the exit ad, never a debit.
        run(hooks().ensureEnteringAdData, "entering-ad configuration");
        // The unit must be handed over before the load, because prepareExitAds takes no id of its
        // own.
        NativeUtils::configerExitAds(exitAdUnit());
        NativeUtils::prepareExitAds();
        return;
    }
    if (n == 1) {
        // The count 1 never reaches the credit hook from here. The video hook runs only when the
        // host answers exactly 1; otherwise the report hook runs in its place.
        if (NativeUtils::doAction(NativeActionCode::kIsVideoReady) == 1) {
            run(hooks().showVideo, "video gift");
        } else {
            run(hooks().reportVideoAd, "rewarded-video report", 0, 2, 3);
        }
        return;
    }
    run(hooks().addTilesCollected, "notes credit", n);
}

namespace {
engine::Node* runningSceneChild(int tag) {
    // There may be no running scene, for example before the first one starts; that reads the same
    // as a missing child.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByTag(tag) : nullptr;
}
}  // namespace

void HostNatives::goHomeLayer() {
    // The hook receives the home node itself, so it runs only while that node is in the running
    // scene. On other screens the call does nothing and logs nothing.
    if (engine::Node* home = runningSceneChild(kHomeLayerTag)) run(hooks().goHomeLayer, "home screen", home);
}
void HostNatives::againToPlay() { run(hooks().againToPlay, "play again"); }
void HostNatives::gotoSongManager() { run(hooks().gotoSongManager, "songs picker"); }
void HostNatives::gotoThemeManager() { run(hooks().gotoThemeManager, "theme page"); }

void HostNatives::callGame(int which) {
    // The observers compare the pointer with the integer; the centre never reads it.
    engine::NotificationCenter::getInstance()->postNotification(
        kNotificationCallGame, reinterpret_cast<engine::Ref*>(static_cast<intptr_t>(which)));
}

void HostNatives::addCardAward() { run(hooks().addCardAward, "card award"); }

std::string HostNatives::getCardInfo(int sectionType) {
    // Has a result to return, so it cannot go through run(); without a hook the caller gets an
    // empty string.
    if (hooks().getCardInfo) return hooks().getCardInfo(sectionType);
    unset("card info");
    return std::string();
}

void HostNatives::setCardShow(int value) { run(hooks().setCardShow, "card shown", value); }
void HostNatives::setCardClick(const std::string& cardJson) { run(hooks().setCardClick, "card click", cardJson); }

std::string HostNatives::getSwitchInfo() {
    if (hooks().getSwitchInfo) return hooks().getSwitchInfo();
    unset("switch info");
    return std::string();
}

bool HostNatives::isMainShow() {
    // Either child is enough: the home layer or the game-over layer, both looked up in the scene
    // running now.
    return runningSceneChild(kHomeLayerTag) != nullptr || runningSceneChild(kGameOverTag) != nullptr;
}

// ---- the exported natives of com.velkorstudio.utils.NativeUtils ----------------------------

namespace {

// After the end of the process the registry and the scenes are gone; a late call from the host
// is dropped, with one line per native.
bool afterTheEnd(const char* native) {
    // Each exported native asks this first, before it converts strings or touches hooks, the
    // director or the registry.
    if (!engine::AppGlue::shared().hasEnded()) return false;
    static std::set<std::string> s_logged;
    // The names are stored as text and insert reports true only for a new one, so a hundred late
    // calls to one native write a single line.
    if (s_logged.insert(native).second) {
        engine::log(engine::LogLevel::Warning, "host native %s after the end of the process; ignored", native);
    }
    return true;
}

}  // namespace

// The Java runtime finds a native by its exported symbol, built from package, class and method
// name. extern "C" keeps C++ from altering that symbol, and op must match the Java method letter
// for letter, including the spelling "Serives".
#define MARIVEL_NATIVE(result, op) extern "C" JNIEXPORT result JNICALL Java_com_velkorstudio_utils_NativeUtils_##op

MARIVEL_NATIVE(void, nativeBroadcastSpecialKeyUp)(JNIEnv*, jclass, jint key) {
    if (afterTheEnd("nativeBroadcastSpecialKeyUp")) return;
    HostNatives::nativeBroadcastSpecialKeyUp(key);
}

MARIVEL_NATIVE(void, nativeOnAdsResult)(JNIEnv*, jclass, jint adType, jboolean success, jint position) {
    if (afterTheEnd("nativeOnAdsResult")) return;
    // A jboolean is an 8-bit number, so comparing it with JNI_FALSE turns any non-zero value into
    // true.
    HostNatives::nativeOnAdsResult(adType, success != JNI_FALSE, position);
}

MARIVEL_NATIVE(void, nativeReportGameSerivesResult)(JNIEnv*, jclass, jboolean signedIn) {
    if (afterTheEnd("nativeReportGameSerivesResult")) return;
    HostNatives::nativeReportGameSerivesResult(signedIn != JNI_FALSE);
}

MARIVEL_NATIVE(void, nativeReportSignatureResult)(JNIEnv* env, jclass, jstring text) {
    if (afterTheEnd("nativeReportSignatureResult")) return;
    // The Java string is converted here, so HostNatives and its hooks deal only in std::string and
    // need no JNI environment.
    HostNatives::nativeReportSignatureResult(engine::jstringToUtf8(env, text));
}

MARIVEL_NATIVE(void, nativeProcessAdConfigSetting)(JNIEnv*, jclass) {
    if (afterTheEnd("nativeProcessAdConfigSetting")) return;
    HostNatives::nativeProcessAdConfigSetting();
}

MARIVEL_NATIVE(void, nativePushMessageReceived)(JNIEnv* env, jclass, jint type, jstring message) {
    if (afterTheEnd("nativePushMessageReceived")) return;
    HostNatives::nativePushMessageReceived(type, engine::jstringToUtf8(env, message));
}

MARIVEL_NATIVE(void, addTiles)(JNIEnv*, jclass, jint n) {
    if (afterTheEnd("addTiles")) return;
    HostNatives::addTiles(n);
}
MARIVEL_NATIVE(void, goHomeLayer)(JNIEnv*, jclass) {
    if (afterTheEnd("goHomeLayer")) return;
    HostNatives::goHomeLayer();
}
MARIVEL_NATIVE(void, againToPlay)(JNIEnv*, jclass) {
    if (afterTheEnd("againToPlay")) return;
    HostNatives::againToPlay();
}
MARIVEL_NATIVE(void, gotoSongManager)(JNIEnv*, jclass) {
    if (afterTheEnd("gotoSongManager")) return;
    HostNatives::gotoSongManager();
}
MARIVEL_NATIVE(void, gotoThemeManager)(JNIEnv*, jclass) {
    if (afterTheEnd("gotoThemeManager")) return;
    HostNatives::gotoThemeManager();
}
MARIVEL_NATIVE(void, callGame)(JNIEnv*, jclass, jint which) {
    if (afterTheEnd("callGame")) return;
    HostNatives::callGame(which);
}
MARIVEL_NATIVE(void, addCardAward)(JNIEnv*, jclass) {
    if (afterTheEnd("addCardAward")) return;
    HostNatives::addCardAward();
}

MARIVEL_NATIVE(jstring, getCardInfo)(JNIEnv* env, jclass, jint sectionType) {
    // Java receives null after the end, while an unset hook during normal running yields an empty
    // text, so the Java side has to accept both.
    if (afterTheEnd("getCardInfo")) return nullptr;
    return engine::utf8ToJstring(env, HostNatives::getCardInfo(sectionType));
}

MARIVEL_NATIVE(void, setCardShow)(JNIEnv*, jclass, jint value) {
    if (afterTheEnd("setCardShow")) return;
    HostNatives::setCardShow(value);
}

MARIVEL_NATIVE(void, setCardClick)(JNIEnv* env, jclass, jstring cardJson) {
    if (afterTheEnd("setCardClick")) return;
    HostNatives::setCardClick(engine::jstringToUtf8(env, cardJson));
}

MARIVEL_NATIVE(jstring, getSwitchInfo)(JNIEnv* env, jclass) {
    if (afterTheEnd("getSwitchInfo")) return nullptr;
    return engine::utf8ToJstring(env, HostNatives::getSwitchInfo());
}

MARIVEL_NATIVE(jboolean, isMainShow)(JNIEnv*, jclass) {
    // The director must not be asked for a scene any more at this point, and "not showing" is the
    // answer that fits.
    if (afterTheEnd("isMainShow")) return JNI_FALSE;
    return HostNatives::isMainShow() ? JNI_TRUE : JNI_FALSE;
}
