// The process-wide cache of leaderboard pages from the social SDK, and the local weekly bests.
// The SDK is not linked, so its requests send nothing and the cache stays empty unless the SDK's
// answer (or a test) stores a page with storePage.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/app/KTUserC.h"

class LeaderboardData {
public:
    static constexpr int kLeaderboardCount = 39;         // indexes 0..38
    static constexpr const char* kWeekSuffix = "week";
    static constexpr const char* kTimeSuffix = "time";

    static LeaderboardData* sharedInstance();
    static void purge();

    int getItemsNumber(const std::string& id) const;
    // Null for an id without cache or an index outside it.
    KTUserC* getDataAtIndex(const std::string& id, int index) const;
    // Appends the cached entries start .. start + count - 1, cut at the end of the cache.
    void getData(const std::string& id, int start, int count, std::vector<KTUserC*>& out) const;
    bool hasRequestLeaderboard(const std::string& id) const;
    void clearData(const char* id);
    // False when every entry is cached; else the next page is asked for.
    bool nextPageFriendsLeaderboard(const std::string& id, int pageSize);
    bool nextPageGameLeaderboard(const std::string& id, int pageSize);
    bool friendsLeaderboard(const std::string& id, int start, int count);
    bool gameLeaderboard(const std::string& id, int page, int size);

    // ---- the SDK's bookkeeping: empty without the SDK ----
    void pushData(const std::string& id, KTUserC* entry, bool friends);
    void copyUserData(const std::string& id);
    void genCurrentUserInfo(const std::string& id);
    void clearCache();
    std::string getKTLeaderboardID(int index, bool friends) const;
    int getModeIDByLeaderboardID(const std::string& id) const;

    // What an SDK answer stores: entries (not owned) appended at `start`, and the reported total.
    void storePage(const std::string& id, int start, const std::vector<KTUserC*>& entries, int total);
    void setCurrentUser(const std::string& id, KTUserC* user) { m_mCurrentUser[id] = user; }
    KTUserC* getCurrentUser(const std::string& id) const;

    void setKTRegion(int region) { m_nRegion = region; }
    int getKTRegion() const { return m_nRegion; }

    // Keeps the best of the running period under name + "week" (stamped under name + "time");
    // true when the score was stored.
    bool updateWeeklyBestScore(bool lowerIsBetter, int score, const std::string& name);
    bool updateWeeklyBestScore(bool lowerIsBetter, float score, const std::string& name);
    // The end of the stamp's period: the end of its own local day (hh 23, seconds 59).
    static time_t periodBoundary(time_t stamp);

private:
    LeaderboardData() = default;
    // The decision shared by both variants: a new period or a better score.
    template <typename T>
    bool keepWeeklyBest(bool lowerIsBetter, T score, T best, const std::string& name);

    std::map<std::string, std::vector<KTUserC*>> m_mEntries;
    std::map<std::string, int> m_mTotals;
    std::map<std::string, KTUserC*> m_mCurrentUser;
    int m_nRegion = 0;
};
