// Classic rounds played by scripts of taps: the time handed to the result screen, the finish area,
// one result per game, and one pinned hash of a whole round.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "BoardFixture.h"
#include "core/game/GameClassic.h"
#include "core/game/GameDelegate.h"

using namespace boardtest;

namespace {

// What the result screen does with a finished Classic round (it owns these records): a faster
// time is the best and the daily best; otherwise a faster time than today's is the daily best.
void storeClassicTime(const GameOverDef& r) {
    if (r.score == 0) return;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const std::string best = GameDelegate::getInstance()->getKeyBest(0, r.subMode);
    const std::string daily = GameDelegate::getInstance()->getKeyDailyBest(0, r.subMode);
    const float t = r.score * 0.001f;
    const float b = store->getFloatForKey(best, 1000000.f);
    if (t < b || b <= 0.f) {
        store->setFloatForKey(best, t);
        store->setFloatForKey(daily, t);
    } else {
        const float d = store->getFloatForKey(daily, 0.f);
        if ((d == 0.f && t != 0.f) || t < d) store->setFloatForKey(daily, t);
    }
}

}  // namespace

class ClassicRound : public BoardFixture {
protected:
    GameClassic* startClassic(int sub) { return dynamic_cast<GameClassic*>(startBoard(0, sub)); }

    // Hits every black tile, one every `gap` frames, then lets the last move and the result run.
    void play(GameClassic* board, int gap) {
        while (hitNext(board)) frames(gap);
        frames(30);
    }
};

TEST_F(ClassicRound, TwentyFiveTilesHandTheirTimeToTheResultAndASlowerRoundKeepsTheBest) {
    m_resultScreen = storeClassicTime;
    GameClassic* board = startClassic(0);
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("new_red_dot_show_3", true));
    EXPECT_EQ(board->getScoreText(), "0.000\"");
    frames(30);
    EXPECT_EQ(board->getTime(), 0.f) << "the clock waits for the first hit";
    const size_t pooledTiles = board->getFreeTileCount() + board->getActiveTiles().size();

    play(board, 6);
    EXPECT_EQ(board->getTilesHit(), 25);
    EXPECT_EQ(board->getRowIndex(), 25) << "no row is dealt past the target";
    ASSERT_EQ(m_handOvers.results.size(), 1u);
    EXPECT_EQ(m_handOvers.entries[0], ResultEntry::ClassicFinished);
    EXPECT_TRUE(m_handOvers.panels.empty());
    const GameOverDef first = m_handOvers.results[0];
    EXPECT_EQ(first.mode, 0);
    EXPECT_EQ(first.subMode, 0);
    EXPECT_EQ(first.tilesHit, 25);
    EXPECT_GT(first.score, 2400) << "24 gaps of 0.1 s and the last move";
    EXPECT_LT(first.score, 2700);
    EXPECT_EQ(first.score, board->getTimeMillis());
    EXPECT_EQ(board->getScoreText(), GameLayer::timeToCStr(first.score / 1000.f)) << "label and record agree";
    EXPECT_EQ(childrenTagged(kTagGameOver), 1u);
    EXPECT_TRUE(board->isEnded());
    EXPECT_FALSE(board->getScoreLabel()->isVisible());
    EXPECT_TRUE(reports().empty()) << "the result screen reports a finished round";

    engine::Sprite* finish = board->getFinish();
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(board->getTilesNode()->getChildByTag(kTagClassicFinish), finish);
    EXPECT_TRUE(finish->isVisible());
    EXPECT_EQ(finish->getColor(), kTileColor[kTileColorGreen]);
    EXPECT_NEAR(board->getTilesNode()->convertToWorldSpace(finish->getPosition()).y, 0.f, 0.01f)
        << "the finish area's bottom edge on the board's bottom";
    EXPECT_FALSE(board->getProgressBar()->isVisible());

    engine::UserDefault* store = engine::UserDefault::getInstance();
    EXPECT_FLOAT_EQ(store->getFloatForKey("best_classic_15", -1.f), first.score * 0.001f);
    EXPECT_FLOAT_EQ(store->getFloatForKey("new_daily_best_classic_15", -1.f), first.score * 0.001f);
    const size_t pooledActions = board->getFreeTapActionCount();
    EXPECT_GT(pooledActions, 0u);

    // "Again": the same board, its pools reused.
    board->reload();
    frames(5);
    EXPECT_EQ(childrenTagged(kTagGameOver), 0u) << "the old result leaves";
    EXPECT_EQ(board->getTilesNode()->getChildByTag(kTagClassicFinish), nullptr);
    EXPECT_TRUE(board->getProgressBar()->isVisible());
    play(board, 9);
    ASSERT_EQ(m_handOvers.results.size(), 2u);
    const GameOverDef second = m_handOvers.results[1];
    EXPECT_GT(second.score, first.score);
    EXPECT_FLOAT_EQ(store->getFloatForKey("best_classic_15", -1.f), first.score * 0.001f) << "the best is kept";
    EXPECT_FLOAT_EQ(store->getFloatForKey("new_daily_best_classic_15", -1.f), first.score * 0.001f);
    EXPECT_EQ(board->getFreeTileCount() + board->getActiveTiles().size(), pooledTiles);
    EXPECT_EQ(board->getFreeTapActionCount(), pooledActions) << "tap actions are reused, not remade";
}

TEST_F(ClassicRound, ATouchDuringTheLastMoveMakesOneResult) {
    GameClassic* board = startClassic(0);
    ASSERT_NE(board, nullptr);
    for (int i = 0; i < 24; ++i) {
        ASSERT_TRUE(hitNext(board));
        frames(5);
    }
    ASSERT_TRUE(hitNext(board));
    frames(2);
    EXPECT_EQ(board->getTouchableTile(0), nullptr);
    for (int i = 0; i < 3; ++i) {
        tap(engine::Point(100.f, 300.f));   // nothing left to hit: the round completes
        frames(1);
    }
    frames(30);
    board->complete();      // a late call, as the end of the last move makes it
    EXPECT_EQ(m_handOvers.results.size(), 1u);
    EXPECT_EQ(childrenTagged(kTagGameOver), 1u);
    EXPECT_NEAR(board->getTilesNode()->convertToWorldSpace(board->getFinish()->getPosition()).y, 0.f, 0.01f);
}

TEST_F(ClassicRound, PlusNeverDealsOneColumnTwiceInARowAndChangeMovesTheUpperBlackTiles) {
    GameClassic* plus = startClassic(3);
    ASSERT_NE(plus, nullptr);
    for (int i = 0; i < 49; ++i) {
        const std::vector<engine::Sprite*>& tiles = plus->getActiveTiles();
        int last = -1;
        for (size_t r = 0; r + 4 <= tiles.size(); r += 4) {
            for (size_t k = 0; k < 4; ++k) {
                if (tiles[r + k]->getTag() != kTileBlack) continue;
                EXPECT_NE(static_cast<int>(k), last) << "hit " << i;
                last = static_cast<int>(k);
            }
        }
        ASSERT_TRUE(hitNext(plus));
        frames(12);
    }
    m_pScene->removeChildByTag(kTagBoard);
    frames(1);

    GameClassic* change = startClassic(2);
    ASSERT_NE(change, nullptr);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(hitNext(change));
        frames(12);
        const std::vector<engine::Sprite*>& tiles = change->getActiveTiles();
        for (size_t r = 0; r + 4 <= tiles.size(); r += 4) {
            int blacks = 0;
            for (size_t k = 0; k < 4; ++k) blacks += tiles[r + k]->getTag() == kTileBlack ? 1 : 0;
            EXPECT_LE(blacks, 1) << "one black tile per row";
        }
    }
    EXPECT_EQ(change->getTilesHit(), 10);
}

// One scripted round pinned by a hash of every frame's tile tags, score text and clock. A change
// in the deal, the hit test, the move, the finish or the clock changes it. To regenerate after an
// intended change: run `core_board_tests --gtest_filter=ClassicRound.GoldenRun` and copy the hash
// it prints on failure into kGoldenHash.
TEST_F(ClassicRound, GoldenRun) {
    constexpr uint64_t kGoldenHash = 0xD35713EA04C453DAULL;
    GameClassic* board = startClassic(0);
    ASSERT_NE(board, nullptr);
    RunHash run;
    const uint64_t& hash = run.value;
    auto mix = [&run](const void* data, size_t n) { run.mix(data, n); };
    auto snapshot = [&] {
        for (engine::Sprite* tile : board->getActiveTiles()) {
            const int32_t tag = tile->getTag();
            mix(&tag, sizeof tag);
        }
        const std::string text = board->getScoreText();
        mix(text.data(), text.size());
        const int32_t millis = board->getTimeMillis();
        mix(&millis, sizeof millis);
    };
    const int gaps[] = {4, 7, 5, 9, 3, 6};
    int hits = 0;
    for (int frame = 0; frame < 400; ++frame) {
        if (frame == 40) tap(engine::Point(320.f, 1130.f));    // above the hit row: ignored
        if (frame >= 20 && hits < 25 && frame % gaps[hits % 6] == 0 && hitNext(board)) ++hits;
        frames(1);
        snapshot();
    }
    EXPECT_EQ(hits, 25);
    ASSERT_EQ(m_handOvers.results.size(), 1u);
    const uint64_t expected = kGoldenHash;
    char printed[32];
    std::snprintf(printed, sizeof printed, "0x%016llXULL", static_cast<unsigned long long>(hash));
    EXPECT_EQ(hash, expected) << "golden hash now " << printed << " (time " << m_handOvers.results[0].score << " ms)";
}
