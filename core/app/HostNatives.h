// What the host's calls into the core do; the exported JNI natives forward here.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

// Each native "Java_com_velkorstudio_utils_NativeUtils_<op>" converts its Java arguments and
// calls the operation of the same name here, on the calling thread: the host calls them on the
// thread that runs the director. The desktop host calls these directly.
//
// Work that belongs to services built elsewhere (the platform facade, user state, screens,
// recommendation cards) goes through the hooks below. An unset hook does nothing (or answers
// ""/false) with a Debug log line naming it.
class HostNatives {
public:
    struct Hooks {
        // Helper::onAdResultCallBack (ad type, success, position)
        std::function<void(int, bool, int)> onAdResult;
        // Helper::signedInResultCallBack (signed in)
        std::function<void(bool)> onSignInResult;
        // Helper::requestSignatureCallBack: the host's entering-ad configuration text
        std::function<void(const std::string&)> onSignatureResult;
        // Helper::onPushMessageReceived
        std::function<void(int, const std::string&)> onPushMessage;
        // EnteringAdData::instance(): make sure the entering-ad configuration exists
        std::function<void()> ensureEnteringAdData;
        // Sharer::showVideo(): the coins and video gift dialog 0.3 s later
        std::function<void()> showVideo;
        // ReportUtil::reportVidioAD (area, ad_video, action)
        std::function<void(int, int, int)> reportVideoAd;
        // UserData::addTilesCollected (n, false); n is never negative, and the counter saturates there
        std::function<void(int)> addTilesCollected;
        // HomeLayer::removeStartup (0) of the running scene's child tagged 98, when that is a home screen
        std::function<void(engine::Node*)> goHomeLayer;
        // the running board: remove its result panel, reload
        std::function<void()> againToPlay;
        // gotoHome (false), then the songs picker on the new home screen
        std::function<void()> gotoSongManager;
        // gotoHome (false), then the colour-theme page on the new home screen
        std::function<void()> gotoThemeManager;
        // RecommendManager::addCardAward()
        std::function<void()> addCardAward;
        // RecommendManager::getCardInfo (section type): the card's card_json, "" for none
        std::function<std::string(int)> getCardInfo;
        // RecommendManager::setCardShow
        std::function<void(int)> setCardShow;
        // RecommendManager::setCardClickPop (card JSON)
        std::function<void(const std::string&)> setCardClick;
        // RecommendSwitch::getConfigInfo ("scene_id_5"), "" when absent
        std::function<std::string()> getSwitchInfo;
    };

    // The hooks in force; a later service sets its own members.
    static Hooks& hooks();
    // Every hook back to unset and the exit-ad unit id back to its default (tests).
    static void resetHooks();

    // The exit ad that addTiles (n < 0) configures and loads; a setting.
    static void setExitAdUnitId(const std::string& unitId);
    static const std::string& exitAdUnitId();

    static constexpr int kBackKey = 4;
    static constexpr int kStartKey = 5;
    static constexpr int kHomeLayerTag = 98;     // the home screen in the running scene
    static constexpr int kGameOverTag = 835;     // the Play On panel or a result screen

    static void nativeBroadcastSpecialKeyUp(int key);
    static void nativeOnAdsResult(int adType, bool success, int position);
    static void nativeReportGameSerivesResult(bool signedIn);
    static void nativeReportSignatureResult(const std::string& text);
    static void nativeProcessAdConfigSetting();
    static void nativePushMessageReceived(int type, const std::string& message);
    // n < 0: prepare the exit ad; n = 1: the video gift when a video is ready, else the missing
    // video report; n = 0 or above 1: credit n notes.
    static void addTiles(int n);
    // Nothing without a child tagged 98 in the running scene.
    static void goHomeLayer();
    static void againToPlay();
    static void gotoSongManager();
    static void gotoThemeManager();
    // Posts kNotificationCallGame on the engine's centre with the integer in the object's place.
    static void callGame(int which);
    static void addCardAward();
    static std::string getCardInfo(int sectionType);
    static void setCardShow(int value);
    static void setCardClick(const std::string& cardJson);
    static std::string getSwitchInfo();
    // The running scene has a child tagged 98 or 835.
    static bool isMainShow();
};
