/*
 * Holds two separate kinds of data: leaderboard pages in memory, and weekly best scores in
 * UserDefault. Page requests are handed to KTPlay, and entries enter the cache through storePage,
 * which also records the reported total. The nextPage methods compare the cached count with that
 * total to decide whether to ask for more. Both updateWeeklyBestScore variants read the old best
 * and leave the decision and the writing to keepWeeklyBest.
 */
#include "core/front/LeaderboardData.h"

#include <climits>
#include <ctime>

#include "core/app/KTPlay.h"
#include "engine/base/Clock.h"
#include "engine/storage/UserDefault.h"

namespace {

LeaderboardData* s_instance = nullptr;

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// The two overloads let keepWeeklyBest pick integer or float storage from the type of its score.
void storeValue(const std::string& key, int value) { store()->setIntegerForKey(key, value); }
void storeValue(const std::string& key, float value) { store()->setFloatForKey(key, value); }

}  // namespace

LeaderboardData* LeaderboardData::sharedInstance() {
    if (!s_instance) s_instance = new LeaderboardData();
    return s_instance;
}

// Deletes the cache but not the entries it points to, which it does not own. Pointers from
// sharedInstance are invalid afterwards; the next call builds an empty instance. The weekly bests
// survive, being in UserDefault.
void LeaderboardData::purge() {
    delete s_instance;
    s_instance = nullptr;
}

int LeaderboardData::getItemsNumber(const std::string& id) const {
    auto it = m_mEntries.find(id);
    return it == m_mEntries.end() ? 0 : static_cast<int>(it->second.size());
}

KTUserC* LeaderboardData::getDataAtIndex(const std::string& id, int index) const {
    auto it = m_mEntries.find(id);
    if (it == m_mEntries.end() || index < 0 || index >= static_cast<int>(it->second.size())) return nullptr;
    return it->second[static_cast<size_t>(index)];
}

void LeaderboardData::getData(const std::string& id, int start, int count, std::vector<KTUserC*>& out) const {
    auto it = m_mEntries.find(id);
    if (it == m_mEntries.end() || start < 0 || count <= 0) return;
    // The sum is taken in long long so that a large start plus count cannot overflow. With 25
    // cached entries, start 20 and count 10 end at 25 and append five; a start past the end
    // appends nothing.
    const long long end = std::min<long long>(static_cast<long long>(start) + count, static_cast<long long>(it->second.size()));
    for (long long i = start; i < end; ++i) out.push_back(it->second[static_cast<size_t>(i)]);
}

// Totals are written by storePage, so this turns true when a page has been stored, even an empty
// one, and not when a request is sent.
bool LeaderboardData::hasRequestLeaderboard(const std::string& id) const { return m_mTotals.count(id) != 0; }

void LeaderboardData::clearData(const char* id) {
    if (!id) return;
    // The entry in m_mCurrentUser is left in place.
    m_mEntries.erase(id);
    m_mTotals.erase(id);
}

bool LeaderboardData::nextPageFriendsLeaderboard(const std::string& id, int pageSize) {
    const int cached = getItemsNumber(id);
    auto total = m_mTotals.find(id);
    // Until a total is known the request goes out in any case, which is how the first page is
    // fetched.
    if (total != m_mTotals.end() && cached >= total->second) return false;
    return friendsLeaderboard(id, cached, pageSize);
}

bool LeaderboardData::nextPageGameLeaderboard(const std::string& id, int pageSize) {
    // The page size is a divisor below, so zero has to be turned away here.
    if (pageSize <= 0) return false;
    const int cached = getItemsNumber(id);
    auto total = m_mTotals.find(id);
    // The global list also carries the player's own entry, one beyond the reported total.
    if (total != m_mTotals.end() && cached == total->second + 1) return false;
    // This list is asked for by page number, the friends list by entry offset. With a page size of
    // 25, 50 cached entries ask for page 2, while 30 ask for page 1 again because it is not yet
    // full.
    return gameLeaderboard(id, cached / pageSize, pageSize);
}

bool LeaderboardData::friendsLeaderboard(const std::string& id, int start, int count) {
    return KTPlay::requestFriendsLeaderboard(id, start, count);
}

bool LeaderboardData::gameLeaderboard(const std::string& id, int page, int size) {
    return KTPlay::requestGlobalLeaderboard(id, page, size);
}

void LeaderboardData::pushData(const std::string&, KTUserC*, bool) {}
void LeaderboardData::copyUserData(const std::string&) {}
void LeaderboardData::genCurrentUserInfo(const std::string&) {}
void LeaderboardData::clearCache() {}
std::string LeaderboardData::getKTLeaderboardID(int, bool) const { return std::string(); }
int LeaderboardData::getModeIDByLeaderboardID(const std::string&) const { return -1; }

void LeaderboardData::storePage(const std::string& id, int start, const std::vector<KTUserC*>& entries, int total) {
    std::vector<KTUserC*>& list = m_mEntries[id];
    if (start < 0) start = 0;
    // Entries from start onwards are dropped before the new ones are appended, so storing a page
    // again replaces it and all that followed instead of duplicating it. A start beyond the list
    // leaves no gap: the entries simply go on the end.
    if (static_cast<size_t>(start) < list.size()) list.resize(static_cast<size_t>(start));
    list.insert(list.end(), entries.begin(), entries.end());
    m_mTotals[id] = total;
}

KTUserC* LeaderboardData::getCurrentUser(const std::string& id) const {
    auto it = m_mCurrentUser.find(id);
    return it == m_mCurrentUser.end() ? nullptr : it->second;
}

time_t LeaderboardData::periodBoundary(time_t stamp) {
    // Broken down and put together in the same (local) time base, so the boundary is the end of
    // the stamp's own day wherever the device is.
    struct tm parts {};
    localtime_r(&stamp, &parts);
    parts.tm_hour = 23;
    parts.tm_sec = 59;
    // Daylight saving may differ between the stamp's hour and the new one, so mktime is told to
    // work it out itself.
    parts.tm_isdst = -1;
    return mktime(&parts);
}

template <typename T>
bool LeaderboardData::keepWeeklyBest(bool lowerIsBetter, T score, T best, const std::string& name) {
    const int stamp = store()->getIntegerForKey(name + kTimeSuffix, 0);
    const time_t now = engine::Clock::nowSeconds();
    bool stored = false;
    if (stamp <= 0) {
        stored = true;
    } else {
        const time_t boundary = periodBoundary(static_cast<time_t>(stamp));
        // Once the boundary has passed, the old best no longer counts and even a worse score
        // replaces it. Before that only a strictly better score is stored: against a best of 40
        // where higher wins, 40 is refused and 41 kept.
        if (static_cast<time_t>(stamp) < boundary && boundary < now) {
            stored = true;
        } else {
            stored = lowerIsBetter ? score < best : score > best;
        }
    }
    if (stored) {
        storeValue(name + kWeekSuffix, score);
        // The stamp moves with each stored score, so the running period is measured from the last
        // score kept, not from the last one played.
        store()->setIntegerForKey(name + kTimeSuffix, static_cast<int>(now));
    }
    store()->flush();
    return stored;
}

bool LeaderboardData::updateWeeklyBestScore(bool lowerIsBetter, int score, const std::string& name) {
    // A missing best reads as a very poor one for the chosen direction: INT_MAX where lower wins,
    // 0 where higher wins.
    const int best = store()->getIntegerForKey(name + kWeekSuffix, lowerIsBetter ? INT_MAX : 0);
    return keepWeeklyBest(lowerIsBetter, score, best, name);
}

bool LeaderboardData::updateWeeklyBestScore(bool lowerIsBetter, float score, const std::string& name) {
    const float best = store()->getFloatForKey(name + kWeekSuffix, lowerIsBetter ? 2147483648.0f : 0.f);
    return keepWeeklyBest(lowerIsBetter, score, best, name);
}
