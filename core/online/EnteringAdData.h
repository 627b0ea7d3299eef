// Two ad configurations: which unit the host's exit ads use and whether they stand in for
// full-screen ads ("timeconf", the country and a seeded chance), and the entering ad that
// promotes one of two other games, with its frequency from the host's "kNetKey" and the
// local state "kKpKey".
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class Scene;
}

class EnteringAdData : public engine::Ref {
public:
    static constexpr int kGameCount = 2;
    static constexpr int kNetCount = 7;
    static constexpr int kLocalCount = 11;
    static constexpr int kTimeConfCount = 11;
    static constexpr int kTimeConfMinItems = 9;
    static constexpr const char* kNetKey = "kNetKey";
    static constexpr const char* kLocalKey = "kKpKey";
    static constexpr const char* kTimeConfKey = "timeconf";
    static constexpr const char* kDefaultNetConf = "1,0,3,1,0,3,3";
    static constexpr const char* kDefaultTimeConf = "0,5,30,3,30,40,50,40,4,4,0,0,0";
    // What a short or damaged "timeconf" reads as.
    static constexpr const char* kFallbackTimeConf = "0,5,30,5,30,40,50,40,4,4,0,0,0";
    static constexpr int kExitedToday = 10000;              // shows-today after an exit
    static constexpr int kClosesBeforeDayPause = 3;
    static constexpr time_t kUnitsBefore = 1464364801;       // before this the maker's unit
    static constexpr time_t kFreshConfSeconds = 182801;      // a configuration this young: the maker's unit
    static constexpr int64_t kDaySeconds = 86400;
    static constexpr int kNoIndex = -1;
    static constexpr int kNoneAvailable = -2;

    // Net configuration items.
    enum Net { kNetOn, kNetClearExit, kNetPerDay, kNetPlays, kNetSkips, kNetCloses, kNetPauseDays };
    // Local state items.
    enum Local {
        kLocalZero, kLocalKept1, kLocalShownToday, kLocalPlays, kLocalSkips, kLocalKept5,
        kLocalShownInRun, kLocalLastGame, kLocalCloses, kLocalPauseStart, kLocalDay,
    };

    // Identifiers of the promoted games and of the ad units; settings.
    struct Settings {
        std::string packages[kGameCount];      // the sibling product first
        std::string marketUrls[kGameCount];    // store links with their referrer tags
        std::string pictures[kGameCount];      // "qx2.png", then the second game's
        std::string shortNames[kGameCount];    // in the analytics events
        std::string makerExitUnit;             // the maker's own exit-ad unit
        std::string laterExitUnit;             // the unit once a configuration has aged
        std::string alternativeUnits[2];
        std::string publisherPrefix;           // an alternative unit is this followed by item 11
    };
    static Settings& settings();
    static void resetSettings();

    static EnteringAdData* instance();
    static void destroyInstance();
    static bool hasInstance();
    // Points the facade's exit-ad questions, the host's configuration native and addTiles here.
    static void installHooks();

    // fromNet: the text's numbers (at most 7) become the net configuration and the text is
    // stored; otherwise the stored text is read. Missing items keep their defaults; a text
    // with anything but numbers is refused and changes nothing.
    void setConfig(const std::string& text, bool fromNet);
    void readLocalConfig();
    void saveLocalConfig();
    // The exit-ad decision.
    void init();

    // ---- the entering ad ----
    bool getNeedShow(bool exiting);
    bool getIsCanShow();
    int getIndex() const { return m_nIndex; }
    std::string getMarketUrl() const;
    std::string getPicPath() const;
    std::string getShortName() const;
    // The layer over the scene, slid in; false when nothing can be shown.
    bool showEnteringAD(engine::Scene* scene, bool animated);
    // The layer's answers: a tap on the picture ends any pause; a close counts, the third of
    // them starts a pause at the start of today.
    void noteClicked();
    void noteClosed();

    // ---- the exit ads ----
    bool isExitAdOn() const { return m_bExitAdOn; }
    int getExitAdPercent() const { return m_nTimeConf[2]; }
    bool isExitAdPrepared() const { return m_bExitAdPrepared; }
    void setExitAdPrepared(bool prepared) { m_bExitAdPrepared = prepared; }

    int netConf(int item) const { return item >= 0 && item < kNetCount ? m_nNetConf[item] : 0; }
    int64_t local(int item) const { return item >= 0 && item < kLocalCount ? m_nLocal[item] : 0; }
    int timeConf(int item) const { return item >= 0 && item < kTimeConfCount ? m_nTimeConf[item] : 0; }

    // The non-empty pieces of the text.
    static std::vector<std::string> split1(const std::string& text, char separator);
    // Every piece a decimal integer: true with the values; false for anything else.
    static bool parseNumbers(const std::string& text, std::vector<int64_t>& out);
    // The chance divisor of a country by the groups of "timeconf".
    static int divisorItemFor(const std::string& country);

    ~EnteringAdData() override;

private:
    EnteringAdData();
    void initData();
    // lrand48 % divisor == 0; a divisor of 0 or less never succeeds.
    static bool chance(int divisor);
    void configureExitUnit(const std::string& unit);

    int m_nIndex = kNoIndex;
    std::string m_pPackages[kGameCount];
    std::string m_pMarketUrls[kGameCount];
    std::string m_pPicPaths[kGameCount];
    int m_nNetConf[kNetCount] = {};
    int64_t m_nLocal[kLocalCount] = {};
    int m_nTimeConf[kTimeConfCount] = {};
    std::string m_sUnitPart;          // item 11 of "timeconf" as written
    bool m_bExitAdOn = false;
    bool m_bExitAdPrepared = false;
};
