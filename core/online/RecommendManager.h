// The recommendation cards of the stored configuration: which card each place shows, the show
// and click counters in the store, and the reward paid once a clicked card's app is installed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/online/CardInfo.h"

class RecommendManager {
public:
    // Section types: 1 home gift "scene_id_2", 2 result offer "scene_id_3", 3 host "scene_id_4",
    // 4 splash "scene_id_1".
    static constexpr int kTypeHome = 1;
    static constexpr int kTypeResult = 2;
    static constexpr int kTypeHost = 3;
    static constexpr int kTypeSplash = 4;
    static constexpr const char* kConfigKey = "recommend_config_info";
    static constexpr int kInstallToastZ = 2147483646;
    // A time that is missing or not of the form: the window is open on that side.
    static constexpr int64_t kNoTime = INT64_MIN;

    // Filter statuses, fixed at construction.
    const int kStatusNone = CardInfo::kStatusEmpty;
    const int kStatusAccepted = 0;
    const int kStatusNoSection = 2;
    const int kStatusOutOfTime = 3;
    const int kStatusInstalled = 4;
    const int kStatusNoPicture = 5;
    const int kStatusUsedUp = 6;
    const int kStatusRewarded = 8;

    static RecommendManager* getInstance();
    // Sets the outward slots (home screen, foreground, host natives) to this manager.
    static void installHooks();

    CardInfo getCardInfo(int type);
    void setCardShow(int id);
    // The game's screens: the host refreshes its views (action 70).
    void setCardClick(const std::string& cardJson);
    // The host's native: the text goes back to the host (text action 11).
    void setCardClickPop(const std::string& cardJson);
    // A card's jump target the game may open: a link of http, https or the store's scheme, or
    // for host jumps also a package name; other jump types open nothing and are fine.
    static bool isOpenableTarget(const CardInfo& card);
    // Records the click (setCardClick) and opens the target by the card's jump type. A target
    // that is not openable is dropped as a failed click: nothing recorded, nothing opened.
    bool openCard(const CardInfo& card);
    int getFailedClicks() const { return m_nFailedClicks; }
    // Pays the install reward of the clicked card once its app is installed.
    void addCardAward();

    static std::string getCardImageName(const std::string& url);
    // The picture of the url is in the writable folder and decodes.
    static bool isImageLoaded(const std::string& url);
    // The file is a picture the engine can decode (a damaged download is not).
    static bool isPictureUsable(const std::string& path);
    static std::string getCardSectionKey(int type);
    static std::string getConfigInfo(const std::string& section);
    static std::vector<CardInfo> formatCardList(const std::string& sectionText, const std::string& section);
    static CardInfo fonmatCardJson(const std::string& text) { return CardInfo::fromJson(text); }
    int filterCard(CardInfo* card, const std::string& section) const;
    CardInfo filterCardInfo(std::vector<CardInfo> list, int type);
    void fonmatReturnInfo(CardInfo* card, int type) const;
    // now - start (< 0) before the window, now - end (> 0) after it, 0 inside (ends included).
    static int64_t isInTime(const std::string& start, const std::string& end);
    // A UTC+8 wall-clock text as seconds since 1970 (UTC), or kNoTime.
    static int64_t StringToDatetime(const std::string& text);
    void report(int type, int id, const CardInfo& card) const;
    static std::string int2str(int n) { return std::to_string(n); }

private:
    RecommendManager() = default;
    void recordClick(const std::string& cardJson, bool fromHost);

    int m_nFailedClicks = 0;
};
