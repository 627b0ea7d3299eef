// The mode catalogue: indexes, storage keys, names and report indexes for a mode and sub-mode.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/game/GameDelegate.h"
#include "engine/base/Log.h"

namespace {
// The tests share this one instance and only make lookups on it, so none of them resets it between
// cases.
GameDelegate* catalogue() { return GameDelegate::getInstance(); }
}  // namespace

// Key numbers do not simply follow the sub-mode. In mode 0, sub-mode 2 has key 38 at the end of
// the tables, and the later ones move down by one: 3 gives 2 and 5 gives 4. Mode 5 counts straight
// up from 25, so sub-mode 11 gives 36. Modes 7 and 12 both end at key 37, whatever the sub-mode.
TEST(GameDelegate, KeysFollowModeAndSubMode) {
    struct Case {
        int mode, sub;
        int key;
        const char* best;
        const char* daily;
        const char* tryTime;
    } cases[] = {
        {0, 0, 0, "best_classic_15", "new_daily_best_classic_15", "try_time_classic_15"},
        {0, 2, 38, "best_classic_change", "new_daily_best_classic_change", "try_time_classic_change"},
        {0, 3, 2, "best_classic_plus", "new_daily_best_classic_plus", "try_time_classic_plus"},
        {0, 5, 4, "best_classic_6x6", "new_daily_best_classic_6x6", "try_time_classic_6x6"},
        {1, 0, 5, "best_arcade", "new_daily_best_arcade", "try_time_arcade"},
        {2, 1, 11, "best_zen", "new_daily_best_zen", "try_time_zen"},
        {3, 0, 15, "best_rush", "new_daily_best_rush", "try_time_rush"},
        {4, 2, 22, "best_relay_12", "new_daily_best_relay_12", "try_time_relay_12"},
        {5, 0, 25, "best_arcade_plus_Bomb", "new_daily_best_arcade_plus_Bomb", "try_time_arcade_plus_Bomb"},
        {5, 5, 30, "best_arcade_plus_undetermined", "new_daily_best_arcade_plus_undetermined",
         "try_time_arcade_plus_undetermined"},
        {5, 11, 36, "best_arcade_plus_change", "new_daily_best_arcade_plus_change", "try_time_arcade_plus_change"},
        {7, 3, 37, "best_Cloud", "new_daily_best_Cloud", "try_time_arcade_plus_Cloud"},
        {12, 0, 37, "best_Cloud", "new_daily_best_Cloud", "try_time_arcade_plus_Cloud"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " sub " << c.sub);
        // The number is checked beside the three texts because they are stored names: a shifted
        // table would read another mode's record without any error.
        EXPECT_EQ(catalogue()->getKey(c.mode, c.sub), c.key);
        EXPECT_EQ(catalogue()->getKeyBest(c.mode, c.sub), c.best);
        EXPECT_EQ(catalogue()->getKeyDailyBest(c.mode, c.sub), c.daily);
        EXPECT_EQ(catalogue()->getKeyTryTime(c.mode, c.sub), c.tryTime);
    }
}

// A set drops duplicates, so a size of 39 shows that no two modes share a stored name within one
// table. Two equal entries would let one mode overwrite the other's value.
TEST(GameDelegate, KeyTablesAreDistinctAndCoverEveryEntry) {
    std::set<std::string> best, daily, tries;
    for (int k = 0; k < GameDelegate::kKeyCount; ++k) {
        best.insert(kBestKeys[k]);
        daily.insert(kDailyBestKeys[k]);
        tries.insert(kTryTimeKeys[k]);
    }
    EXPECT_EQ(best.size(), 39u);
    EXPECT_EQ(daily.size(), 39u);
    EXPECT_EQ(tries.size(), 39u);
    // Pins the last slot, which a shift by one in the table would change even though the sizes
    // stayed right.
    EXPECT_STREQ(kDailyBestKeys[38], "new_daily_best_classic_change");
}

// The flat index is a second numbering, not the one getKey returns. Here sub-mode 2 of mode 0
// keeps its natural place, so "best_classic_change" is index 2 but key 38, and pair 5/11 is index
// 37 but key 36. Indexes -1 and 39 lie just outside the range and give an empty text.
TEST(GameDelegate, FlatIndexesAndBestKeyByIndex) {
    EXPECT_EQ(catalogue()->getSubModeIndex(0, 4), 4);
    EXPECT_EQ(catalogue()->getSubModeIndex(1, 0), 6);
    EXPECT_EQ(catalogue()->getSubModeIndex(5, 11), 37);
    struct Case {
        int index;
        const char* key;
    } cases[] = {{0, "best_classic_15"}, {1, "best_classic"},  {2, "best_classic_change"}, {3, "best_classic_plus"},
                 {6, "best_arcade"},     {17, "best_rush_reverse"}, {38, "best_Cloud"},     {-1, ""},
                 {39, ""}};
    for (const Case& c : cases) EXPECT_EQ(catalogue()->getKeyBestByIndex(c.index), c.key) << c.index;
}

// The two names differ on purpose for some pairs: 1/0, 2/1, 3/0 and 4/1 have a name for the player
// but an empty one on the result screen. Pairs with no entry, such as 0/6 and -1/0, give empty
// texts for both.
TEST(GameDelegate, NamesForPlayerAndResultScreen) {
    struct Case {
        int mode, sub;
        const char* name;
        const char* result;
    } cases[] = {
        {0, 0, "25", "25"},          {0, 2, "Change", "Change"},   {0, 3, "Plus", "Plus"},
        {1, 0, "Normal", ""},        {1, 1, "Faster", "Faster"},   {2, 0, "15\"", "15\""},
        {2, 1, "30\"", ""},          {3, 0, "Normal", ""},         {4, 1, "10\"", ""},
        {4, 2, "12\"", "12\""},      {5, 4, "Bilayer", "Bilayer"}, {5, 7, "Rotatory", "Rotatory"},
        {9, 0, "cloud", "cloud"},    {0, 6, "", ""},               {-1, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " sub " << c.sub);
        EXPECT_EQ(catalogue()->getSubModeName(c.mode, c.sub), c.name);
        EXPECT_EQ(catalogue()->getSubModeNameForGameOver(c.mode, c.sub), c.result);
    }
}

// A third numbering. Pair 0/2 reports 37 although its key is 38, and 8/0 reports 37 as well, so a
// report index alone does not identify a mode.
TEST(GameDelegate, ReportIndexes) {
    struct Case {
        int mode, sub, index;
    } cases[] = {{0, 0, 0}, {0, 2, 37}, {0, 3, 2}, {0, 6, 5}, {2, 1, 11}, {5, 11, 36}, {8, 0, 37}};
    for (const Case& c : cases) EXPECT_EQ(catalogue()->getReportIndex(c.mode, c.sub), c.index) << c.mode << "/" << c.sub;
}

TEST(GameDelegate, PairsOutsideTheTablesGetTheSharedKeyWithALogLine) {
    engine::ScopedLogCapture capture;
    EXPECT_EQ(catalogue()->getKey(-2, 0), GameDelegate::kCloudKey);
    EXPECT_EQ(catalogue()->getKey(6, 9), GameDelegate::kCloudKey);
    EXPECT_EQ(catalogue()->getKeyBest(0, -1), "best_Cloud");
    // Exactly three lines for three lookups: each one logs once, including getKeyBest, which falls
    // back to the shared key's text.
    EXPECT_EQ(capture.count("no key for mode"), 3u);
}

// A position without a label, negative ones included, is answered with "mode_" and its number
// instead of an empty text.
TEST(GameDelegate, HomeMenuLabelsHaveAFallbackPastTheTable) {
    EXPECT_EQ(GameDelegate::getHomeMenuLabel(0), "Classic");
    EXPECT_EQ(GameDelegate::getHomeMenuLabel(4), "Zen");
    EXPECT_EQ(GameDelegate::getHomeMenuLabel(8), "Facebook");
    EXPECT_EQ(GameDelegate::getHomeMenuLabel(12), "mode_12");
    EXPECT_EQ(GameDelegate::getHomeMenuLabel(-1), "mode_-1");
}
