// The user's persisted counters: key numbering, the scrambled notes count, messages, sign-in
// counting, best-score texts and the profile reset.
#include <climits>
#include <string>

#include "AppCoreFixture.h"
#include "core/app/UserData.h"
#include "core/game/GameDelegate.h"
#include "core/util/ObjectTools.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/storage/JsonValues.h"

namespace {

class UserDataTest : public AppCoreFixture {
protected:
    // The scramble key is static and outlives the registry's objects, so it is put back before the
    // fixture is taken down. A key changed in one test would otherwise make the notes count
    // unreadable in the next.
    void TearDown() override {
        UserData::setScrambleKey(kDefaultKey);
        AppCoreFixture::TearDown();
    }
    static UserData* data() { return Sharer::shareApp()->shareUserData(); }
    // The key restored after each test, and also the text that must not turn up in any log line.
    static constexpr const char* kDefaultKey = "QmVrTnLpZaXcKdWfHsJgUbYeRiOt";
};

// Builds messages with ids from 0 upward in which every unreadEvery-th one, starting with id 0, is
// unread. With 2 the even ids are unread. With 0 all are read, and the test for 0 comes first so
// that i % 0 is never computed.
engine::Array* messages(int count, int unreadEvery) {
    engine::Array* list = engine::Array::create();
    for (int i = 0; i < count; ++i) {
        engine::Dictionary* message = engine::Dictionary::create();
        message->setObject(engine::Integer::create(i), "id");
        message->setObject(engine::Bool::create(unreadEvery == 0 || i % unreadEvery != 0), "isRead");
        list->addObject(message);
    }
    return list;
}

}  // namespace

// The numbers in the stored keys do not follow the index: 0 and 1 stay, 2 becomes 39, and from 3
// on each is one lower, so 3 gives 2 and 38 gives 37. Number 38 is left unused. Players' counts
// are stored under these names, so the mapping must not change.
TEST_F(UserDataTest, TilesTappedNumbering) {
    for (int i = 0; i < UserData::kModeKeyCount; ++i) {
        const int expected = i < 2 ? i : (i == 2 ? 39 : i - 1);
        EXPECT_EQ(UserData::tilesTappedNumber(i), expected) << i;
        EXPECT_EQ(UserData::getTilesTappedKey(i), "kTilesTap_" + std::to_string(expected)) << i;
    }
    EXPECT_EQ(UserData::getTilesTappedKey(-1), "");
    EXPECT_EQ(UserData::getTilesTappedKey(39), "");
}

// The last argument decides whether the store is written. The first ten taps stay in memory, and
// the second call writes the sum of 20 under number 4, the number for index 5.
TEST_F(UserDataTest, CountsWriteThroughAndSurviveARestart) {
    data()->addTilesTapped(5, 10, false);
    data()->addTilesTapped(5, 10, true);
    data()->addTilesTapped(2, 7, true);
    data()->addPlayTimes(0, 3, true);
    data()->setPlayTimes(38, 4, true);
    EXPECT_EQ(store()->getIntegerForKey("kTilesTap_4"), 20);
    EXPECT_EQ(store()->getIntegerForKey("kTilesTap_39"), 7);
    EXPECT_EQ(store()->getIntegerForKey("classic_played_15"), 3);
    EXPECT_EQ(store()->getIntegerForKey("arcade_plus_played_Cloud"), 4);
    restart();
    EXPECT_EQ(data()->getTilesTapped(5), 20);
    EXPECT_EQ(data()->getTilesTapped(2), 7);
    EXPECT_EQ(data()->getPlayTimes(0), 3);
    // The total runs over all modes: 3 for index 0 and 4 for index 38.
    EXPECT_EQ(data()->getTotalPlayTimes(), 7);
    EXPECT_EQ(data()->getStringOfPlayTimes(38), "4");
}

TEST_F(UserDataTest, IndexesOutsideTheTableAreIgnored) {
    engine::ScopedLogCapture capture;
    // The two extremes of int catch a check that first does arithmetic on the index and overflows.
    for (int index : {-1, 39, INT_MIN, INT_MAX}) {
        data()->setPlayTimes(index, 9, true);
        data()->addPlayTimes(index, 9, true);
        data()->setTilesTapped(index, 9, true);
        data()->addTilesTapped(index, 9, true);
        EXPECT_EQ(data()->getPlayTimes(index), 0);
        EXPECT_EQ(data()->getTilesTapped(index), 0);
        EXPECT_EQ(data()->getPlayTimesKey(index), "");
        EXPECT_EQ(data()->getStringOfTilesTapped(index), "");
        EXPECT_EQ(data()->getStringOfBestScore(index), "");
    }
    // Four indexes times four setters and adders make 16 lines; the getters return their empty
    // value without logging.
    EXPECT_EQ(capture.count("refused (0 to 38 only)"), 16u);
    EXPECT_EQ(data()->getTotalPlayTimes(), 0);
    EXPECT_FALSE(store()->hasKey("kTilesTap_40"));
    EXPECT_FALSE(store()->hasKey("kTilesTap_-1"));
}

// Scrambling keeps the length of the text and undoes itself when applied twice, which is how the
// test reads the stored digits back.
TEST_F(UserDataTest, NotesCountRoundTripsScrambled) {
    for (int count : {0, 7, 1234567, INT_MAX}) {
        data()->setTilesCollected(count, true);
        const std::string stored = store()->getStringForKey("kTC");
        EXPECT_EQ(stored.size(), std::to_string(count).size());
        if (count != 0) {
            EXPECT_NE(stored, std::to_string(count));
        }
        EXPECT_EQ(UserData::scramble(stored), std::to_string(count));
        // The restart drops the number held in memory, so the next read has to decode the stored
        // text.
        restart();
        EXPECT_EQ(data()->getTilesCollected(), count);
    }
}

// The stored text counts only if it unscrambles to plain digits that fit an int. 2147483648 is one
// more than INT_MAX and reads as 0, and so does a properly scrambled "-5". A missing entry is also
// 0 but is no damage, so it logs nothing.
TEST_F(UserDataTest, DamagedNotesCountReadsAsZeroAndNeverShowsTheKey) {
    struct Case {
        const char* what;
        std::string stored;
        int expected;
        bool logged;
    } cases[] = {
        {"missing", "", 0, false},
        {"plain digits written by another program", "500", 0, true},
        {"letters", "abc", 0, true},
        {"sign", UserData::scramble("-5"), 0, true},
        {"too long", UserData::scramble("99999999999"), 0, true},
        {"past the int range", UserData::scramble("2147483648"), 0, true},
        {"good", UserData::scramble("42"), 42, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comes before the write, so that the count from the previous case is no longer in memory
        // when the new text is read.
        restart();
        if (c.stored.empty()) {
            store()->deleteValueForKey("kTC");
        } else {
            store()->setStringForKey("kTC", c.stored);
        }
        store()->flush();
        // Opened just before the read, because that is where the text is decoded and the complaint
        // logged.
        engine::ScopedLogCapture capture;
        const int read = data()->getTilesCollected();
        EXPECT_EQ(read, c.expected);
        EXPECT_EQ(capture.count("does not decode"), c.logged ? 1u : 0u);
        for (const std::string& line : capture.lines()) EXPECT_EQ(line.find(kDefaultKey), std::string::npos);
    }
}

// The two long keys both have 28 characters; the second is refused because it ends in digits. A
// refused key must leave the accepted one in force.
TEST_F(UserDataTest, AnotherScrambleKeyReadsTheOldTextAsDamaged) {
    data()->setTilesCollected(4321, true);
    ASSERT_TRUE(UserData::setScrambleKey("ABCDEFGHIJKLMNOPQRSTUVWXYZab"));
    EXPECT_FALSE(UserData::setScrambleKey("short"));
    EXPECT_FALSE(UserData::setScrambleKey("ABCDEFGHIJKLMNOPQRSTUVWXY123"));
    restart();
    EXPECT_NE(data()->getTilesCollected(), 4321);
}

TEST_F(UserDataTest, NotesSaturateAndNegativeAmountsAreIgnored) {
    data()->setTilesCollected(99, true);
    // A payment that is too large is refused as a whole: 99 notes stay 99 and are not taken down
    // to 0.
    EXPECT_FALSE(data()->useTilesCollected(100, true));
    EXPECT_EQ(data()->getTilesCollected(), 99);
    data()->addTilesCollected(1, true);
    EXPECT_TRUE(data()->useTilesCollected(100, true));
    EXPECT_EQ(data()->getTilesCollected(), 0);

    engine::ScopedLogCapture capture;
    data()->addTilesCollected(-5, true);
    EXPECT_FALSE(data()->useTilesCollected(-5, true));
    data()->setTilesCollected(-1, true);
    EXPECT_EQ(data()->getTilesCollected(), 0);
    // One line for each of the three calls with a negative amount, and none of them moved the
    // count.
    EXPECT_EQ(capture.count("negative"), 3u);

    // INT_MAX - 1 plus 10 would overflow an int, so the count stops at INT_MAX, and that value
    // must also survive the restart.
    data()->setTilesCollected(INT_MAX - 1, true);
    data()->addTilesCollected(10, true);
    EXPECT_EQ(data()->getTilesCollected(), INT_MAX);
    restart();
    EXPECT_EQ(data()->getTilesCollected(), INT_MAX);
}

// The native has no account of its own; the installed hook passes the amount to the registry's
// user data. Zero and negative amounts change nothing.
TEST_F(UserDataTest, HostCreditNativeCreditsThroughTheRegistry) {
    Sharer::installHooks();
    HostNatives::addTiles(25);
    HostNatives::addTiles(0);
    EXPECT_EQ(data()->getTilesCollected(), 25);
    HostNatives::addTiles(-3);
    EXPECT_EQ(data()->getTilesCollected(), 25);
}

// Of 35 messages with ids 0 to 34 the oldest five are dropped, so the list starts at id 5. The
// unread ones left are the even ids from 6 to 34, which makes 15.
TEST_F(UserDataTest, MessagesKeepTheNewestThirtyAndRecountUnread) {
    data()->setLocalMessages(messages(35, 2), true);
    EXPECT_EQ(data()->getLocalMessgaes()->count(), 30u);
    // Ids 5..34 remain; the even ones are unread.
    EXPECT_EQ(data()->getUnCheckMessageCount(), 15);
    restart();
    engine::Array* list = data()->getLocalMessgaes();
    ASSERT_EQ(list->count(), 30u);
    auto* first = dynamic_cast<engine::Dictionary*>(list->objectAtIndex(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ObjectTools::toInt(first->objectForKey("id"), -1), 5);
    EXPECT_EQ(data()->getUnCheckMessageCount(), 15);

    // A new list is recounted even when it is not saved.
    data()->setLocalMessages(messages(4, 0), false);
    // All four new messages are read, so a count still at 15 would mean the old number had been
    // kept.
    EXPECT_EQ(data()->getUnCheckMessageCount(), 0);
    EXPECT_TRUE(data()->saveLocalMessages());
}

// The entries differ in form on purpose: booleans, numbers, a text, a missing field, and one that
// is not a dictionary at all. The count must get past all of them.
TEST_F(UserDataTest, UnreadCountReadsIsReadLoosely) {
    store()->setStringForKey("NOTICES_KEY",
                             R"({"msglist":[{"isRead":true},{"isRead":0},{"isRead":"yes"},{},"text",{"isRead":1}]})");
    EXPECT_EQ(data()->getUnCheckMessageCount(), 2);
}

// Four kinds of damage: broken JSON, a list at the top level, a "msglist" that is not a list, and
// no "msglist". Each gives an empty list, never null, so callers can ask for its count at once.
TEST_F(UserDataTest, DamagedMessagesStartAnEmptyList) {
    for (const char* text : {"{", "[1,2]", R"({"msglist":5})", R"({"other":[]})"}) {
        // Forces the list to be read again; otherwise the empty one from the previous text would
        // be returned.
        restart();
        store()->setStringForKey("NOTICES_KEY", text);
        engine::ScopedLogCapture capture;
        EXPECT_EQ(data()->getLocalMessgaes()->count(), 0u) << text;
        EXPECT_EQ(data()->getUnCheckMessageCount(), 0) << text;
    }
}

// The stored number counts failures and stops at 2; -1 means that a sign-in has succeeded. Only
// the failure that reaches 2 while automatic sign-in is on returns true, so a caller acting on the
// result does so once.
TEST_F(UserDataTest, SignInFailuresAreCountedUntilTheFirstSuccess) {
    EXPECT_FALSE(data()->setSignResult(false));
    EXPECT_EQ(store()->getIntegerForKey("SIGNED_RESULT_KEY"), 1);
    EXPECT_FALSE(data()->setSignResult(false));  // automatic sign-in is off
    EXPECT_EQ(store()->getIntegerForKey("SIGNED_RESULT_KEY"), 2);
    data()->setSignResult(false);
    EXPECT_EQ(store()->getIntegerForKey("SIGNED_RESULT_KEY"), 2);

    // Turning automatic sign-in on starts the count again from 0, so it takes two new failures to
    // return true.
    data()->setAutoLogined(true);
    EXPECT_TRUE(data()->autoLogined());
    EXPECT_EQ(store()->getIntegerForKey("SIGNED_RESULT_KEY"), 0);
    EXPECT_FALSE(data()->setSignResult(false));
    EXPECT_TRUE(data()->setSignResult(false));  // the second failure with automatic sign-in on

    EXPECT_FALSE(data()->setSignResult(true));
    EXPECT_EQ(store()->getIntegerForKey("SIGNED_RESULT_KEY"), -1);
    EXPECT_FALSE(data()->setSignResult(false));
    // After a success, switching automatic sign-in off and on must not bring the count back from
    // -1 to 0.
    data()->setAutoLogined(false);
    data()->setAutoLogined(true);
    EXPECT_EQ(store()->getIntegerForKey("SIGNED_RESULT_KEY"), -1);
}

// The form of the text depends on the mode: seconds with three decimals, a rate ending in "/s", or
// a whole number for arcade. The index is the flat one, in which 2 is the classic change mode.
TEST_F(UserDataTest, BestScoreTextsAndProfileReset) {
    EXPECT_EQ(data()->getStringOfBestScore(0), "0.000\"");
    store()->setFloatForKey("best_rush_reverse", 7.5f);
    EXPECT_EQ(data()->getStringOfBestScore(17), "7.500/s");
    store()->setFloatForKey("best_classic_change", 12.25f);
    EXPECT_EQ(data()->getStringOfBestScore(2), "12.250\"");
    store()->setIntegerForKey("best_arcade", 321);
    EXPECT_EQ(data()->getStringOfBestScore(6), "321");

    data()->setTilesCollected(50, true);
    data()->addPlayTimes(6, 2, true);
    data()->resetGameData();
    // The reset writes -1 for a best time, since 0 would be a time nobody could beat, and the next
    // line shows it as zero. The default of 5 would come back if the key were missing.
    EXPECT_FLOAT_EQ(store()->getFloatForKey("best_classic_change", 5.f), -1.f);
    EXPECT_EQ(data()->getStringOfBestScore(2), "0.000\"");
    // The reset has to keep the type each best is stored with, a float for rates and an int for
    // arcade, or later reads of the other type could go wrong.
    EXPECT_EQ(storedKind("best_rush_reverse"), "float");
    EXPECT_EQ(storedKind("best_arcade"), "int");
    EXPECT_EQ(data()->getStringOfBestScore(6), "0");
    EXPECT_EQ(data()->getPlayTimes(6), 0);
    // Notes can be spent, so they are not part of the reset.
    EXPECT_EQ(data()->getTilesCollected(), 50);
}

// What a new installation answers before anything is stored. Version 98 counts as already
// announced, so a fresh player sees no notice for it.
TEST_F(UserDataTest, FreshStoreDefaults) {
    EXPECT_TRUE(data()->getEnableAd());
    EXPECT_TRUE(data()->isPopAdQuickly());
    EXPECT_TRUE(data()->getIsXmasShow());
    EXPECT_EQ(data()->getAdSetting(3), 1);
    EXPECT_EQ(data()->getNewestVersion(), 98);
    EXPECT_TRUE(data()->hadNoticeNewestVersion());
    EXPECT_EQ(data()->getLeaderboardType(), kLeaderboardTypeGameService);
    EXPECT_EQ(data()->getUnCheckMessageCount(), 0);

    data()->setNewestVersion(99, true);
    // The notice flag is kept per version under "NOTICE_VER_" and the number, so storing version
    // 99 makes the question open again by itself.
    EXPECT_FALSE(data()->hadNoticeNewestVersion());
    data()->setHadNoticeNewestVersion(true);
    EXPECT_TRUE(store()->getBoolForKey("NOTICE_VER_99"));
    EXPECT_TRUE(data()->hadNoticeNewestVersion());

    // The first three calls have an index or a value out of range and must write nothing; only the
    // last one, for index 2, reaches the store.
    data()->setAdSetting(6, 0);
    data()->setAdSetting(-1, 0);
    data()->setAdSetting(2, -1);
    data()->setAdSetting(2, 0);
    EXPECT_FALSE(store()->hasKey("ad_arcade+") || store()->hasKey("ad_rush"));
    EXPECT_EQ(store()->getIntegerForKey("ad_zen", 1), 0);
}
