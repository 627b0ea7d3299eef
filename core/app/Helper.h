// The screens' way to the platform: ads with the exit-ad choice, the quit and sign-in dialogs,
// the game service's leaderboards, store and web links, sharing, push and a few device facts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/ui/PopupDelegate.h"
#include "engine/base/Ref.h"

class PopupLayer;

// Share targets of socialShare; 9 is the system share sheet.
enum EShareType : int {
    kShareFacebook = 0,
    kShareTwitter = 1,
    kShareWeChatMoments = 2,
    kShareWeChat = 3,
    kShareQQWeibo = 5,
    kSharePhotos = 6,
    kShareSystemSheet = 9,
};

class Helper : public engine::Ref, public PopupDelegate {
public:
    static constexpr int kAdTypeCount = 4;            // ad networks 1..4
    static constexpr int kDefaultAdType = 4;
    static constexpr int kLeaderboardCount = 39;      // mode report indexes 0..38
    static constexpr int kQuitPopupTag = 113;
    static constexpr int kSignInFailedPopupTag = 115;
    static constexpr int64_t kBannerIntervalSeconds = 10;
    static constexpr float kSignInFailedDelay = 1.f;
    static constexpr const char* kPushChannel = "Google_Store";

    // Identifiers issued by the platform's services; settings, replaced before the first use.
    struct Settings {
        std::string adIds[kAdTypeCount][2];           // first and second identifier by ad type - 1
        std::string leaderboardIds[kLeaderboardCount];
        std::string storePackage;                     // this product's own store id
        std::string developerPageUrl;                 // the maker's page in the store
        std::string shareLink;                        // the address a shared result points to
        std::string siblingActivityStoreUrl;          // the sibling product's store page, event referrer
        std::string siblingAdStoreUrl;                // the same page, ad referrer
    };
    static Settings& settings();
    static void resetSettings();

    // Work of modules built later; an unset hook is skipped (logged at Debug); unset exit-ad hooks
    // read as "exit ads off".
    struct Hooks {
        std::function<void(bool, int, int)> startAdRefreshTimer;   // AdSetting::startAdRefreshTimer (on, seconds, mode)
        std::function<void()> makeEnteringAdData;                  // EnteringAdData::instance()
        std::function<bool()> exitAdOn;                            // EnteringAdData: exit ads replace full-screen ads
        std::function<int()> exitAdPercent;                        // EnteringAdData: share of them, 0..100
        std::function<bool()> exitAdPrepared;                      // EnteringAdData::m_bExitAdPrepared
        std::function<void(bool)> setExitAdPrepared;
        std::function<void(const std::string&, bool)> setEnteringAdConfig;   // EnteringAdData::setConfig (text, fromNet)
        std::function<void(int64_t, int64_t)> addRestrictedTime;   // CRestrictedPartyCfg::addRestrictedTime
        std::function<void(bool, int64_t, int64_t, const std::string&)> updateRestrictedParty;  // ::updateConfig
    };
    static Hooks& hooks();
    static void resetHooks();

    // Plugs the facade into the registry (its factory and sign-in hooks) and into the host natives.
    static void installHooks();

    // Configures the ads, makes the entering-ad configuration and registers for push.
    Helper();
    ~Helper() override;

    // ---- ads ----
    // The ints pass through to the host with the current ad type's identifiers; the middle one
    // is not used.
    void configerAds(int a, int ignored, int b);
    void prepareAd(bool flag, int position);
    // (false, false) hides the banner, (true, false) shows it, (true, true) is a full-screen ad.
    void showAd(bool banner, bool fullScreen, int position);
    bool getIsBannerShow() const { return m_bIsBannerShow; }
    int getAdType() const { return m_nAdType; }
    void setAdType(int type) { m_nAdType = type; }
    // The time of the last banner request passed on (0: none), shared by every caller.
    static int64_t lastBannerTime();
    static void resetLastBannerTime();

    // ---- dialogs ----
    // The back key toggles it.
    void popupEndGame();
    void popupSignedInFailed(float dt);
    void popupLayerClickedButtonAtIndex(PopupLayer* popup, int index) override;

    // ---- the platform game service ----
    void gameCenterSignIn(bool userAsked);
    void signedInResultCallBack(bool signedIn);
    bool isWaitingSignInResult() const { return m_bWaitSignInResult; }
    // Indexes outside 0..38 do nothing.
    void showLeaderBoard(int index);
    void showLeaderBoards();
    void submitScore(int index, int score);
    // The id of a report index, "" outside 0..38.
    static std::string leaderboardId(int index);

    // ---- links and packages (outside text is checked before it reaches the host) ----
    bool openUrl(const std::string& url);
    void rateMe();
    void openGameDetail(const std::string& packageName);
    void openMoreGameUrl();
    bool checkInstalled(const std::string& packageName);

    // ---- sharing, push, device ----
    void socialShare(int type, const std::string& title, const std::string& text);
    void socialShareActivity(const std::string& title, const std::string& text);
    void registerPush(bool on, const std::string& channel);
    std::string getDeviceId() const { return std::string(); }
    bool isOverAndroid5();
    void checkUpdate();
    void reportOrShowEnd(int channel, const std::string& text);
    bool canShowVideo();
    void loadMoFang(const std::string& text);
    std::string getUniqueID();
    bool isHighQualityDevice() const { return true; }
    int getNetWorkStatus() const { return 0; }

    // ---- the host's results (through the natives) ----
    void onAdResultCallBack(int adType, bool success, int position);
    void requestSignatureCallBack(const std::string& text);
    void onPushMessageReceived(int type, const std::string& message);
    void vibrator(int milliseconds);
    bool registerApp(const std::string& appId);
    void saveImageFinished(engine::Ref* object);

    // The cloud's timed event configuration into the event windows and switch.
    void parseRestrictedPartyJson(const char* text);

private:
    // Shows the exit ad in place of a full-screen one when the entering-ad configuration's
    // switch and chance say so; false: nothing shown.
    bool showExitAdByChance();
    bool exitAdOn() const;

    int m_nAdType = kDefaultAdType;
    bool m_bIsBannerShow = false;
    bool m_bWaitSignInResult = false;     // a sign-in or leaderboard request waits for the host's result
};
