// The special-row base: the Arcade+ factory, the gap between special rows, no special row during
// a boost, and the plain "Double" row whose two black tiles must both be hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "PlusRowsFixture.h"
#include "core/game/GameBilayer.h"
#include "core/game/GameBomb.h"
#include "core/game/GameChange.h"
#include "core/game/GameMist.h"

using namespace plusrows;

TEST_F(PlusRows, TheHomeScreensCallBuildsEachVariantWithItsSpeeds) {
    // The type is held by reference because std::type_info cannot be copied.
    struct Case {
        int sub;
        const std::type_info& type;
        float start, max;
    };
    const Case cases[] = {{0, typeid(GameBomb), 15.f, 25.f},
                          {3, typeid(GameDouble), 16.5f, 27.5f},
                          {4, typeid(GameBilayer), 16.5f, 27.5f},
                          {5, typeid(GameMist), 15.f, 25.f},
                          {11, typeid(GameChange), 15.f, 25.f}};
    for (const Case& c : cases) {
        // The dimensions are globals that outlive a board, so they are spoiled on purpose: finding
        // 4 columns afterwards proves that starting the board sets them.
        kRows = kCols = 6;  // a board of another mode was shown before
        auto* board = startPlus<GameDouble>(c.sub);
        ASSERT_NE(board, nullptr) << c.sub;
        // GameDouble is the common base asked for above. Through the dereferenced pointer, typeid
        // gives the class actually built.
        EXPECT_EQ(typeid(*board), c.type) << c.sub;
        EXPECT_EQ(kCols, 4);
        EXPECT_EQ(board->getSubMode(), c.sub);
        EXPECT_EQ(board->getArcadeMode(), kGameModeArcadePlus);
        EXPECT_FLOAT_EQ(board->getStartSpeed(), c.start) << c.sub;
        EXPECT_FLOAT_EQ(board->getMaxSpeed(), c.max) << c.sub;
        EXPECT_FLOAT_EQ(board->getAccel(), 0.005f) << c.sub;
        // Each board leaves the scene before the next case starts its own.
        m_pScene->removeChildByTag(kTagBoard);
        frames(1);
    }
}

TEST_F(PlusRows, ASpecialRowComesEveryFiveToFourteenRowsButNeverDuringABoost) {
    auto* board = startPlus<GameDouble>(GameDouble::kSubModeDouble);
    ASSERT_NE(board, nullptr);
    // Both start values lie outside the possible range on the far side, so the first gap read
    // replaces them.
    int least = 100, most = 0;
    for (long seed = 1; seed <= 200; ++seed) {
        // Seeding before the reload makes the drawn gap repeatable. Two hundred seeds are ample to
        // meet both ends of a range of ten values.
        engine::Random::seed(seed);
        board->reload();
        least = std::min(least, board->getSpecialGap());
        most = std::max(most, board->getSpecialGap());
        ASSERT_EQ(board->getRowsSinceSpecial(), 0);
    }
    EXPECT_EQ(least, 5);
    EXPECT_EQ(most, 14);

    // Row by row: the row that brings the count to the gap is special, and the count starts over.
    int specials = 0;
    for (int i = 0; i < 60; ++i) {
        // Gap and count are read before the row is dealt, because a special row starts the count
        // over.
        const int gap = board->getSpecialGap();
        const int since = board->getRowsSinceSpecial();
        board->newRow();
        const bool special = countTagged(topRow(board), kTileBlack) == 2;
        // With a gap of 5 and 4 rows since the last special one, 4 + 1 reaches 5 and this row must
        // be special; with 3 it stays plain.
        ASSERT_EQ(special, since + 1 >= gap) << "row " << i;
        ASSERT_EQ(countTagged(topRow(board), kTileBlack), special ? 2 : 1);
        EXPECT_EQ(board->getRowsSinceSpecial(), special ? 0 : since + 1);
        specials += special ? 1 : 0;
    }
    // Even if every gap were the longest, 14, sixty rows would hold four special ones, at rows 14,
    // 28, 42 and 56.
    EXPECT_GE(specials, 4);

    board->reload();
    board->headStart(100);
    ASSERT_TRUE(board->isBoosting());
    const int since = board->getRowsSinceSpecial();
    // Forty rows are more than twice the longest gap, so a special row would have to show up if
    // the boost did not hold it back.
    for (int i = 0; i < 40; ++i) {
        board->newRow();
        ASSERT_EQ(countTagged(topRow(board), kTileBlack), 1) << "row " << i << " of the boost";
    }
    EXPECT_EQ(board->getRowsSinceSpecial(), since) << "boost rows are not counted";
    // The boost itself plays through to its end without a special row.
    for (int f = 0; f < 3000 && board->isBoosting(); ++f) {
        frames(1);
        // Active tiles lie row after row in groups of four; the bound keeps an incomplete group
        // from being read.
        for (size_t r = 0; r + 4 <= board->getActiveTiles().size(); r += 4) {
            std::vector<engine::Sprite*> row(board->getActiveTiles().begin() + static_cast<long>(r),
                                             board->getActiveTiles().begin() + static_cast<long>(r + 4));
            // A hit black tile changes its tag, so both tags are added up to find a double row
            // that was already played.
            ASSERT_LE(countTagged(row, kTileBlack) + countTagged(row, kTileHit), 1);
        }
    }
    // The loop also stops at its frame limit, so this tells a finished boost from one that ran out
    // of frames.
    EXPECT_FALSE(board->isBoosting());
    EXPECT_FALSE(board->isEnded());
}

TEST_F(PlusRows, BothBlackTilesOfADoubleRowMustBeHitAndAMissedOneEndsTheRound) {
    auto* board = startPlus<GameDouble>(GameDouble::kSubModeDouble);
    ASSERT_NE(board, nullptr);
    board->newSpecial();
    // The row is kept as a list of its tiles, so that later rows can be compared with it.
    const std::vector<engine::Sprite*> twin = topRow(board);
    ASSERT_EQ(countTagged(twin, kTileBlack), 2);
    ASSERT_EQ(countTagged(twin, kTileWhite), 2);
    ASSERT_TRUE(hitNext(board));
    // Play stops with the double row next to be hit and its centre below 45% of the screen height,
    // before either of its tiles is touched.
    ASSERT_TRUE(playUntil(board, 600, [&] {
        engine::Sprite* next = board->getTouchableTile(0);
        return rowOf(board, next) == twin && centreOf(board, next).y < 0.45f * kDesignH;
    }));
    // Three hits on the plain rows below the double one are the base for the counts that follow.
    ASSERT_EQ(board->getTilesHit(), 3);

    engine::Sprite* first = board->getTouchableTile(0);
    ASSERT_EQ(rowOf(board, first), twin);
    ASSERT_TRUE(hitNext(board));
    EXPECT_EQ(board->getTilesHit(), 4);
    engine::Sprite* second = board->getTouchableTile(0);
    ASSERT_NE(second, first);
    EXPECT_EQ(rowOf(board, second), twin) << "the hit row stays until both are hit";
    // A touch on the row above is not taken while the second tile waits.
    engine::Sprite* above = board->getTouchableTile(1);
    ASSERT_NE(above, nullptr);
    tap(centreOf(board, above, 0.f, 0.3f * board->getTileSize().height));
    EXPECT_EQ(above->getTag(), kTileBlack);

    int frame = 0;
    while (m_handOvers.panels.empty() && frame++ < 600) frames(1);
    ASSERT_EQ(m_handOvers.panels.size(), 1u) << "the unhit twin leaves the board";
    EXPECT_EQ(m_handOvers.errors, 1);
    // Three plain hits and the first twin make four. The touch on the row above added nothing.
    EXPECT_EQ(m_handOvers.panels[0].record.tilesHit, 4);
    EXPECT_TRUE(m_handOvers.panels[0].offer);
    EXPECT_EQ(board->getTouchableTile(0), second);
}
