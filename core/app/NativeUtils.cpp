// Host wrappers: exact host method names and JNI signatures, with outside text checked first.
#include "core/app/NativeUtils.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/host/HostBridge.h"
#include "engine/storage/LogText.h"
#include "engine/storage/UserDefault.h"

using engine::HostBridge;
using engine::HostValue;
using engine::LogLevel;

// Turns typed C++ calls into static method calls on two host classes, each named by class, method
// and JNI signature. Most wrappers go straight through host(), which builds on the current
// HostBridge; the second class goes through netSdk(), which first asks whether the method exists.
// Package names and links are checked before they leave, and a refused one is logged and answered
// with false or an empty text. The wrappers keep no state of their own, so what they return comes
// from the host or from a failed check.
const char* const NativeUtils::kHostClass = "com/velkorstudio/utils/NativeUtils";
const char* const NativeUtils::kNetSdkClass = "com/qorv/netsdk/NetSdk";

namespace {

const char kStr[] = "Ljava/lang/String;";

// The signature must agree with both the argument list and the as...() conversion the caller
// applies to the result, since the compiler checks neither against the Java side.
HostValue host(const char* method, const std::string& signature, const std::vector<HostValue>& args = {}) {
    return HostBridge::current().call(NativeUtils::kHostClass, method, signature, args);
}

std::string sig(const std::string& args, const std::string& result) { return "(" + args + ")" + result; }

// A std::string, so that "I" + kS concatenates. It is built during static initialisation, so
// wrappers that use it must not be called from another file's static initialisers.
const std::string kS = kStr;
const std::string kStoreDetailPrefix = "market://details?id=";
constexpr int kNetSdkMissing = -100;
constexpr size_t kMaxPackageName = 255;
constexpr size_t kMaxUrl = 4096;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int netSdk(const char* method, const std::string& signature, const std::vector<HostValue>& args) {
    HostBridge& bridge = HostBridge::current();
    // A host without this class or method yields -100 instead of a failed call, so callers can
    // tell a missing SDK from a result, provided the SDK itself does not return -100.
    if (!bridge.hasStaticMethod(NativeUtils::kNetSdkClass, method, signature)) return kNetSdkMissing;
    return bridge.call(NativeUtils::kNetSdkClass, method, signature, args).asInt();
}

}  // namespace

// ---- checks --------------------------------------------------------------------------------

bool NativeUtils::isValidPackageName(const std::string& name) {
    if (name.empty() || name.size() > kMaxPackageName) return false;
    int segments = 0;
    size_t i = 0;
    // Each pass reads one segment and the dot after it. The bound includes name.size() so that a
    // trailing dot gets one more pass: "com." comes back with i at 4, the end, and is refused by
    // the next test.
    while (i <= name.size()) {
        // A segment must start with a letter, which also refuses empty segments as in "a..b" and
        // leading digits or underscores.
        if (i == name.size() || !isLetter(name[i])) return false;
        ++i;
        while (i < name.size() && (isLetter(name[i]) || isDigit(name[i]) || name[i] == '_')) ++i;
        ++segments;
        if (i == name.size()) break;
        if (name[i] != '.') return false;
        ++i;
    }
    // At least one dot is required: "com.game" counts 2 and passes, "game" counts 1 and fails.
    return segments >= 2;
}

bool NativeUtils::isAllowedUrl(const std::string& url) {
    if (url.size() > kMaxUrl) return false;
    size_t colon = url.find("://");
    if (colon == std::string::npos || colon + 3 >= url.size()) return false;
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (scheme != "http" && scheme != "https" && scheme != "market") return false;
    // Refuses spaces, control characters and backslashes anywhere in the link. The unsigned type
    // matters: UTF-8 bytes from 0x80 up would be negative in a signed char and would be refused as
    // below 0x20.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f || c == '\\') return false;
    }
    return true;
}

// Mail links have no "://", so isAllowedUrl() refuses them and they need this separate test.
bool NativeUtils::isMailLink(const std::string& url) {
    static const char kScheme[] = "mailto:";
    // sizeof counts the closing zero, so the scheme is 7 characters and a bare "mailto:" is
    // refused. Passing this test also keeps url[i] in range in the loop below.
    if (url.size() > kMaxUrl || url.size() <= sizeof kScheme - 1) return false;
    for (size_t i = 0; i + 1 < sizeof kScheme; ++i) {
        char c = url[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kScheme[i]) return false;
    }
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f || c == '\\') return false;
    }
    return true;
}

// ---- cloud values --------------------------------------------------------------------------

std::string NativeUtils::getCloudStringValue(int type, const std::string& key, const std::string& defaultValue) {
    return host("getCloudStringValue", sig("I" + kS + kS, kS), {type, key, defaultValue}).asText();
}

int NativeUtils::getCloudIntValue(int type, const std::string& key, const std::string& defaultValue) {
    // The default travels as text even though the answer is an int; only the result code differs
    // from getCloudStringValue().
    return host("getCloudIntValue", sig("I" + kS + kS, "I"), {type, key, defaultValue}).asInt();
}

std::string NativeUtils::getCloudCfgString(const std::string& key) {
    return host("getCloudCfgString", sig(kS, kS), {key}).asText();
}

// ---- the platform game service -------------------------------------------------------------

bool NativeUtils::isSignedIn() { return host("isSignedIn", "()Z").asBool(); }
// The host's method names differ from the C++ ones here, as they do for isCN() and
// utf8ToUnicode(). The quoted names are what the host looks up, so renaming a C++ wrapper must
// leave them alone.
void NativeUtils::signIn(bool userAsked) { host("gameServicesSignIn", "(Z)V", {userAsked}); }
void NativeUtils::signOut() { host("gameServicesSignOut", "()V"); }

void NativeUtils::submitScore(const std::string& leaderboardId, int64_t score) {
    // int64_t is long on some platforms and long long on others; the cast gives HostValue one
    // fixed type to match the J in the signature.
    host("submitScore", sig(kS + "J", "V"), {leaderboardId, static_cast<long long>(score)});
}

void NativeUtils::unlockAchievement(const std::string& id) { host("unlockAchievement", sig(kS, "V"), {id}); }

void NativeUtils::incrementAchievement(const std::string& id, int steps) {
    host("incrementAchievement", sig(kS + "I", "V"), {id, steps});
}

void NativeUtils::showAchievements() { host("showAchievements", "()V"); }
void NativeUtils::showLeaderboards() { host("showLeaderboards", "()V"); }
void NativeUtils::showLeaderboard(const std::string& id) { host("showLeaderboard", sig(kS, "V"), {id}); }

// ---- packages, links, update ---------------------------------------------------------------

bool NativeUtils::checkInstalled(const std::string& packageName) {
    // False therefore means either "not installed" or "not a package name"; only the log tells
    // them apart.
    if (!isValidPackageName(packageName)) {
        engine::log(LogLevel::Warning, "checkInstalled: \"%s\" is no package name; not asking the host",
                    engine::logText(packageName).c_str());
        return false;
    }
    return host("checkInstalled", sig(kS, "Z"), {packageName}).asBool();
}

void NativeUtils::checkUpdate() { host("checkUpdate", "()V"); }

bool NativeUtils::openUrl(const std::string& url) {
    // Either check is enough. The link reaches the host exactly as given, since both checks only
    // read it.
    if (!isAllowedUrl(url) && !isMailLink(url)) {
        engine::log(LogLevel::Warning, "openUrl: \"%s\" is not an http, https, market or mail link; not opened",
                    engine::logText(url).c_str());
        return false;
    }
    return host("openUrl", sig(kS, "Z"), {url}).asBool();
}

bool NativeUtils::openStoreDetail(const std::string& packageName) {
    if (!isValidPackageName(packageName)) {
        engine::log(LogLevel::Warning, "store page: \"%s\" is no package name; not opened",
                    engine::logText(packageName).c_str());
        return false;
    }
    // The name has already passed its own check, so nothing in it can add a further query
    // parameter. The result is at most 20 + 255 characters, within the limit openUrl() checks
    // again.
    return openUrl(kStoreDetailPrefix + packageName);
}

// ---- ads -----------------------------------------------------------------------------------

void NativeUtils::configerAds(int adType, const std::string& firstId, int a, const std::string& secondId, int b) {
    // The signature lists the types in argument order, with each id followed by its number;
    // reordering the parameters means changing both lists.
    host("configerAds", sig("I" + kS + "I" + kS + "I", "V"), {adType, firstId, a, secondId, b});
}

void NativeUtils::prepareAd(int adType, bool flag, int position) { host("prepareAd", "(IZI)V", {adType, flag, position}); }

void NativeUtils::showBannerAd(int adType, bool show, int position) {
    host("showBannerAd", "(IZI)V", {adType, show, position});
}

void NativeUtils::showFullScreenAd(int adType, bool flag, int position) {
    host("showFullScreenAd", "(IZI)V", {adType, flag, position});
}

void NativeUtils::prepareQVPicksAd() { host("prepareQVPicksAd", "()V"); }
void NativeUtils::showQVPicksAd(bool show) { host("showQVPicksAd", "(Z)V", {show}); }
void NativeUtils::configerExitAds(const std::string& unitId) { host("configerExitAds", sig(kS, "V"), {unitId}); }
void NativeUtils::prepareExitAds() { host("prepareExitAds", "()V"); }
void NativeUtils::showExitAds(bool show) { host("showExitAds", "(Z)V", {show}); }

// ---- sharing, push, device -----------------------------------------------------------------

bool NativeUtils::socialShare(int type, const std::string& title, const std::string& text) {
    return host("socialShare", sig("I" + kS + kS, "Z"), {type, title, text}).asBool();
}

void NativeUtils::registerPush(bool on, const std::string& channel) {
    host("registerPush", sig("Z" + kS, "V"), {on, channel});
}

bool NativeUtils::isOverAndroid5() { return host("isOverAndroid5", "()Z").asBool(); }
bool NativeUtils::isCN() { return host("isCnLanguage", "()Z").asBool(); }
int NativeUtils::getGameStartCount() { return host("getGameStartCount", "()I").asInt(); }
// Answers without asking the host, so callers cannot use it to tell devices apart.
std::string NativeUtils::getDeviceId() { return std::string(); }

std::string NativeUtils::utf8ToUnicode(const std::string& text) {
    return host("cppUTF8ToUnicode", sig(kS, kS), {text}).asText();
}

// ---- action codes --------------------------------------------------------------------------

int NativeUtils::doAction(int code) { return host("doAction", "(I)I", {code}).asInt(); }

std::string NativeUtils::doAction2(int code) { return host("doAction2", sig("I", kS), {code}).asText(); }

std::string NativeUtils::doAction3(int code, const std::string& text) {
    // This code carries a package name, so it gets the same check as checkInstalled(). The empty
    // answer makes isPackageInstalled() return false.
    if (code == NativeTextActionCode::kIsPackageInstalled && !isValidPackageName(text)) {
        engine::log(LogLevel::Warning, "host text action %d: \"%s\" is no package name; not sent", code,
                    engine::logText(text).c_str());
        return std::string();
    }
    // A jump target may be a link or a package name, and is refused only when it is neither. Mail
    // links are not accepted here, unlike in openUrl().
    if (code == NativeTextActionCode::kOpenJumpTarget && !isAllowedUrl(text) && !isValidPackageName(text)) {
        engine::log(LogLevel::Warning, "host text action %d: \"%s\" is neither an allowed link nor a package name; not sent",
                    code, engine::logText(text).c_str());
        return std::string();
    }
    // Texts for the other codes go to the host as given, so a new code that carries a link or
    // package name needs its own check above.
    return host("doAction3", sig("I" + kS, kS), {code, text}).asText();
}

void NativeUtils::reportOrShowEnd(int channel, const std::string& text) {
    host("reportOrShowEnd", sig("I" + kS, "V"), {channel, text});
}

// ---- activity pack -------------------------------------------------------------------------

std::string NativeUtils::getActiveString(int type, const std::string& key) {
    return host("getActiveString", sig("I" + kS, kS), {type, key}).asText();
}

std::string NativeUtils::getActiveResPath(int type, const std::string& name) {
    return host("getActiveResPath", sig("I" + kS, kS), {type, name}).asText();
}

// ---- convenience ---------------------------------------------------------------------------

void NativeUtils::showFloatBall() {
    // The setting counts as on until something stores false, so the request goes out on a fresh
    // install.
    if (engine::UserDefault::getInstance()->getBoolForKey("kboost_enable", true)) doAction(NativeActionCode::kShowFloatBall);
}

void NativeUtils::hideFloatBall() {
    if (engine::UserDefault::getInstance()->getBoolForKey("kboost_enable", true)) doAction(NativeActionCode::kHideFloatBall);
}

bool NativeUtils::isPackageInstalled(const std::string& packageName) {
    // The host answers in text: only exactly "1" means installed, and any other answer counts as
    // not installed.
    return doAction3(NativeTextActionCode::kIsPackageInstalled, packageName) == "1";
}

void NativeUtils::setMessAndRecommend() { doAction(NativeActionCode::kCardClicked); }

void NativeUtils::setSpCardClick(const std::string& text) { doAction3(NativeTextActionCode::kSpCardClick, text); }

// ---- the second host class -----------------------------------------------------------------

int NativeUtils::u2init(const std::string& text) { return netSdk("init", sig(kS, "I"), {text}); }

int NativeUtils::u2networkCheck(const std::string& a, const std::string& b, const std::string& c) {
    // The lookup includes the signature, so a host method of the same name with other parameters
    // also counts as missing and gives -100.
    return netSdk("networkCheck", sig(kS + kS + kS, "I"), {a, b, c});
}
