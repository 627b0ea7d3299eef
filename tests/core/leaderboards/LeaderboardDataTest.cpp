// The leaderboard cache's getters and paging decisions, the weekly bests on the fixed clock, and
// the history upload's reading of the stored bests.
#include <climits>
#include <ctime>

#include "LeaderboardFixture.h"
#include "core/front/KTLeaderboardCell.h"
#include "core/front/KTPlayMgr.h"
#include "core/game/GameDelegate.h"

using namespace leaderboardtest;

namespace {

// The cache hands back the very pointers it was given, so these entries belong to the test and
// m_users must not be resized while a page of them is stored. The base fixture purges the cache
// before each test.
class LeaderboardCache : public LeaderboardFixture {
protected:
    LeaderboardData* data() { return LeaderboardData::sharedInstance(); }
    std::vector<KTUserC> m_users = std::vector<KTUserC>(25);
    // The range from..from + count - 1 must lie within the 25 entries, as nothing checks it here.
    std::vector<KTUserC*> page(int from, int count) {
        std::vector<KTUserC*> out;
        for (int i = from; i < from + count; ++i) out.push_back(&m_users[static_cast<size_t>(i)]);
        return out;
    }
};

TEST_F(LeaderboardCache, GettersStayInsideTheCache) {
    EXPECT_EQ(data()->getItemsNumber("lb"), 0);
    EXPECT_EQ(data()->getDataAtIndex("lb", 0), nullptr);
    EXPECT_FALSE(data()->hasRequestLeaderboard("lb"));
    data()->storePage("lb", 0, page(0, 10), 25);
    // The count is of stored entries, not of the total of 25 passed with the page.
    EXPECT_EQ(data()->getItemsNumber("lb"), 10);
    EXPECT_TRUE(data()->hasRequestLeaderboard("lb"));
    EXPECT_EQ(data()->getDataAtIndex("lb", 9), &m_users[9]);
    // With ten entries cached, 9 is the last good index and 10 the first bad one; the two int
    // extremes must come back as nullptr as well.
    for (int bad : {-1, 10, INT_MAX, INT_MIN}) EXPECT_EQ(data()->getDataAtIndex("lb", bad), nullptr) << bad;
    EXPECT_EQ(data()->getDataAtIndex("other", 0), nullptr);

    std::vector<KTUserC*> out;
    data()->getData("lb", 8, 5, out);        // cut at the end
    EXPECT_EQ(out, (std::vector<KTUserC*>{&m_users[8], &m_users[9]}));
    out.clear();
    // Start plus count does not fit in an int here, so the cut at the end must not rely on that
    // sum. Neither this call nor the one with a negative start may append, and one check covers
    // both because they share the vector.
    data()->getData("lb", INT_MAX - 1, INT_MAX, out);
    data()->getData("lb", -3, 2, out);
    EXPECT_TRUE(out.empty());

    // A null id clears nothing, so the ten entries must survive it.
    data()->clearData(nullptr);
    EXPECT_EQ(data()->getItemsNumber("lb"), 10);
    data()->clearData("lb");
    EXPECT_EQ(data()->getItemsNumber("lb"), 0);
    EXPECT_FALSE(data()->hasRequestLeaderboard("lb"));
}

TEST_F(LeaderboardCache, NextPagesAreAskedForUntilEveryEntryIsCached) {
    // Nothing known yet: both views ask (the empty SDK answers that the request went out).
    EXPECT_TRUE(data()->nextPageFriendsLeaderboard("f", 10));
    EXPECT_TRUE(data()->nextPageGameLeaderboard("g", 10));
    data()->storePage("f", 0, page(0, 10), 12);
    // Ten of 12 entries are cached, so two are missing and a request goes out; after the page at
    // index 10 the count reaches 12 and the asking stops.
    EXPECT_TRUE(data()->nextPageFriendsLeaderboard("f", 10));
    data()->storePage("f", 10, page(10, 2), 12);
    EXPECT_FALSE(data()->nextPageFriendsLeaderboard("f", 10));
    // The global view holds the player's own entry beyond the total.
    data()->storePage("g", 0, page(0, 12), 12);
    // Twelve of 12 would be enough for the friends view, but here the thirteenth entry is still
    // wanted, and only storing it at index 12 ends the requests.
    EXPECT_TRUE(data()->nextPageGameLeaderboard("g", 10));
    data()->storePage("g", 12, page(12, 1), 12);
    EXPECT_FALSE(data()->nextPageGameLeaderboard("g", 10));
    // Passing 0 sends no request even for an id with nothing cached, where 10 did for both views
    // above.
    EXPECT_FALSE(data()->nextPageGameLeaderboard("other", 0));
    // Without the SDK there are no ids.
    EXPECT_EQ(data()->getKTLeaderboardID(3, true), "");
    EXPECT_EQ(data()->getModeIDByLeaderboardID("x"), -1);
}

TEST_F(LeaderboardCache, WeeklyBestKeepsTheBetterScoreUntilThePeriodEnds) {
    // 2026-03-10 10:00 local: the period ends at 23:00:59 that day.
    struct tm at {};
    // Years count from 1900 and months from 0, so 126 and 2 give March 2026.
    at.tm_year = 126;
    at.tm_mon = 2;
    at.tm_mday = 10;
    at.tm_hour = 10;
    // A negative value lets mktime find out whether daylight saving applies; the zero from the
    // initializer would claim that it does not.
    at.tm_isdst = -1;
    const time_t start = mktime(&at);
    const time_t boundary = LeaderboardData::periodBoundary(start);
    struct tm parts {};
    localtime_r(&boundary, &parts);
    EXPECT_EQ(parts.tm_mday, 10);
    EXPECT_EQ(parts.tm_hour, 23);
    EXPECT_EQ(parts.tm_sec, 59);

    struct Step {
        time_t when;
        int score;
        bool stored;
        int best;
    };
    // Higher is better.
    const std::vector<Step> higher = {
        {start, 50, true, 50},             // no stamp yet
        {start + 60, 40, false, 50},
        {start + 120, 70, true, 70},
        {boundary + 3600, 10, true, 10},   // a new period takes any score
        {boundary + 3660, 5, false, 10},
    };
    // The steps build on each other's stored score, so their order matters. 40 loses to 50 and 70
    // replaces it; an hour past the boundary 10 is taken although 70 was better, and 5 then loses
    // to that 10.
    for (const Step& s : higher) {
        engine::Clock::setFixedMillis(static_cast<int64_t>(s.when) * 1000);
        EXPECT_EQ(data()->updateWeeklyBestScore(false, s.score, "count"), s.stored) << s.score;
        EXPECT_EQ(store()->getIntegerForKey("countweek", -1), s.best);
    }
    // Lower is better, as a float (times).
    engine::Clock::setFixedMillis(static_cast<int64_t>(start) * 1000);
    // The clock is back at the start, and the separate key means no earlier best stands in the
    // way: 12.5 is stored, 13 is refused as slower, 11 replaces it.
    EXPECT_TRUE(data()->updateWeeklyBestScore(true, 12.5f, "time"));
    EXPECT_FALSE(data()->updateWeeklyBestScore(true, 13.f, "time"));
    EXPECT_TRUE(data()->updateWeeklyBestScore(true, 11.f, "time"));
    EXPECT_FLOAT_EQ(store()->getFloatForKey("timeweek", 0.f), 11.f);
    // The stamp sits beside the score under its own suffix, in whole seconds rather than the
    // clock's milliseconds.
    EXPECT_EQ(store()->getIntegerForKey("timetime", 0), static_cast<int>(start));
}

TEST_F(LeaderboardCache, HistoryUploadReadsTimesAsMillisecondsAndCountsAsTheyAre) {
    const GameDelegate* modes = GameDelegate::getInstance();
    struct Case {
        int index;
        bool time;
        float seconds;
        int count;
        long long expected;
    };
    // Times are rounded to the nearest millisecond: 12.3456 s is 12345.6 ms and gives 12346, while
    // 0.0004 s gives 0. A stored time of exactly 0 counts as no result and gives -1, but a stored
    // count of 0 is a real 0.
    const std::vector<Case> cases = {
        {0, true, 12.3456f, 0, 12346}, {2, true, 0.0004f, 0, 0},  {5, true, 3.f, 0, 3000},
        {16, true, 1.25f, 0, 1250},  {20, true, 0.f, 0, -1},    {6, false, 0.f, 120, 120},
        {38, false, 0.f, 7, 7},        {21, false, 0.f, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KTPlayMgr::isTimeIndex(c.index), c.time) << c.index;
        const std::string key = modes->getKeyBestByIndex(c.index);
        ASSERT_FALSE(key.empty()) << c.index;
        // The value has to be written in the type the upload reads for that index, float for times
        // and integer for counts.
        if (c.time) {
            store()->setFloatForKey(key, c.seconds);
        } else {
            store()->setIntegerForKey(key, c.count);
        }
        EXPECT_EQ(KTPlayMgr::storedBest(c.index), c.expected) << c.index;
    }
    // Index 1 is not among the cases above, so its key was never written by this test.
    EXPECT_EQ(KTPlayMgr::storedBest(1), -1);        // nothing stored
    EXPECT_EQ(KTPlayMgr::storedBest(39), -1);       // outside the index space
    EXPECT_EQ(KTPlayMgr::storedBest(-1), -1);

    KTPlayMgr::reportHistoryScore();
    EXPECT_TRUE(store()->getBoolForKey(KTPlayMgr::kHistoryUploadedKey, false));
    // A login uploads again: the flag is cleared first and set once the loop is done.
    store()->setBoolForKey(KTPlayMgr::kHistoryUploadedKey, true);
    // A change to logged out must leave the flag set; only the login that follows runs the upload
    // again.
    KTPlayMgr::KTLoginStatusChanged(false, nullptr);
    EXPECT_TRUE(store()->getBoolForKey(KTPlayMgr::kHistoryUploadedKey, false));
    KTPlayMgr::KTLoginStatusChanged(true, nullptr);
    EXPECT_TRUE(store()->getBoolForKey(KTPlayMgr::kHistoryUploadedKey, false));
}

TEST(LeaderboardAvatar, OnlyPlainIdsBecomeFileNames) {
    EXPECT_EQ(KTLeaderboardCell::avatarFileName("u12345abc"), "u12345abc.jpg");
    // The 65 letters are plain characters and fail on length alone. The last string is built with
    // an explicit length of 3 so that its zero byte and the y after it are kept.
    for (const std::string bad : {std::string("../../etc/passwd"), std::string("a/b"), std::string(""),
                                  std::string(65, 'a'), std::string("id with space"), std::string("x\0y", 3)}) {
        const std::string name = KTLeaderboardCell::avatarFileName(bad);
        // A refused id is replaced by a stem of 32 characters plus the four of ".jpg", whatever
        // its own length was.
        EXPECT_EQ(name.size(), 32u + 4u) << bad;
        EXPECT_EQ(name.find('/'), std::string::npos);
        EXPECT_EQ(name.find(".."), std::string::npos);
    }
    // Two refused ids must still get different names, or two players would share one picture file.
    EXPECT_NE(KTLeaderboardCell::avatarFileName("a/b"), KTLeaderboardCell::avatarFileName("a/c"));
}

}  // namespace
