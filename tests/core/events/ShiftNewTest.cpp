// The sliding-picture board: the picture's glide on a fixed step, the hidden black tile brought
// under it at the touch, the white band's end stopping the sliding, and the host lists.
#include <gtest/gtest.h>

#include <cmath>

#include "EventsFixture.h"
#include "core/game/events/GameShiftNew.h"
#include "engine/base/Random.h"

using namespace eventstest;

namespace {

engine::Sprite* slidingTile(GameShiftNew* board) {
    for (engine::Sprite* tile : board->getActiveTiles()) {
        engine::Sprite* picture = board->pictureOf(tile);
        if (tile->getTag() == kTileBlack && picture && picture->getTag() == GameShiftNew::kSlidingPicture) return tile;
    }
    return nullptr;
}

}  // namespace

TEST_F(EventBoards, TheSlidingPictureGlidesToAnEdgeThenBetweenTheEdgesForEver) {
    auto* board = dynamic_cast<GameShiftNew*>(startEvent(kGameModeShift));
    ASSERT_NE(board, nullptr);
    board->newSpecial();
    engine::Sprite* tile = slidingTile(board);
    ASSERT_NE(tile, nullptr);
    engine::Sprite* picture = board->pictureOf(tile);
    const float w = board->getTileSize().width;
    const float width = board->getContentSize().width;
    EXPECT_FALSE(tile->isVisible()) << "the black tile hides under its picture";
    EXPECT_EQ(tile->getZOrder(), 1);
    EXPECT_FLOAT_EQ(picture->getPositionX(), width / 2.f);
    // The row is one white band: one tile stretched over it, the others of no width.
    int bands = 0;
    for (engine::Sprite* t : board->getActiveTiles()) {
        if (t->getPositionY() != tile->getPositionY() || t == tile) continue;
        bands += t->getScaleX() > 1.f ? 1 : 0;
        if (t->getScaleX() <= 1.f) EXPECT_EQ(t->getScaleX(), 0.f);
    }
    EXPECT_EQ(bands, 1);
    // An action moves from the second frame after it is run (the first steps it by nothing).
    frames(19);     // 0.3 s: at an edge cell's centre, 1.5 cells away
    const float edge = picture->getPositionX();
    EXPECT_NEAR(std::fabs(edge - width / 2.f), 1.5f * w, 0.5f);
    frames(36);     // 0.6 s: three cells on, at the other edge
    EXPECT_NEAR(std::fabs(picture->getPositionX() - edge), 3.f * w, 0.5f);
    frames(36);     // and back
    EXPECT_NEAR(picture->getPositionX(), edge, 0.5f);
    frames(72);     // for ever
    EXPECT_NEAR(picture->getPositionX(), edge, 0.5f);
}

TEST_F(EventBoards, ATouchOnTheSlidingPictureHitsAndOneOnTheBandEndsTheGame) {
    for (bool onPicture : {true, false}) {
        SCOPED_TRACE(onPicture ? "on the picture" : "on the band");
        m_handOvers = HandOvers();
        auto* board = dynamic_cast<GameShiftNew*>(startEvent(kGameModeShift));
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(playUntil(board, 3000, [&] {
            engine::Sprite* next = board->getTouchableTile(0);
            return next && next == slidingTile(board) && centreOf(board, next).y < 0.45f * kDesignH;
        }));
        engine::Sprite* tile = slidingTile(board);
        engine::Sprite* picture = board->pictureOf(tile);
        frames(7);      // mid-glide
        const engine::Point at = board->getTilesNode()->convertToWorldSpace(picture->getPosition());
        const int hits = board->getTilesHit();
        // The band cell farthest from the picture.
        const engine::Point band(at.x < kDesignW / 2.f ? kDesignW - 40.f : 40.f, at.y);
        tap(onPicture ? at : band);
        if (onPicture) {
            EXPECT_EQ(board->getTilesHit(), hits + 1);
            EXPECT_TRUE(tile->isVisible()) << "the hit tile shows where the picture was";
            EXPECT_FALSE(picture->isVisible());
            EXPECT_EQ(tile->getPositionX(), picture->getPositionX());
            EXPECT_FALSE(board->isEnded());
        } else {
            frames(60);
            ASSERT_EQ(m_handOvers.panels.size(), 1u);
            EXPECT_EQ(m_handOvers.panels[0].record.color, kTileColor[kTileColorError]);
            EXPECT_EQ(picture->getNumberOfRunningActions(), 0u) << "the sliding stops";
            EXPECT_TRUE(tile->isVisible());
            EXPECT_FALSE(picture->isVisible());
        }
        removeBoard();
    }
}

TEST_F(EventBoards, TheHostListsGiveARandomPieceAndAnEmptyOneThePeach) {
    const long seed = 5;
    engine::Random::seed(seed);
    const long before = engine::Random::next();
    engine::Random::seed(seed);
    EXPECT_EQ(GameShiftNew::pickPicture(""), "peach.png");
    EXPECT_EQ(engine::Random::next(), before) << "no number is drawn for an empty list";
    EXPECT_EQ(GameShiftNew::pickPicture(";"), "peach.png");
    int first = 0;
    for (int i = 0; i < 200; ++i) first += GameShiftNew::pickPicture("a.png;b.png") == "a.png" ? 1 : 0;
    EXPECT_GT(first, 70);
    EXPECT_LT(first, 130);
}
