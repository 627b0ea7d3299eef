// The core's side of the host bridge: one static wrapper per method of the host's Java class.
#pragma once

#include <cstdint>
#include <string>

// Every wrapper is safe when the host lacks the method: it answers 0, false or "" (the bridge
// logs the missing method once). Main thread only.
class NativeUtils {
public:
    // ---- the host classes ----
    static const char* const kHostClass;    // "com/velkorstudio/utils/NativeUtils"
    static const char* const kNetSdkClass;  // "com/qorv/netsdk/NetSdk"

    // ---- cloud values ----
    static std::string getCloudStringValue(int type, const std::string& key, const std::string& defaultValue);
    static int getCloudIntValue(int type, const std::string& key, const std::string& defaultValue);
    static std::string getCloudCfgString(const std::string& key);

    // ---- the platform game service ----
    static bool isSignedIn();
    static void signIn(bool userAsked);
    static void signOut();
    static void submitScore(const std::string& leaderboardId, int64_t score);
    static void unlockAchievement(const std::string& id);
    static void incrementAchievement(const std::string& id, int steps);
    static void showAchievements();
    static void showLeaderboards();
    static void showLeaderboard(const std::string& id);

    // ---- packages, links, update ----
    // A package name that is not a Java package name answers false without asking the host.
    static bool checkInstalled(const std::string& packageName);
    static void checkUpdate();
    // Only http, https and market links reach the host; anything else answers false (logged).
    static bool openUrl(const std::string& url);
    // The store page of a package ("market://details?id=<package>"); a bad name opens nothing.
    static bool openStoreDetail(const std::string& packageName);

    // ---- ads ----
    static void configerAds(int adType, const std::string& firstId, int a, const std::string& secondId, int b);
    static void prepareAd(int adType, bool flag, int position);
    static void showBannerAd(int adType, bool show, int position);
    static void showFullScreenAd(int adType, bool flag, int position);
    static void prepareQVPicksAd();
    static void showQVPicksAd(bool show);
    static void configerExitAds(const std::string& unitId);
    static void prepareExitAds();
    static void showExitAds(bool show);

    // ---- sharing, push, device ----
    static bool socialShare(int type, const std::string& title, const std::string& text);
    static void registerPush(bool on, const std::string& channel);
    static bool isOverAndroid5();
    static bool isCN();
    static int getGameStartCount();
    // Asks nothing of the host.
    static std::string getDeviceId();
    static std::string utf8ToUnicode(const std::string& text);

    // ---- action codes (see the k...Code tables below) ----
    static int doAction(int code);
    static std::string doAction2(int code);
    // Code 10 takes a package name and code 99 a jump target (a link or a package name): an
    // argument of the wrong form answers "" without reaching the host.
    static std::string doAction3(int code, const std::string& text);
    static void reportOrShowEnd(int channel, const std::string& text);

    // ---- activity pack ----
    static std::string getActiveString(int type, const std::string& key);
    static std::string getActiveResPath(int type, const std::string& name);

    // ---- convenience ----
    // Only while the stored bool "kboost_enable" (default true) is set.
    static void showFloatBall();
    static void hideFloatBall();
    static bool isPackageInstalled(const std::string& packageName);
    static void setMessAndRecommend();
    static void setSpCardClick(const std::string& text);

    // ---- the second host class; nothing calls these. -100 when the class or method is missing ----
    static int u2init(const std::string& text);
    static int u2networkCheck(const std::string& a, const std::string& b, const std::string& c);

    // ---- checks on outside text ----
    // Segments of [A-Za-z][A-Za-z0-9_]* joined by dots, at least two, at most 255 bytes.
    static bool isValidPackageName(const std::string& name);
    // scheme://rest with scheme http, https or market (any case), no spaces or control bytes.
    static bool isAllowedUrl(const std::string& url);
    // mailto:rest (any case), no spaces or control bytes: the about page's feedback mail.
    static bool isMailLink(const std::string& url);
};

// Codes of doAction (int answer).
struct NativeActionCode {
    static constexpr int kGuideDismissed = 1;
    static constexpr int kMoreGames = 5;
    static constexpr int kLaunched = 6;
    static constexpr int kMessagesOn = 10;
    static constexpr int kMessagesOff = 11;
    static constexpr int kNotesSpent = 12;
    static constexpr int kGameEnding = 13;
    static constexpr int kResultExit = 14;
    static constexpr int kGameSdkPage = 20;
    static constexpr int kHostDailyAward = 22;     // answer 1: the host took over
    static constexpr int kSongsPickerShown = 23;
    static constexpr int kPlayVideo = 30;
    static constexpr int kIsVideoReady = 31;       // answer 1: ready; anything else: not ready
    static constexpr int kStartUpBegun = 32;
    static constexpr int kFullScreenChance = 40;
    static constexpr int kShowFloatBall = 41;
    static constexpr int kHideFloatBall = 42;
    static constexpr int kSocialPressed = 45;
    static constexpr int kSongUnlocked = 51;
    static constexpr int kLockedSongTouched = 52;
    static constexpr int kSiblingIconAllowed = 60; // non-zero: show
    static constexpr int kNoVideoAvailable = 61;
    static constexpr int kCardClicked = 70;
    static constexpr int kStartupNodeRemoved = 71;
    static constexpr int kStartupNodeMissing = 72;
    static constexpr int kPrivacyPolicy = 100;
};

// Codes of doAction2 (text answer).
struct NativeQueryCode {
    static constexpr int kCountry = 1;       // lower-case two-letter code
    static constexpr int kMcc = 11;
    static constexpr int kArea = 12;
    static constexpr int kOsVersion = 13;
    static constexpr int kAndroidId = 14;
    static constexpr int kGameVersion = 15;
    static constexpr int kNetworkState = 16; // "0", "4": offline; "3": Wi-Fi
    static constexpr int kIpInfo = 17;
    static constexpr int kUniqueId = 18;
};

// Codes of doAction3 (text argument, text answer).
struct NativeTextActionCode {
    static constexpr int kIsPackageInstalled = 10;  // package name; "1" = installed
    static constexpr int kSpCardClick = 11;
    static constexpr int kLoadActivityPack = 20;    // language name
    static constexpr int kLaunchLanguage = 21;      // language name
    static constexpr int kResultVideoOffer = 22;    // "" -> JSON or ""
    static constexpr int kResultVideoPressed = 23;
    static constexpr int kHomeRedDot = 24;          // "" -> "1" = show
    static constexpr int kSettingsPromotion = 25;   // "" -> JSON or ""
    static constexpr int kSettingsPromotionPressed = 26;
    static constexpr int kOpenJumpTarget = 99;      // a card's jump target
};

// Channel codes of reportOrShowEnd.
struct NativeReportChannel {
    static constexpr int kRoundToHost = 1;   // never sent
    static constexpr int kRoundEnd = 10;
    static constexpr int kSongs = 11;
    static constexpr int kRedDot = 12;
    static constexpr int kFirstBuilder = 13; // 13 to 17: the report builders
    static constexpr int kLastBuilder = 17;
};
