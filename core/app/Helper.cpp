// The platform facade: screens' requests become host calls, with the little state they need.
#include "core/app/Helper.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/app/HostNatives.h"
#include "core/app/LocalizedString.h"
#include "core/app/NativeUtils.h"
#include "core/app/Sharer.h"
#include "core/app/UserData.h"
#include "core/ui/PopupLayer.h"
#include "core/util/ObjectTools.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/storage/UserDefault.h"
#include <rapidjson/document.h>

using engine::LogLevel;

namespace {

// The dialog texts double as the keys that localized() passes to localizedStringForKey, so
// rewording one here also changes the key it is looked up by.
const char kQuitTitle[] = "Are you sure to quit?";
const char kQuitEnd[] = "End Game";
const char kQuitPlayOn[] = "Play On";
const char kSignInFailedTitle[] = "Oops";
const char kSignInFailedMessage[] = "signed in google game service failed,would you like to shutdown autologin?";
const char kSignInFailedKeep[] = "No";
const char kSignInFailedShutDown[] = "Shut Down";
const char kSignedResultKey[] = "SIGNED_RESULT_KEY";   // UserData's count of failures before a success
constexpr int kConfigerAdsFirst = 0;
constexpr int kConfigerAdsSecond = 1;
constexpr int kConfigerAdsKind = 2;
constexpr int kFullScreenAdPosition = 1;
// Button indexes follow the order of the captions given to PopupLayer::create: "End Game" is
// passed first and is 0, "Shut Down" is passed second and is 1. Swapping captions in a create call
// means changing these too.
constexpr int kQuitButtonEnd = 0;
constexpr int kSignInButtonShutDown = 1;
constexpr int kBannerRefreshMode = 0;

// Kept outside the object so the interval between banners holds across every Helper. Zero means
// that no banner request is being timed, and the next one passes at once.
int64_t s_nLastBannerTime = 0;

void unset(const char* hook) { engine::log(LogLevel::Debug, "Helper: no %s hook set; skipped", hook); }

std::string localized(const char* key) {
    return Sharer::shareApp()->shareLocalizedString()->localizedStringForKey(key);
}

UserData* userData() { return Sharer::shareApp()->shareUserData(); }

Helper::Settings defaultSettings() {
    Helper::Settings s;
    const char* const unitA = "ca-app-pub-4618203957148260/3518207469";
    const char* const unitB = "ca-app-pub-4618203957148260/7290415836";
    // The row is the ad type minus one, so the default type 4 reads row 3, the one row here whose
    // two identifiers differ.
    s.adIds[0][0] = unitA;
    s.adIds[0][1] = unitA;
    s.adIds[1][0] = "1583920467,1839204657283940165";
    s.adIds[1][1] = s.adIds[1][0];
    s.adIds[2][0] = "9c3e51a07b4d28f6e1a95c0d37b8e264";
    s.adIds[2][1] = s.adIds[2][0];
    s.adIds[3][0] = unitA;
    s.adIds[3][1] = unitB;
    for (int i = 0; i < Helper::kLeaderboardCount; ++i) {
        // The longest result is 12 letters, 6 digits and the terminator, 19 bytes, so 24 is
        // enough. Index 7 gives "MarivelBoard000007"; the zero padding keeps every id the same
        // length.
        char id[24];
        std::snprintf(id, sizeof id, "MarivelBoard%06d", i);
        s.leaderboardIds[i] = id;
    }
    s.storePackage = "com.velkorstudio.marivel";
    s.developerPageUrl = "market://search?q=pub:VelkorStudio";
    s.shareLink = "https://marivel.invalid/play";
    s.siblingActivityStoreUrl = "market://details?id=com.velkorstudio.marivel2&referrer=utm_source%3Dresult_activity";
    s.siblingAdStoreUrl = "market://details?id=com.velkorstudio.marivel2&referrer=utm_source%3Dresult_ad";
    return s;
}

Helper* sharedHelper() { return Sharer::shareApp()->shareHelper(); }

}  // namespace

// ---- settings and hooks -------------------------------------------------------------------

Helper::Settings& Helper::settings() {
    // Built on the first call and then kept for the whole process. Replacements must be in place
    // before a Helper is constructed, because its constructor already passes the ad identifiers to
    // the host.
    static Settings s_settings = defaultSettings();
    return s_settings;
}

// Assigns into the existing object, so references obtained earlier from settings() stay valid and
// see the defaults.
void Helper::resetSettings() { settings() = defaultSettings(); }

Helper::Hooks& Helper::hooks() {
    static Hooks s_hooks;
    return s_hooks;
}

void Helper::resetHooks() { hooks() = Hooks(); }

void Helper::installHooks() {
    // The registry makes the Helper through this factory, so installHooks has to run before the
    // registry is first asked for one.
    Sharer::setHelperFactory([] { return Sharer::own<Helper>(new Helper()); });
    Sharer::Hooks& registry = Sharer::hooks();
    // None of these callbacks captures a Helper. Each looks it up through the registry when it
    // fires, so a replaced Helper is picked up and a null one makes the call do nothing instead of
    // using a dangling pointer.
    registry.gameCenterSignIn = [](bool userAsked) {
        if (Helper* helper = sharedHelper()) helper->gameCenterSignIn(userAsked);
    };
    registry.isOverAndroid5 = [] {
        Helper* helper = sharedHelper();
        // This question needs an answer even without a Helper, so it falls back to the host call
        // that the Helper itself would make.
        return helper ? helper->isOverAndroid5() : NativeUtils::isOverAndroid5();
    };
    HostNatives::Hooks& natives = HostNatives::hooks();
    natives.onAdResult = [](int adType, bool success, int position) {
        if (Helper* helper = sharedHelper()) helper->onAdResultCallBack(adType, success, position);
    };
    natives.onSignInResult = [](bool signedIn) {
        if (Helper* helper = sharedHelper()) helper->signedInResultCallBack(signedIn);
    };
    natives.onSignatureResult = [](const std::string& text) {
        if (Helper* helper = sharedHelper()) helper->requestSignatureCallBack(text);
    };
    natives.onPushMessage = [](int type, const std::string& message) {
        if (Helper* helper = sharedHelper()) helper->onPushMessageReceived(type, message);
    };
}

// ---- life ---------------------------------------------------------------------------------

Helper::Helper() {
    // Both calls use m_nAdType, which its member initializer has already set to 4, so the range
    // check in configerAds passes. They differ only in the last number, 0 and then 1.
    configerAds(kConfigerAdsKind, 0, kConfigerAdsFirst);
    configerAds(kConfigerAdsKind, 0, kConfigerAdsSecond);
    if (hooks().makeEnteringAdData) {
        hooks().makeEnteringAdData();
    } else {
        unset("entering-ad configuration");
    }
    NativeUtils::prepareQVPicksAd();
    m_bIsBannerShow = false;
    registerPush(true, kPushChannel);
}

Helper::~Helper() {
    // A failed sign-in may have left popupSignedInFailed scheduled on this object. Without this
    // the scheduler would call into freed memory.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    // Both dialogs are created with this object as their delegate, and one may still be open.
    // Clearing the delegate keeps a later button press from reaching a destroyed Helper.
    PopupLayer::cleanDelegate(this);
}

// ---- ads ----------------------------------------------------------------------------------

void Helper::configerAds(int a, int ignored, int b) {
    (void)ignored;
    // The type can be set to any int through setAdType, and the table has only four rows. The
    // check keeps type 0 from reading row -1 and type 5 from reading past the end.
    if (m_nAdType < 1 || m_nAdType > kAdTypeCount) {
        engine::log(LogLevel::Warning, "Helper: ad type %d is unknown; no ads configured", m_nAdType);
        return;
    }
    const std::string* ids = settings().adIds[m_nAdType - 1];
    NativeUtils::configerAds(m_nAdType, ids[0], a, ids[1], b);
}

int64_t Helper::lastBannerTime() { return s_nLastBannerTime; }
void Helper::resetLastBannerTime() { s_nLastBannerTime = 0; }

bool Helper::exitAdOn() const {
    if (!hooks().exitAdOn) return false;
    return hooks().exitAdOn();
}

bool Helper::showExitAdByChance() {
    if (!exitAdOn()) return false;
    // Without a percentage hook the share is 0, so exit ads never replace a full-screen ad even
    // when their switch is on.
    const int percent = hooks().exitAdPercent ? hooks().exitAdPercent() : 0;
    // A non-negative draw leaves a remainder of 0 to 99. With 30 percent the remainders 0 to 29
    // show the exit ad and 30 to 99 do not; 0 percent shows none and 100 percent shows it each
    // time.
    if (engine::Random::next() % 100 >= percent) return false;
    // The next preparation loads a fresh exit ad in place of this one.
    if (hooks().setExitAdPrepared) hooks().setExitAdPrepared(false);
    NativeUtils::showExitAds(true);
    // True tells the caller that an ad has been shown, so showAd and popupEndGame must not add a
    // full-screen one on top.
    return true;
}

void Helper::prepareAd(bool flag, int position) {
    // Nothing is loaded for a player whose ads are off, not even an exit ad.
    if (!userData()->getEnableAd()) return;
    const bool prepared = hooks().exitAdPrepared && hooks().exitAdPrepared();
    // With exit ads on, the first call loads the exit ad and marks it prepared, and following
    // calls load the ordinary ad. Once showExitAdByChance clears the mark, the next call loads an
    // exit ad again.
    if (!exitAdOn() || prepared) {
        NativeUtils::prepareAd(m_nAdType, flag, position);
        return;
    }
    NativeUtils::prepareExitAds();
    if (hooks().setExitAdPrepared) hooks().setExitAdPrepared(true);
}

void Helper::showAd(bool banner, bool fullScreen, int position) {
    // With ads off, a request to show anything with the banner flag ends here, but a request to
    // hide still goes on to the host. A banner shown before ads were switched off can therefore
    // still be removed.
    if (!userData()->getEnableAd()) {
        if (banner) return;
        s_nLastBannerTime = 0;
    } else if (fullScreen) {
        // The exit ad gets the first chance and the ordinary full-screen ad is the fallback.
        // Neither changes the banner's time or its shown state.
        if (!showExitAdByChance()) NativeUtils::showFullScreenAd(m_nAdType, banner, position);
        return;
    } else if (banner) {
        const int64_t now = engine::Clock::nowSeconds();
        // With a banner passed on at 1000, a request at 1006 is dropped and one at 1010 goes
        // through. If the clock then reads 900, elapsed is -110, the request passes and 900
        // becomes the new start.
        const int64_t elapsed = now - s_nLastBannerTime;
        // A clock set back counts as time passed, so the banner is not held off until it catches up.
        if (s_nLastBannerTime != 0 && elapsed >= 0 && elapsed < kBannerIntervalSeconds) return;
        s_nLastBannerTime = now;
    } else {
        // Hiding clears the time, so a banner asked for right afterwards is not held back by the
        // interval.
        s_nLastBannerTime = 0;
    }
    // The refresh timer hears only of changes between shown and hidden. A repeated request in the
    // same state still reaches showBannerAd below but does not start the timer again.
    if (banner != m_bIsBannerShow) {
        m_bIsBannerShow = banner;
        if (hooks().startAdRefreshTimer) {
            hooks().startAdRefreshTimer(banner, position, kBannerRefreshMode);
        } else {
            unset("banner refresh timer (AdSetting)");
        }
    }
    NativeUtils::showBannerAd(m_nAdType, banner, position);
}

// ---- dialogs ------------------------------------------------------------------------------

void Helper::popupEndGame() {
    // The open box is found by its tag, so a second press closes it and returns before any ad is
    // shown.
    if (PopupLayer* open = PopupLayer::getPopupLayer(kQuitPopupTag)) {
        open->dismiss();
        return;
    }
    // The strings are held in locals because create takes plain character pointers, which must
    // stay valid until it returns.
    const std::string title = localized(kQuitTitle);
    const std::string end = localized(kQuitEnd);
    const std::string playOn = localized(kQuitPlayOn);
    PopupLayer* popup = PopupLayer::create(title.c_str(), "", this, end.c_str(), playOn.c_str());
    if (!popup) return;
    popup->show(kQuitPopupTag);
    // The box is already on screen at this point, so a player without ads, or one whose ad fails
    // to appear, still has the question to answer.
    if (!userData()->getEnableAd()) return;
    if (!showExitAdByChance()) NativeUtils::showFullScreenAd(m_nAdType, true, 0);
}

// Takes a float because the scheduler calls it as a selector; the value is not used.
void Helper::popupSignedInFailed(float dt) {
    (void)dt;
    // Two failures close together could each schedule this call. The check keeps a second box from
    // covering the first.
    if (PopupLayer::getPopupLayer(kSignInFailedPopupTag)) return;
    const std::string title = localized(kSignInFailedTitle);
    const std::string message = localized(kSignInFailedMessage);
    const std::string keep = localized(kSignInFailedKeep);
    const std::string shutDown = localized(kSignInFailedShutDown);
    if (PopupLayer* popup = PopupLayer::create(title.c_str(), message.c_str(), this, keep.c_str(), shutDown.c_str()))
        popup->show(kSignInFailedPopupTag);
}

void Helper::popupLayerClickedButtonAtIndex(PopupLayer* popup, int index) {
    if (!popup) return;
    // One delegate serves both dialogs, so the tag decides which question was answered. A popup
    // with some other tag is ignored.
    if (popup->getTag() == kQuitPopupTag) {
        if (index != kQuitButtonEnd) return;   // "Play On": the box closes and the game goes on
        // The host is told of the ending before the director is stopped.
        NativeUtils::doAction(NativeActionCode::kGameEnding);
        engine::Director::getInstance()->end();
    } else if (popup->getTag() == kSignInFailedPopupTag) {
        // "No" has index 0 and stores true, keeping automatic sign-in on; "Shut Down" has index 1
        // and stores false.
        userData()->setAutoLogined(index != kSignInButtonShutDown);
    }
}

// ---- the platform game service ------------------------------------------------------------

void Helper::gameCenterSignIn(bool userAsked) {
    // Set before the host call, so a result that arrives during the call already finds the request
    // marked as waiting. signedInResultCallBack clears it on success and on failure.
    m_bWaitSignInResult = true;
    NativeUtils::signIn(userAsked);
}

void Helper::signedInResultCallBack(bool signedIn) {
    UserData* user = userData();
    if (signedIn) {
        user->setAutoLogined(true);
        user->setSignResult(true);
        m_bWaitSignInResult = false;
        return;
    }
    // Failures are counted while automatic sign-in is still on, so the second one in a row can
    // offer to switch it off; the first keeps it on for one more try.
    const int before = engine::UserDefault::getInstance()->getIntegerForKey(kSignedResultKey, 0);
    // The stored count and the switch are both read before setSignResult(false), so the decisions
    // below rest on the state as it was before this failure.
    const bool wasOn = user->autoLogined();
    const bool offer = user->setSignResult(false);
    const bool waiting = m_bWaitSignInResult;
    m_bWaitSignInResult = false;
    // The dialog needs all three: setSignResult asks for it, a request was waiting, and the player
    // uses the game service's leaderboards. A failure that nobody waited for never opens a box.
    const bool dialog = offer && waiting && user->getLeaderboardType() == kLeaderboardTypeGameService;
    const bool oneMoreTry = wasOn && before == 0;
    // With the switch on and a count of 0, oneMoreTry keeps it on. With a count of 1 and no dialog
    // it goes off. When the dialog is due the switch is left alone, because the player's answer
    // sets it.
    if (!dialog && !oneMoreTry) user->setAutoLogined(false);
    if (dialog) {
        // The delay of kSignInFailedDelay lets the callback return before the box opens. The
        // destructor removes this entry if the Helper goes first.
        engine::Director::getInstance()->getScheduler()->scheduleSelector(
            schedule_selector(Helper::popupSignedInFailed), this, 0.f, 0, kSignInFailedDelay, false);
    }
}

std::string Helper::leaderboardId(int index) {
    // An index out of range gives an empty id rather than an access outside the array; 0 and 38
    // are the first and last valid ones.
    if (index < 0 || index >= kLeaderboardCount) return std::string();
    return settings().leaderboardIds[index];
}

void Helper::showLeaderBoard(int index) {
    if (index < 0 || index >= kLeaderboardCount) {
        engine::log(LogLevel::Warning, "Helper: no leaderboard for index %d", index);
        return;
    }
    // The host may have to sign the player in before it can show a board, so a failure that
    // follows counts as an answer to this request. The range check comes first so that a rejected
    // index leaves no request waiting.
    m_bWaitSignInResult = true;
    NativeUtils::showLeaderboard(leaderboardId(index));
}

void Helper::showLeaderBoards() {
    m_bWaitSignInResult = true;
    NativeUtils::showLeaderboards();
}

void Helper::submitScore(int index, int score) {
    if (index < 0 || index >= kLeaderboardCount) {
        engine::log(LogLevel::Warning, "Helper: no leaderboard for index %d; score not submitted", index);
        return;
    }
    // Submitting does not mark a request as waiting, so a sign-in failure it causes cannot by
    // itself bring up the dialog.
    NativeUtils::submitScore(leaderboardId(index), static_cast<int64_t>(score));
}

// ---- links and packages -------------------------------------------------------------------

bool Helper::openUrl(const std::string& url) { return NativeUtils::openUrl(url); }

void Helper::rateMe() { NativeUtils::openStoreDetail(settings().storePackage); }

void Helper::openGameDetail(const std::string& packageName) { NativeUtils::openStoreDetail(packageName); }

void Helper::openMoreGameUrl() { NativeUtils::openUrl(settings().developerPageUrl); }

bool Helper::checkInstalled(const std::string& packageName) { return NativeUtils::checkInstalled(packageName); }

// ---- sharing, push, device ----------------------------------------------------------------

void Helper::socialShare(int type, const std::string& title, const std::string& text) {
    NativeUtils::socialShare(type, title, text);
}

void Helper::socialShareActivity(const std::string& title, const std::string& text) {
    socialShare(kShareSystemSheet, title, text);
}

void Helper::registerPush(bool on, const std::string& channel) { NativeUtils::registerPush(on, channel); }

bool Helper::isOverAndroid5() { return NativeUtils::isOverAndroid5(); }

void Helper::checkUpdate() { NativeUtils::checkUpdate(); }

void Helper::reportOrShowEnd(int channel, const std::string& text) { NativeUtils::reportOrShowEnd(channel, text); }

// Only the exact answer 1 counts as ready; any other number from the host means no video.
bool Helper::canShowVideo() { return NativeUtils::doAction(NativeActionCode::kIsVideoReady) == 1; }

void Helper::loadMoFang(const std::string& text) {
    (void)text;
    // The argument is ignored: the host receives the current language name instead.
    NativeUtils::doAction3(NativeTextActionCode::kLoadActivityPack,
                           Sharer::shareApp()->shareLocalizedString()->getLanguageName());
}

std::string Helper::getUniqueID() { return NativeUtils::doAction2(NativeQueryCode::kUniqueId); }

// ---- the host's results -------------------------------------------------------------------

void Helper::onAdResultCallBack(int adType, bool success, int position) {
    (void)adType;
    // Only a successful ad at position 1 resets the counters. The ad behind the quit box is
    // requested with position 0, so a result carrying that position leaves them as they are.
    if (position != kFullScreenAdPosition || !success) return;
    if (Sharer::hooks().resetAdCounters) {
        Sharer::hooks().resetAdCounters();
    } else {
        unset("ad counter reset (AdSetting)");
    }
}

void Helper::requestSignatureCallBack(const std::string& text) {
    if (hooks().setEnteringAdConfig) {
        // The flag true marks the text as coming from the network.
        hooks().setEnteringAdConfig(text, true);
    } else {
        unset("entering-ad configuration");
    }
}

void Helper::onPushMessageReceived(int type, const std::string& message) {
    (void)type;
    (void)message;
}

void Helper::vibrator(int milliseconds) { (void)milliseconds; }

bool Helper::registerApp(const std::string& appId) {
    (void)appId;
    return true;
}

void Helper::saveImageFinished(engine::Ref* object) { (void)object; }

// ---- the timed event configuration --------------------------------------------------------

void Helper::parseRestrictedPartyJson(const char* text) {
    if (!text || !*text) return;
    rapidjson::Document document;
    // Text that does not parse as an object leaves the current event configuration untouched.
    if (!ObjectTools::parseObject(text, document)) return;
    // Both hooks are required before anything is applied, so windows are never added without the
    // switch and times that go with them.
    if (!hooks().addRestrictedTime || !hooks().updateRestrictedParty) return unset("timed event configuration");
    const rapidjson::Value* conf = ObjectTools::getObject(document, "restricted_conf");
    if (!conf) {
        // A valid document without the section is an explicit "no event": the switch goes off and
        // both times become 0. This differs from unreadable text, which changes nothing.
        hooks().updateRestrictedParty(false, 0, 0, std::string());
        return;
    }
    const bool on = ObjectTools::getInt(*conf, "switch_restricted_party", 0) != 0;
    // The times arrive as decimal strings. Missing or non-numeric text gives 0, and a value too
    // large for 64 bits is held at the limit by strtoll.
    const int64_t start = std::strtoll(ObjectTools::getString(*conf, "start_restricted_time", "").c_str(), nullptr, 10);
    const int64_t end = std::strtoll(ObjectTools::getString(*conf, "end_restricted_time", "").c_str(), nullptr, 10);
    const std::string desc = ObjectTools::getString(*conf, "restricted_party_desc", "");
    if (const rapidjson::Value* times = ObjectTools::getArray(*conf, "restricted_time")) {
        // The array is flat, start and end by turns. [100, 200, 300] gives one window, 100 to 200,
        // and the unpaired 300 is dropped. Adding 1 to i, rather than subtracting 1 from the
        // unsigned size, keeps an empty array from wrapping round.
        for (rapidjson::SizeType i = 0; i + 1 < times->Size(); i += 2) {
            const rapidjson::Value& from = (*times)[i];
            const rapidjson::Value& to = (*times)[i + 1];
            if (!from.IsInt64() || !to.IsInt64()) {
                engine::log(LogLevel::Warning, "Helper: event window %u is not a pair of integers; skipped", i / 2);
                // Only the faulty pair is left out; the step of two keeps the later pairs aligned.
                continue;
            }
            hooks().addRestrictedTime(from.GetInt64(), to.GetInt64());
        }
    }
    // Called after the windows have been added, so they are in place when the switch and the
    // overall times take effect.
    hooks().updateRestrictedParty(on, start, end, desc);
}
