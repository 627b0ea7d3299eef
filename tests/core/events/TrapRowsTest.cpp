// The dress and bomb-picture boards: pictures on every black tile, the dress cover growing more
// opaque row by row, traps that end the game only below the next black tile and never as a miss.
#include <gtest/gtest.h>

#include "EventsFixture.h"
#include "core/game/events/GameBlackBlue.h"
#include "core/game/events/GameSchema.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteBatchNode.h"

using namespace eventstest;

namespace {

engine::Sprite* topTile(GameLayer* board, int tag) {
    const auto& tiles = board->getActiveTiles();
    for (size_t i = tiles.size() - static_cast<size_t>(kCols); i < tiles.size(); ++i) {
        if (tiles[i]->getTag() == tag) return tiles[i];
    }
    return nullptr;
}

}  // namespace

TEST_F(EventBoards, TheDressCoverGrowsByTwoARowUpTo200) {
    auto* board = dynamic_cast<GameBlackBlue*>(startEvent(kGameModeArcadePlus, 2));
    ASSERT_NE(board, nullptr);
    // The start rows carry pictures without covers.
    for (engine::Sprite* tile : board->getActiveTiles()) {
        if (tile->getTag() != kTileBlack) continue;
        engine::Sprite* picture = board->pictureOf(tile);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getTag(), GameTrapRows::kPictureTag);
        EXPECT_EQ(board->coverOf(picture), nullptr);
    }
    const struct {
        int row;
        int opacity;
    } expected[] = {{1, 2}, {50, 100}, {100, 200}, {101, 200}};
    int row = 0;
    for (const auto& e : expected) {
        while (row < e.row) {
            board->GameLayer::newRow();     // a normal row, whatever the gap says
            ++row;
            // Keep the pools small: the rows below go as they would scroll out.
            while (board->getActiveTiles().size() > 8u * kCols) board->recycleTile(board->getActiveTiles().front());
        }
        engine::Sprite* black = topTile(board, kTileBlack);
        ASSERT_NE(black, nullptr);
        engine::Sprite* cover = board->coverOf(board->pictureOf(black));
        ASSERT_NE(cover, nullptr) << e.row;
        EXPECT_EQ(cover->getTag(), GameTrapRows::kTileTrap);
        EXPECT_EQ(cover->getOpacity(), e.opacity) << "row " << e.row;
    }
    // Traps are always fully covered, and do not move the count on.
    board->newSpecial();
    engine::Sprite* trap = topTile(board, GameTrapRows::kTileTrap);
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(board->coverOf(trap)->getOpacity(), 255);
    EXPECT_EQ(board->getBombOpacity(), 200);
    EXPECT_EQ(board->getBombBatch()->getTexture()->getSourceFile().find("WhiteGold.png") != std::string::npos, true);
}

TEST_F(EventBoards, TheBombPictureBoardNeverShowsTheCoverOnBlackTiles) {
    auto* board = dynamic_cast<GameSchema*>(startEvent(kGameModeSchema));
    ASSERT_NE(board, nullptr);
    for (int i = 0; i < 5; ++i) board->GameLayer::newRow();
    engine::Sprite* black = topTile(board, kTileBlack);
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(board->coverOf(board->pictureOf(black))->getOpacity(), 0);
}

TEST_F(EventBoards, ATrapBelowTheNextBlackTileEndsTheGameOneAboveDoesNothing) {
    for (bool below : {true, false}) {
        SCOPED_TRACE(below ? "below" : "above");
        m_handOvers = HandOvers();
        auto* board = dynamic_cast<GameSchema*>(startEvent(kGameModeSchema));
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(hitNext(board));
        frames(2);
        // Deal a trap above the rows on the board, then play until it is (below) or is not yet
        // (above) under the next black tile.
        board->newSpecial();
        engine::Sprite* trap = topTile(board, GameTrapRows::kTileTrap);
        ASSERT_NE(trap, nullptr);
        const float trapY = trap->getPositionY();
        ASSERT_TRUE(playUntil(board, 2000, [&] {
            engine::Sprite* next = board->getTouchableTile(0);
            const bool passed = next && next->getPositionY() > trapY;
            return below ? passed && centreOf(board, trap).y < 0.8f * kDesignH && centreOf(board, trap).y > 0.1f * kDesignH : centreOf(board, trap).y < 0.9f * kDesignH;
        }));
        if (!below) ASSERT_LT(board->getTouchableTile(0)->getPositionY(), trapY);
        const int errors = m_handOvers.errors;
        tap(centreOf(board, trap));
        frames(1);
        if (below) {
            EXPECT_EQ(m_handOvers.errors, errors + 1);
            EXPECT_EQ(trap->getColor(), kTileColor[kTileColorError]);
            EXPECT_GT(board->coverOf(trap)->getNumberOfRunningActions(), 0u) << "the cover blinks";
            frames(60);
            ASSERT_EQ(m_handOvers.panels.size(), 1u);
            EXPECT_EQ(m_handOvers.panels[0].record.color, kTileColor[kTileColorError]);
        } else {
            EXPECT_EQ(m_handOvers.errors, errors);
            EXPECT_FALSE(board->isEnded());
            EXPECT_TRUE(m_handOvers.panels.empty());
        }
        removeBoard();
    }
}

TEST_F(EventBoards, ATrapLeavingTheBoardIsNoMiss) {
    auto* board = dynamic_cast<GameBlackBlue*>(startEvent(kGameModeDress));
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(hitNext(board));
    board->newSpecial();
    const float trapY = topTile(board, GameTrapRows::kTileTrap)->getPositionY();
    // Play on until the trap row has passed out below the board.
    ASSERT_TRUE(playUntil(board, 3000, [&] {
        return board->getScrollNode()->getPositionY() + trapY + 2.5f * board->getTileSize().height < -1.f;
    }));
    EXPECT_FALSE(board->isEnded());
    EXPECT_TRUE(m_handOvers.panels.empty() && m_handOvers.results.empty());
    EXPECT_LE(board->getUsedBombCount(), 30u) << "covers go home with their tiles";
}
