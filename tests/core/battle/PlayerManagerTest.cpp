// The battle profile: what a fresh install and a registered player hold, that every change is
// committed to the store file at once, and the change records of cups, coins and lives.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "support/TempFolder.h"
#include "core/battle/PlayerManager.h"
#include "engine/storage/UserDefault.h"

namespace {

// Each test runs the profile singleton on a store in its own temporary folder and checks every
// change twice: through the getters, and by reading the store file over a second SQLite
// connection. restart() plays the next launch by dropping both singletons and loading again, so
// what it returns can only come from the file. The profile is destroyed before and after each
// test, and a test calls init() itself before it relies on loaded values.
class PlayerManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::UserDefault::setStoreFolder(m_folder.path());
        PlayerManager::destroyInstance();
    }
    void TearDown() override {
        PlayerManager::destroyInstance();
        engine::UserDefault::setStoreFolder("");
    }

    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    static PlayerManager* profile() { return PlayerManager::getInstance(); }

    // A new run: the profile and the store are read again from the file.
    static PlayerManager* restart() {
        // The store has to go as well as the profile. With the old store still in memory, init()
        // could read values that never reached the file.
        PlayerManager::destroyInstance();
        engine::UserDefault::destroyInstance();
        PlayerManager::getInstance()->init();
        return PlayerManager::getInstance();
    }

    // The value as committed in the file, without flushing first: what a kill now leaves.
    static std::string committed(const std::string& key) {
        // The marker stays when the file cannot be opened, the query cannot be prepared or the key
        // has no row, so a missing entry is told apart from a stored empty text.
        sqlite3* db = nullptr;
        std::string value = "<absent>";
        if (sqlite3_open_v2(engine::UserDefault::getStoreFilePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &statement, nullptr) ==
                SQLITE_OK) {
                sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(statement) == SQLITE_ROW) {
                    const unsigned char* text = sqlite3_column_text(statement, 0);
                    // The text belongs to the statement, so it is copied into the string before
                    // the finalize. A NULL column reads as empty.
                    value = text ? reinterpret_cast<const char*>(text) : "";
                }
            }
            // Finalizing comes before closing, as SQLite refuses to close a connection with open
            // statements. A statement that was never prepared is null, which finalize accepts.
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return value;
    }

    TempFolder m_folder;
};

}  // namespace

TEST_F(PlayerManagerTest, AFreshInstallIsUnregisteredWithNothing) {
    PlayerManager* p = profile();
    p->init();
    EXPECT_EQ(p->getUserId(), -1);
    EXPECT_EQ(p->getUserName(), "");
    EXPECT_EQ(p->getHeadIcon(), "");
    EXPECT_EQ(p->getCup(), 0);
    EXPECT_EQ(p->getCoin(), 0);
    EXPECT_EQ(p->getEnergy(), 0);
    EXPECT_EQ(p->getChampionCount(), 0);
    EXPECT_EQ(p->getBestScore(), 0);
    EXPECT_FALSE(p->isTrainMode());
}

TEST_F(PlayerManagerTest, ARegisteredPlayerIsCommittedAtOnceAndLoadsAtTheNextStart) {
    PlayerManager* p = profile();
    p->init();
    // Champion count and best score are set before initNewUser(), which hands out 100 cups, 100
    // coins and 5 lives. Finding 4 and 321 afterwards shows that it leaves these two alone.
    p->setChampion(4);
    p->setBestScore(321);
    p->setUserId(123456789012LL);
    p->setUserName("Ada");
    p->setUserIcon("icon_3.png");
    p->initNewUser();

    EXPECT_EQ(committed("user_cup_count"), "100");
    EXPECT_EQ(committed("user_music_coin_count"), "100");
    EXPECT_EQ(committed("user_life_count"), "5");
    EXPECT_EQ(committed("user_champion_count"), "4");
    EXPECT_EQ(committed("user_best_score"), "321");
    EXPECT_EQ(committed("user_id"), "123456789012");
    EXPECT_EQ(committed("user_name"), "Ada");
    EXPECT_EQ(committed("user_head_icon"), "icon_3.png");

    PlayerManager* again = restart();
    EXPECT_EQ(again->getUserId(), 123456789012LL);
    EXPECT_EQ(again->getUserName(), "Ada");
    EXPECT_EQ(again->getCup(), 100);
    EXPECT_EQ(again->getCoin(), 100);
    EXPECT_EQ(again->getEnergy(), 5);
    EXPECT_EQ(again->getChampionCount(), 4);
    EXPECT_EQ(again->getBestScore(), 321);
    // The head picture lives only for the run that set it.
    EXPECT_EQ(again->getHeadIcon(), "");
}

TEST_F(PlayerManagerTest, AStoredIdThatIsNotOneDecimalNumberLeavesThePlayerUnregistered) {
    const struct {
        const char* text;
        long long id;
    } cases[] = {
        {"", -1},
        {"42", 42},
        {"-7", -7},
        {"9223372036854775807", 9223372036854775807LL},
        {"9223372036854775808", -1},  // does not fit
        {"12ab", -1},
        {"abc", -1},
        {"4 2", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        store()->setStringForKey("user_id", c.text);
        // The flush puts the text into the file before restart() drops the store.
        store()->flush();
        EXPECT_EQ(restart()->getUserId(), c.id);
    }
}

TEST_F(PlayerManagerTest, ChangesAreRecordedAndCommittedAtOnce) {
    PlayerManager* p = profile();
    p->init();
    p->initNewUser();

    p->addCup(3);
    EXPECT_EQ(p->getCup(), 103);
    EXPECT_EQ(p->getAddedCup(), 3);
    EXPECT_EQ(committed("user_cup_count"), "103");
    // The record holds the last change, not a sum: after +3 and -10 it is -10, while the count
    // goes 100, 103, 93.
    p->minusCup(10);
    EXPECT_EQ(p->getAddedCup(), -10);
    EXPECT_EQ(committed("user_cup_count"), "93");

    p->minusLife(1);
    EXPECT_EQ(p->getEnergy(), 4);
    EXPECT_EQ(p->getAddedLife(), -1);
    EXPECT_EQ(committed("user_life_count"), "4");
    p->addLife(2);
    EXPECT_EQ(p->getAddedLife(), 2);

    p->addCoin(20);
    p->setCoin(7);
    EXPECT_EQ(p->getCoin(), 7);
    EXPECT_EQ(p->getAddedCoin(), 20);  // set leaves the record as it was
    EXPECT_EQ(committed("user_music_coin_count"), "7");

    p->addChampionCount();
    EXPECT_EQ(committed("user_champion_count"), "1");
    p->updateBestScore(55);
    EXPECT_EQ(committed("user_best_score"), "55");
    p->updateBestScore(12);  // stored as given: the caller judges what is better
    EXPECT_EQ(p->getBestScore(), 12);
}

TEST_F(PlayerManagerTest, MinusStopsAtZeroAndRecordsOnlyWhatWasTaken) {
    PlayerManager* p = profile();
    p->init();
    p->setCoin(2);
    p->minusCoin(5);
    EXPECT_EQ(p->getCoin(), 0);
    EXPECT_EQ(p->getAddedCoin(), -2);
    EXPECT_EQ(committed("user_music_coin_count"), "0");
    // With nothing left to take the record becomes 0. It neither keeps the earlier -2 nor shows
    // the 1 asked for.
    p->minusCoin(1);
    EXPECT_EQ(p->getAddedCoin(), 0);

    p->setLife(0);
    // The amount is above the signed 32-bit range. Converted to int it would be -294967296, and
    // subtracting that would add lives.
    p->minusLife(4000000000u);
    EXPECT_EQ(p->getEnergy(), 0);

    // Adding never wraps past the largest count.
    p->setCup(2147483000);
    // Only 2147483647 - 2147483000 = 647 cups still fit, and the record shows those, not the
    // amount asked for.
    p->addCup(4000000000u);
    EXPECT_EQ(p->getCup(), 2147483647);
    EXPECT_EQ(p->getAddedCup(), 647);
}
