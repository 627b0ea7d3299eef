// Bilayer's covered tile (two hits for one point, the cover on a miss and after a Play On),
// Mist's hidden row and when it shows, and Change's black tile that jumps.
#include <gtest/gtest.h>

#include <algorithm>

#include "PlusRowsFixture.h"
#include "core/game/GameBilayer.h"
#include "core/game/GameChange.h"
#include "core/game/GameMist.h"
#include "engine/scene/SpriteBatchNode.h"

using namespace plusrows;

namespace {

engine::Color3B paleOf(const engine::Color3B& c) {
    return engine::Color3B(static_cast<uint8_t>(0.2f * c.r + 204.f), static_cast<uint8_t>(0.2f * c.g + 204.f),
                           static_cast<uint8_t>(0.2f * c.b + 204.f));
}

}  // namespace

TEST_F(PlusRows, ACoveredTileTakesTwoHitsForOnePoint) {
    auto* board = startPlus<GameBilayer>(GameBilayer::kSubModeBilayer);
    ASSERT_NE(board, nullptr);
    board->newSpecial();
    engine::Sprite* tile = tagged(topRow(board), kTileCovered);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(countTagged(topRow(board), kTileWhite), 3);
    engine::Sprite* cover = board->coverOf(tile);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getUserData(), tile);
    EXPECT_EQ(cover->getParent(), board->getCoverBatch());
    EXPECT_EQ(board->getCoverBatch()->getZOrder(), 1);
    EXPECT_EQ(cover->getPosition(), tile->getPosition());
    EXPECT_NEAR(cover->boundingBox().size.height, tile->boundingBox().size.height, 0.5f) << "it hides the cell";
    const engine::Color3B black = tile->getColor();
    EXPECT_EQ(black, kTileColor[kTileColorBlack]);

    ASSERT_TRUE(hitNext(board));
    ASSERT_TRUE(playUntil(board, 600, [&] {
        return board->getTouchableTile(0) == tile && centreOf(board, tile).y < 0.45f * kDesignH;
    }));
    ASSERT_EQ(board->getTilesHit(), 3);
    ASSERT_TRUE(hitNext(board));
    EXPECT_EQ(board->getTilesHit(), 3) << "the first hit lifts the cover only";
    EXPECT_EQ(board->getScoreText(), "03");
    EXPECT_EQ(tile->getTag(), kTileBlack);
    EXPECT_EQ(tile->getColor(), black);
    EXPECT_FLOAT_EQ(tile->getScaleX(), topRow(board)[0]->getScaleX());
    EXPECT_EQ(tile->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(board->coverOf(tile), nullptr);
    EXPECT_FALSE(cover->isVisible());
    EXPECT_EQ(board->getUsedCoverCount(), 0u);
    EXPECT_EQ(tile->getUserObject(), nullptr) << "its tap went back to the pool";
    ASSERT_EQ(board->getTouchableTile(0), tile);
    ASSERT_TRUE(hitNext(board));
    EXPECT_EQ(board->getTilesHit(), 4);
    EXPECT_EQ(tile->getTag(), kTileHit);
}

TEST_F(PlusRows, AMissedCoveredTileBlinksItsCoverAndAPlayOnUncoversIt) {
    auto* board = startPlus<GameBilayer>(GameBilayer::kSubModeBilayer);
    ASSERT_NE(board, nullptr);
    board->newSpecial();
    engine::Sprite* tile = tagged(topRow(board), kTileCovered);
    engine::Sprite* cover = board->coverOf(tile);
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(hitNext(board));
    ASSERT_TRUE(playUntil(board, 600, [&] { return board->getTouchableTile(0) == tile; }));
    int frame = 0;
    while (m_handOvers.errors == 0 && frame++ < 600) frames(1);
    ASSERT_EQ(m_handOvers.errors, 1) << "missed";
    EXPECT_EQ(tile->getNumberOfRunningActions(), 0u) << "the tile's own flash stops";
    EXPECT_EQ(tile->getColor(), kTileColor[kTileColorBlack]);
    // Six toggles, one every 0.1 s: hidden, shown, ... shown at the end.
    frames(7);
    EXPECT_FALSE(cover->isVisible());
    frames(6);
    EXPECT_TRUE(cover->isVisible());
    frames(30);
    EXPECT_TRUE(cover->isVisible());
    EXPECT_EQ(cover->getNumberOfRunningActions(), 0u);
    ASSERT_EQ(m_handOvers.panels.size(), 1u);
    EXPECT_TRUE(m_handOvers.panels[0].offer);

    // Play On: the first tile to hit is uncovered, so one hit goes on with the game.
    board->save(static_cast<engine::Node*>(nullptr));
    EXPECT_EQ(tile->getTag(), kTileBlack);
    EXPECT_EQ(board->coverOf(tile), nullptr);
    EXPECT_FALSE(cover->isVisible());
    ASSERT_TRUE(hitNext(board));
    EXPECT_EQ(board->getTilesHit(), 4);
    EXPECT_TRUE(board->isStarted());

    // The tile under the Play On panel loses its cover the same way.
    board->newSpecial();
    engine::Sprite* next = tagged(topRow(board), kTileCovered);
    ASSERT_NE(next, nullptr);
    board->save(next);
    EXPECT_EQ(next->getTag(), kTileBlack);
    EXPECT_EQ(board->coverOf(next), nullptr);
    EXPECT_EQ(board->getUsedCoverCount(), 0u);
}

TEST_F(PlusRows, AMistRowShowsItsBlackTileAtTheHitJustBeforeItsTurn) {
    auto* board = startPlus<GameMist>(GameMist::kSubModeMist);
    ASSERT_NE(board, nullptr);
    board->newSpecial();
    const std::vector<engine::Sprite*> mist = topRow(board);
    const engine::Color3B pale = GameMist::mistOf(kTileColor[kTileColorBlack]);
    EXPECT_EQ(pale, engine::Color3B(143, 143, 143));
    for (engine::Sprite* tile : mist) {
        EXPECT_EQ(tile->getTag(), kTileMist);
        EXPECT_EQ(tile->getColor(), pale);
        EXPECT_FALSE(board->isTouchable(tile));
    }
    ASSERT_TRUE(hitNext(board));
    ASSERT_TRUE(hitNext(board));
    EXPECT_EQ(countTagged(mist, kTileMist), 4) << "two rows still lie below it";
    ASSERT_TRUE(hitNext(board));
    ASSERT_EQ(countTagged(mist, kTileBlack), 1);
    EXPECT_EQ(countTagged(mist, kTileWhite), 3);
    engine::Sprite* black = tagged(mist, kTileBlack);
    EXPECT_EQ(black->getColor(), board->getMistColor());
    EXPECT_EQ(board->getTouchableTile(0), black);
    frames(25);
    for (engine::Sprite* tile : mist) {
        if (tile != black) {
            EXPECT_EQ(tile->getColor(), board->getTileColor(kTileWhite));
        }
    }
    ASSERT_TRUE(hitNext(board));
    EXPECT_EQ(board->getTilesHit(), 4);
}

TEST_F(PlusRows, AMistRowDealtAfterAQuickPlayerHitTheRowBelowShowsAtOnceAndIsPlayed) {
    auto* board = startPlus<GameMist>(GameMist::kSubModeMist);
    ASSERT_NE(board, nullptr);
    // Every row on the board is hit before the next one is dealt; the mist row then comes next.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(hitNext(board));
    board->newSpecial();
    const std::vector<engine::Sprite*> mist = topRow(board);
    ASSERT_EQ(countTagged(mist, kTileBlack), 1) << "nothing is left to hit below it";
    EXPECT_EQ(countTagged(mist, kTileWhite), 3);
    engine::Sprite* black = tagged(mist, kTileBlack);
    EXPECT_EQ(black->getColor(), board->getMistColor());
    EXPECT_EQ(board->getTouchableTile(0), black);
    const float y = mist[0]->getPositionY();
    bool played = false;
    ASSERT_TRUE(playUntil(board, 900, [&] {
        played = played || black->getTag() == kTileHit;
        return passedOut(board, y);
    }));
    EXPECT_TRUE(played);
    EXPECT_EQ(m_handOvers.errors, 0);
}

// The scrolling board deals its own rows while a quick player hits every black tile as soon as
// it is there: each mist row shows its black tile before the player can reach it, whether the
// hit under it came before or after it was dealt.
TEST_F(PlusRows, EveryMistRowIsShownBeforeThePlayerReachesItWhateverTheOrderOfDealingAndHitting) {
    auto* board = startPlus<GameMist>(GameMist::kSubModeMist);
    ASSERT_NE(board, nullptr);
    const size_t cols = static_cast<size_t>(kCols);
    const engine::Color3B white = board->getTileColor(kTileWhite);
    // Rows seen shown out of mist: their white tiles are still tinting from the mist colour.
    std::vector<engine::Sprite*> shown;
    int revealed = 0;
    for (int f = 0; f < 1500 && !board->isEnded(); ++f) {
        // Half the time the player keeps ahead of the deal, half the time a row behind it.
        if (f % 200 < 100 || board->getTouchableTile(1) != nullptr) hitNext(board);
        frames(1);
        const auto& tiles = board->getActiveTiles();
        std::vector<engine::Sprite*> now;
        bool below = false;     // a tile still to hit under the row
        for (size_t r = 0; r + cols <= tiles.size(); r += cols) {
            ASSERT_TRUE(tiles[r]->getTag() != kTileMist || below)
                << "frame " << f << ": a mist row with nothing left to hit under it";
            int fading = 0;
            for (size_t i = r; i < r + cols; ++i) {
                below = below || board->isTouchable(tiles[i]);
                fading += tiles[i]->getTag() == kTileWhite && tiles[i]->getColor() != white ? 1 : 0;
            }
            if (fading == kCols - 1) now.push_back(tiles[r]);
        }
        for (engine::Sprite* row : now) revealed += std::count(shown.begin(), shown.end(), row) ? 0 : 1;
        shown = now;
    }
    EXPECT_FALSE(board->isEnded()) << "no miss";
    EXPECT_GE(revealed, 4);
}

TEST_F(PlusRows, TheChangeTileJumpsWhenTheRowBelowIsHit) {
    auto* board = startPlus<GameChange>(GameChange::kSubModeChange);
    ASSERT_NE(board, nullptr);
    board->newSpecial();
    const std::vector<engine::Sprite*> row = topRow(board);
    ASSERT_EQ(countTagged(row, kTileMoving), 1);
    ASSERT_EQ(countTagged(row, kTileWhite), 3);
    engine::Sprite* was = tagged(row, kTileMoving);
    EXPECT_EQ(was->getColor(), board->getMistColor());
    EXPECT_TRUE(board->isTouchable(was));

    ASSERT_TRUE(hitNext(board));
    ASSERT_TRUE(hitNext(board));
    EXPECT_EQ(tagged(row, kTileMoving), was) << "only the row just below moves it";
    ASSERT_TRUE(hitNext(board));
    engine::Sprite* now = tagged(row, kTileMoving);
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, was);
    EXPECT_EQ(countTagged(row, kTileMoving), 1);
    EXPECT_EQ(was->getTag(), kTileWhite);
    frames(4);
    EXPECT_EQ(now->getColor(), board->getMistColor());
    EXPECT_EQ(was->getColor(), board->getTileColor(kTileWhite));

    // A normal row and two Change rows above it. Hit while its new tile is still tinting towards
    // black, that tile is taken as the black tile it is becoming; and a Change tile's own hit
    // moves nothing above it.
    do {
        board->newRow();
    } while (countTagged(topRow(board), kTileBlack) != 1);
    engine::Sprite* below = tagged(topRow(board), kTileBlack);
    board->newSpecial();
    const std::vector<engine::Sprite*> above = topRow(board);
    board->newSpecial();
    const std::vector<engine::Sprite*> top = topRow(board);
    engine::Sprite* first = tagged(above, kTileMoving);
    engine::Sprite* still = tagged(top, kTileMoving);
    const int score = board->getTilesHit();
    board->touch(below);
    engine::Sprite* moved = tagged(above, kTileMoving);
    ASSERT_NE(moved, first);
    EXPECT_EQ(tagged(top, kTileMoving), still);
    board->touch(moved);
    EXPECT_EQ(moved->getColor(), paleOf(board->getMistColor()));
    EXPECT_EQ(board->getTilesHit(), score + 2);
    EXPECT_EQ(tagged(top, kTileMoving), still);
}
