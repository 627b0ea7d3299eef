// Arcade+ boards whose special rows move things: the board that turns, the board that shakes, the
// row whose black tile slides, and the faster board without repeated columns, played on the real
// board with scripted taps, drawn on the headless surface, and one pinned run of the family.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "core/game/GameArcadePro.h"
#include "core/game/GameRotate.h"
#include "core/game/GameShake.h"
#include "core/game/GameShift.h"
#include "engine/actions/CompositeActions.h"
#include "engine/render/Renderer.h"
#include "engine/text/LabelTTF.h"

using namespace boardtest;
using engine::Node;
using engine::Point;
using engine::Sprite;

namespace {

constexpr int kSubRotate = 7;
constexpr int kSubShake = 8;
constexpr int kSubShift = 10;

// The black tile of a row that slides: raised above its row.
Sprite* slidingTile(GameLayer* board, bool onScreenOnly = false) {
    for (Sprite* tile : board->getActiveTiles()) {
        // A black tile at height 0 belongs to a normal row; sliding ones stand at 1. The first
        // match in the list's order is returned.
        if (tile->getTag() != kTileBlack || tile->getZOrder() < 1) continue;
        if (onScreenOnly) {
            // Measured in the board's own space. The centre must be at least half a tile below the
            // top edge, so that the whole tile is in view: with a height of 284, no higher than
            // 142 under the top.
            const float y = static_cast<GameArcade*>(board)->convert(tile->getPosition()).y;
            if (y > kDesignH - 0.5f * board->getTileSize().height) continue;
        }
        return tile;
    }
    return nullptr;
}

// Takes the first text label directly under the scroll node, and gives null when there is none.
engine::LabelTTF* startLabelOf(GameLayer* board) {
    for (Node* child : board->getScrollNode()->getChildren()) {
        if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) return label;
    }
    return nullptr;
}

// Copies the positions out, so that two moments can be compared after the tiles themselves have
// moved on.
std::vector<float> xsOf(const std::vector<Sprite*>& tiles) {
    std::vector<float> xs;
    for (Sprite* t : tiles) xs.push_back(t->getPositionX());
    return xs;
}

}  // namespace

class PlusMotion : public BoardFixture {
protected:
    template <class T>
    T* startPlus(int sub) {
        // Null both when no board was started and when it is of another class than the one asked
        // for.
        return dynamic_cast<T*>(startBoard(kGameModeArcadePlus, sub));
    }

    // Taps the lowest black tile where it is on screen once it has come down into the lower part
    // of the board, measured in the board's own space so that a turned board plays the same.
    static bool hitWhenDue(GameArcade* board, const Sprite* spare = nullptr) {
        // The spare tile is one that the test wants to be missed. While it is the lowest, nothing
        // is tapped, even if other tiles are in reach above it.
        Sprite* tile = board->getTouchableTile(0);
        if (!tile || tile == spare) return false;
        const float y = board->convert(tile->getPosition()).y;
        // A tile above 45 % of the height is not due yet. One whose centre is under the bottom
        // edge is too late, and it is left to become a miss.
        if (y > 0.45f * kDesignH || y < 0.f) return false;
        tap(centreOf(board, tile));
        return true;
    }

    // Plays on until `done` holds (checked before every frame); false when the round ended first
    // or the frames ran out.
    bool playUntil(GameArcade* board, const std::function<bool()>& done, int maxFrames) {
        // The order within a pass matters: the condition comes first, then the end of the round,
        // then the tap, then the frame that moves the board. A condition may also record things,
        // as it is called before each frame, and it gets one last look after the final frame.
        for (int f = 0; f < maxFrames; ++f) {
            if (done()) return true;
            if (!m_handOvers.panels.empty()) return false;
            hitWhenDue(board);
            frames(1);
        }
        return done();
    }

    // Rows dealt after the blank row, read from where the top row lies: one row height apart.
    static long rowsOnTheBoard(GameLayer* board) {
        // The top row's centre lies half a height above its lower edge, so y / h - 0.5 is its row
        // number. With a height of 284, a y of 2982 is 10.5 rows, which gives 10. Rounding takes
        // up small float errors.
        const float h = board->getTileSize().height;
        return std::lround(board->getActiveTiles().back()->getPositionY() / h - 0.5f);
    }

    // isEnded() also holds while a turn or shake refuses touches, so this measures how long the
    // board is held. The limit keeps a board that never frees itself from hanging the test; the
    // result is then the limit.
    static int framesUntilFree(GameLayer* board, int limit = 200) {
        int n = 0;
        while (board->isEnded() && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(PlusMotion, TheFactoryBuildsEachVariantWithItsSpeedsAndGaps) {
    struct Case {
        int sub;
        int gapMin, gapMax;
        std::function<bool(GameLayer*)> isKind;
    };
    // The upper bound of a gap is not reached: 15 to 30 means 15 to 29 rows.
    const Case cases[] = {
        {kSubRotate, 15, 30, [](GameLayer* b) { return dynamic_cast<GameRotate*>(b) && !dynamic_cast<GameShake*>(b); }},
        {kSubShake, 15, 30, [](GameLayer* b) { return dynamic_cast<GameShake*>(b) != nullptr; }},
        {kSubShift, 5, 15, [](GameLayer* b) { return dynamic_cast<GameShift*>(b) != nullptr; }},
    };
    for (const Case& c : cases) {
        // GameDouble is a base that the three variants share, so one call can start each of them,
        // and the case's own check tells them apart.
        auto* board = startPlus<GameDouble>(c.sub);
        ASSERT_NE(board, nullptr) << c.sub;
        EXPECT_TRUE(c.isKind(board)) << c.sub;
        EXPECT_EQ(board->getSubMode(), c.sub);
        EXPECT_EQ(kCols, 4);
        EXPECT_GE(board->getTileSize().height, 284.f);
        EXPECT_FLOAT_EQ(board->getStartSpeed(), 15.f);
        EXPECT_FLOAT_EQ(board->getMaxSpeed(), 25.f);
        EXPECT_FLOAT_EQ(board->getAccel(), 0.005f);
        EXPECT_EQ(board->getGapMin(), c.gapMin);
        EXPECT_EQ(board->getGapMax(), c.gapMax);
        EXPECT_GE(board->getSpecialGap(), c.gapMin);
        EXPECT_LT(board->getSpecialGap(), c.gapMax);
        // The board goes before the next one is started under the same tag, as a lookup by tag
        // could otherwise find the old one.
        m_pScene->removeChildByTag(kTagBoard);
        frames(1);
    }
}

TEST_F(PlusMotion, RotatoryTurnsHalfAroundWhileTouchesWaitAndCountsEachRowOnce) {
    auto* board = startPlus<GameRotate>(kSubRotate);
    ASSERT_NE(board, nullptr);
    Node* node = board->getBoardNode();
    // The first hit sets the round going; until then the rows don't scroll.
    ASSERT_TRUE(hitNext(board));
    bool agree = true;
    // Besides answering whether the board node runs an action, this compares the row count with
    // the rows lying on the board. As playUntil calls it before each frame, one wrong count on the
    // way is remembered in agree.
    auto turning = [&] {
        agree = agree && board->getRowIndex() == rowsOnTheBoard(board);
        return node->getNumberOfRunningActions() > 0;
    };
    ASSERT_TRUE(playUntil(board, turning, 2000)) << "a special row turns the board";
    EXPECT_TRUE(agree);
    EXPECT_EQ(board->getRowIndex(), rowsOnTheBoard(board)) << "the special row is counted once";
    EXPECT_EQ(board->getRowsSinceSpecial(), 0) << "the row dealt for the turn is neither counted nor special again";
    EXPECT_TRUE(board->isEnded());
    EXPECT_TRUE(board->isPaused());

    const int hits = board->getTilesHit();
    const float y = board->getScrollNode()->getPositionY();
    // True just says that a tap was made at the tile. Whether it was taken shows in the number of
    // hits.
    ASSERT_TRUE(hitNext(board));
    EXPECT_EQ(board->getTilesHit(), hits) << "touches are refused while the board turns";
    // 15 frames are about half of the turn. At an even speed the angle would be near 90 degrees,
    // so more than 150 proves the easing.
    frames(15);
    EXPECT_GT(node->getRotation(), 150.f) << "eased out: most of the turn comes first";
    EXPECT_LT(node->getRotation(), 180.f);
    EXPECT_EQ(board->getScrollNode()->getPositionY(), y) << "the rows wait for the turn";
    // Half a second is 30 frames, and one more goes by before the action starts counting.
    EXPECT_NEAR(15 + framesUntilFree(board), 31, 1) << "half a second";
    EXPECT_FLOAT_EQ(node->getRotation(), 180.f);
    EXPECT_FALSE(board->isPaused());
    frames(1);
    EXPECT_LT(board->getScrollNode()->getPositionY(), y) << "scrolling again";
    // The tile's place is worked out through the turned node, so the hit proves that touch and
    // drawing use the same turn.
    ASSERT_TRUE(hitNext(board));
    EXPECT_EQ(board->getTilesHit(), hits + 1) << "the turned board takes touches where its tiles are drawn";

    // The next turn goes on by a further half turn, and rows stay counted once.
    ASSERT_TRUE(playUntil(board, turning, 2000));
    ASSERT_TRUE(playUntil(board, [&] { return node->getNumberOfRunningActions() == 0; }, 100));
    // The angle is added up from turn to turn, 180 + 180, and not set back to 0 in between.
    EXPECT_FLOAT_EQ(node->getRotation(), 360.f);
    EXPECT_TRUE(agree);
    EXPECT_EQ(m_handOvers.panels.size(), 0u);

    // A new round starts upright, whatever angle the last one had reached, and its start label
    // with it.
    board->reload();
    EXPECT_FLOAT_EQ(node->getRotation(), 0.f);
    engine::LabelTTF* start = startLabelOf(board);
    ASSERT_NE(start, nullptr);
    EXPECT_FLOAT_EQ(start->getRotation(), 0.f);
    EXPECT_TRUE(start->isVisible());

    // A reload that cuts a turn short leaves nothing held: the next round scrolls.
    board->rotate();
    EXPECT_TRUE(board->isEnded());
    board->reload();
    EXPECT_FALSE(board->isEnded());
    EXPECT_FALSE(board->isPaused());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(node->getRotation(), 0.f);
    ASSERT_TRUE(hitNext(board));
    const float from = board->getScrollNode()->getPositionY();
    frames(2);
    EXPECT_LT(board->getScrollNode()->getPositionY(), from);
}

// The length starts at 0.5 s and loses 0.02 s with each shake. Shake 10 is the first at the floor
// of 0.3 s, and 14 rounds leave the last four there, to show that it goes no lower.
TEST_F(PlusMotion, EachShakeIsShorterByItsStepDownToTheFloorHoldsTouchesAndMovesTheBlackTiles) {
    auto* board = startPlus<GameShake>(kSubShake);
    ASSERT_NE(board, nullptr);
    Node* node = board->getBoardNode();
    const Point home = node->getPosition();
    ASSERT_TRUE(hitNext(board));
    engine::Sequence* kept = nullptr;
    for (int i = 0; i < 14; ++i) {
        const float d = std::max(0.5f - 0.02f * static_cast<float>(i), 0.3f);
        EXPECT_NEAR(board->getShakeTimeNow(), d, 1e-4f) << i;
        // Every row still to hit, with its black tile and colours before the shake.
        struct Row {
            std::vector<Sprite*> tiles;
            size_t black;
            std::vector<engine::Color3B> colors;
        };
        std::vector<Row> rows;
        const auto& active = board->getActiveTiles();
        // The active tiles come in groups of four, one group to a row. The bound leaves out an
        // incomplete group at the end.
        for (size_t r = 0; r + 4 <= active.size(); r += 4) {
            // 4 is no column and stands for a row without a black tile.
            Row row{{active.begin() + static_cast<long>(r), active.begin() + static_cast<long>(r + 4)}, 4, {}};
            for (size_t k = 0; k < 4; ++k) {
                if (row.tiles[k]->getTag() == kTileBlack) row.black = k;
                row.colors.push_back(row.tiles[k]->getColor());
            }
            // Rows that are blank or already hit have no black tile that could move, so they are
            // not followed.
            if (row.black < 4) rows.push_back(row);
        }
        ASSERT_FALSE(rows.empty());

        board->rotate();
        // The sequence is remembered from the first shake and compared by address afterwards, so
        // one built anew would be noticed.
        if (i == 0) kept = board->getShakeAction();
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(board->getShakeAction(), kept) << "one sequence serves every shake";
        // The time is shortened as soon as a shake starts: during the first, which lasts 0.5 s,
        // the value already reads 0.48.
        EXPECT_NEAR(board->getShakeTimeNow(), std::max(d - 0.02f, 0.3f), 1e-4f);
        EXPECT_GE(board->getShakeTimeNow(), 0.3f) << "never below the floor";
        EXPECT_TRUE(board->isEnded());
        const int hits = board->getTilesHit();
        ASSERT_TRUE(hitNext(board));
        frames(1);
        EXPECT_EQ(board->getTilesHit(), hits) << "touches are refused while the board shakes";
        // The 1 is the frame already run for the refused tap.
        const int took = 1 + framesUntilFree(board);
        // 31 frames for the 0.5 s shake and 19 for those of 0.3 s, each with one frame for the
        // start, give or take one.
        EXPECT_NEAR(took, d * 60.f + 1.f, 1.01f) << "shake " << i << " lasts " << d << " s";
        EXPECT_FALSE(board->isPaused());
        // Compared without a tolerance, because a remainder left by each shake would add up and
        // move the board away over a round.
        EXPECT_EQ(node->getPosition(), home) << "back at the centre exactly";
        frames(1);
        // A sequence longer than its shake would still count as the board moving, and a pause
        // then would hold the touches with nothing left to give them back.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "the kept sequence is as long as its shake";

        for (const Row& row : rows) {
            size_t now = 4;
            for (size_t k = 0; k < 4; ++k) {
                // Looks the black tile up again by its tag, in the same sprites as before the
                // shake.
                if (row.tiles[k]->getTag() == kTileBlack) now = k;
            }
            ASSERT_LT(now, 4u);
            EXPECT_NE(now, row.black) << "the black tile moved to another column";
            EXPECT_EQ(row.tiles[now]->getColor(), row.colors[row.black]) << "and took its colour along";
            // A true exchange: the column left behind takes the tag and the colour of the tile
            // that was there before, so the row still has one black tile.
            EXPECT_EQ(row.tiles[row.black]->getColor(), row.colors[now]);
            EXPECT_EQ(row.tiles[row.black]->getTag(), kTileWhite);
        }
    }

    // A new round starts from the longest shake again, on the same sequence.
    board->rotate();
    board->reload();
    EXPECT_NEAR(board->getShakeTimeNow(), 0.5f, 1e-6f);
    EXPECT_EQ(board->getShakeAction(), kept);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), home);
    ASSERT_TRUE(hitNext(board));
    board->rotate();
    // Timed as well as read: the first shake of the new round really lasts 0.5 s, or 31 frames.
    EXPECT_NEAR(1 + framesUntilFree(board), 0.5f * 60.f + 1.f, 1.01f);
}

// While the board node is off its place, nothing of the layer is drawn outside the node's box:
// the clear colour shows there, though the layer's own background covers the whole screen.
TEST_F(PlusMotion, AShakingBoardIsDrawnOnlyInsideItsBox) {
    engine::SceneRenderer* renderer = engine::SceneRenderer::getInstance();
    renderer->install(sharedContext());
    // Magenta does not occur in the board's own pictures, as the count of 0 at rest confirms, so a
    // magenta pixel is one where nothing was drawn.
    renderer->setClearColor(engine::Color4F(1.f, 0.f, 1.f, 1.f));
    auto* board = startPlus<GameShake>(kSubShake);
    ASSERT_NE(board, nullptr);
    Node* node = board->getBoardNode();
    const Point home = node->getPosition();
    ASSERT_TRUE(hitNext(board));
    frames(1);

    // Counts the magenta pixels among those that the given condition picks. The thresholds leave
    // some room for rounding in the colours.
    auto magentaCount = [](const std::vector<uint8_t>& rgba, const std::function<bool(int, int)>& where) {
        int n = 0;
        for (int y = 0; y < kSurfaceH; ++y) {
            for (int x = 0; x < kSurfaceW; ++x) {
                // Four bytes a pixel, row after row from the bottom.
                const uint8_t* p = &rgba[static_cast<size_t>((y * kSurfaceW + x) * 4)];
                if (where(x, y) && p[0] > 240 && p[1] < 15 && p[2] > 240) ++n;
            }
        }
        return n;
    };
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(engine::Renderer::getInstance()->readPixels(0, 0, kSurfaceW, kSurfaceH, rgba));
    EXPECT_EQ(magentaCount(rgba, [](int, int) { return true; }), 0) << "at rest the layer covers the screen";

    int checked = 0;
    for (int shake = 0; shake < 3; ++shake) {
        board->rotate();
        for (int f = 0; f < 12; ++f) {
            frames(1);
            const Point off = node->getPosition() - home;
            // Near the centre the uncovered strip is too thin to judge, so a frame counts when the
            // node is at least 8 units off along one axis.
            if (std::fabs(off.x) < 8.f && std::fabs(off.y) < 8.f) continue;
            // The box in surface pixels (rows from the bottom, as GL reads them).
            const engine::Rect box = node->boundingBox();
            // One scale for both directions, from design units to surface pixels.
            const float s = static_cast<float>(kSurfaceW) / kDesignW;
            // Rounded outwards, so that a pixel the box covers in part belongs to the box.
            const int x0 = static_cast<int>(std::floor(box.getMinX() * s)), x1 = static_cast<int>(std::ceil(box.getMaxX() * s));
            const int y0 = static_cast<int>(std::floor(box.getMinY() * s)), y1 = static_cast<int>(std::ceil(box.getMaxY() * s));
            ASSERT_TRUE(engine::Renderer::getInstance()->readPixels(0, 0, kSurfaceW, kSurfaceH, rgba));
            // The two conditions leave a narrow border between them that neither one judges,
            // because the pixels along the edge may be covered in part.
            auto outside = [&](int x, int y) { return x < x0 - 1 || x > x1 || y < y0 - 1 || y > y1; };
            auto inside = [&](int x, int y) { return x > x0 + 1 && x < x1 - 2 && y > y0 + 1 && y < y1 - 2; };
            int strip = 0;
            for (int y = 0; y < kSurfaceH; ++y) {
                for (int x = 0; x < kSurfaceW; ++x) strip += outside(x, y) ? 1 : 0;
            }
            ASSERT_GT(strip, 0) << "part of the screen lies outside the box";
            // With as many magenta pixels as there are pixels outside, not one of them was drawn
            // on.
            EXPECT_EQ(magentaCount(rgba, outside), strip) << "nothing drawn outside the box";
            EXPECT_EQ(magentaCount(rgba, inside), 0) << "everything drawn inside it";
            ++checked;
        }
        // The shake is run to its end before the next begins, and a tile that is due is hit so
        // that the round does not end by a miss meanwhile.
        framesUntilFree(board);
        hitWhenDue(board);
    }
    // Keeps the test from passing with no frame judged, should the board never have moved far
    // enough.
    EXPECT_GE(checked, 3);
    frames(1);
    EXPECT_EQ(node->getPosition(), home);
    ASSERT_TRUE(engine::Renderer::getInstance()->readPixels(0, 0, kSurfaceW, kSurfaceH, rgba));
    EXPECT_EQ(magentaCount(rgba, [](int, int) { return true; }), 0) << "back at its place, the clip is gone";
}

TEST_F(PlusMotion, AShiftRowSlidesItsBlackTileFromTheCentreToAnEdgeAndToAndFroUntilHit) {
    auto* board = startPlus<GameShift>(kSubShift);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(hitNext(board));
    const float w = board->getTileSize().width;
    // Four columns of width w make the centre 2w. A tile in an outer column has its centre 1.5w
    // away from it, at 0.5w or 3.5w.
    const float centre = 2.f * w;
    ASSERT_TRUE(playUntil(board, [&] { return slidingTile(board) != nullptr; }, 2000));
    Sprite* slider = slidingTile(board);
    ASSERT_NE(slider, nullptr);

    // The whole row stands at its centre: one white tile stretched over it, the others folded.
    std::vector<Sprite*> row;
    for (Sprite* t : board->getActiveTiles()) {
        // Tiles of one row are placed at the same height, so an exact comparison gathers them.
        if (t->getPositionY() == slider->getPositionY()) row.push_back(t);
    }
    ASSERT_EQ(row.size(), 4u);
    int stretched = 0, folded = 0;
    for (Sprite* t : row) {
        EXPECT_FLOAT_EQ(t->getPositionX(), centre);
        if (t == slider) continue;
        EXPECT_EQ(t->getTag(), kTileWhite);
        EXPECT_EQ(t->getZOrder(), 0);
        // A scale of 0 folds a tile away without removing it, so the row keeps its four tiles and
        // the grouping by four holds.
        if (t->getScaleX() == 0.f) ++folded;
        // The stretched tile covers all four columns, with a difference of up to 4 units allowed.
        if (std::fabs(t->getScaleX() * w - 4.f * w) < 4.f) ++stretched;
    }
    EXPECT_EQ(stretched, 1);
    EXPECT_EQ(folded, 2);
    EXPECT_EQ(slider->getZOrder(), 1);

    // The rows wait while the slider is watched; the slider itself is not held.
    board->pause();
    const float edge = 1.5f * w;
    int reached = 0;
    // Stops at either edge, as the direction of the first slide is left open. From the centre it
    // takes 0.3 s, 18 frames and one for the start.
    while (std::fabs(slider->getPositionX() - centre) < edge - 1e-3f && reached < 40) {
        frames(1);
        ++reached;
    }
    EXPECT_NEAR(reached, 19, 1) << "at an edge after 0.3 s";
    float lo = slider->getPositionX(), hi = lo;
    int turns = 0;
    float last = slider->getPositionX();
    float dir = 0.f;
    // 0.6 s each way are 36 frames, so about four changes of direction fit into 160 frames, and
    // three are asked for.
    for (int f = 0; f < 160; ++f) {
        frames(1);
        const float x = slider->getPositionX();
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        // A frame without movement keeps the old direction, so a rest at an edge is not taken for
        // a turn.
        const float d = x > last ? 1.f : x < last ? -1.f : dir;
        if (dir != 0.f && d != dir) ++turns;
        dir = d;
        last = x;
    }
    EXPECT_NEAR(lo, 0.5f * w, 1.f) << "from edge";
    EXPECT_NEAR(hi, 3.5f * w, 1.f) << "to edge";
    EXPECT_GE(turns, 3) << "to and fro for ever: 0.6 s each way";
    // The rows must scroll again, or the slider would never come within reach of the taps below.
    board->resume();

    // A hit stops it where it was hit.
    ASSERT_TRUE(playUntil(board, [&] { return slider->getTag() == kTileHit; }, 600));
    const float hitAt = slider->getPositionX();
    frames(30);
    EXPECT_EQ(slider->getPositionX(), hitAt);
    EXPECT_FALSE(board->isEnded());
}

TEST_F(PlusMotion, AMissedSlidingTileStopsAndAWhiteTouchStopsEverySlidingTile) {
    auto* board = startPlus<GameShift>(kSubShift);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(hitNext(board));
    ASSERT_TRUE(playUntil(board, [&] { return slidingTile(board) != nullptr; }, 2000));
    Sprite* slider = slidingTile(board);
    // Left alone, it leaves the board: a miss, and it stands still from then on.
    for (int f = 0; f < 400 && m_handOvers.panels.empty(); ++f) {
        hitWhenDue(board, slider);
        frames(1);
    }
    ASSERT_EQ(m_handOvers.panels.size(), 1u);
    EXPECT_EQ(board->getTouchableTile(0), slider) << "the slider was the tile missed";
    const float missedAt = slider->getPositionX();
    frames(30);
    EXPECT_EQ(slider->getPositionX(), missedAt);

    // Another round: a touch on a white tile of the hit row, with sliders above it.
    m_handOvers = HandOvers();
    board->reload();
    ASSERT_TRUE(hitNext(board));
    std::vector<Sprite*> sliders;
    // Refills the list on each call, so it matches the tiles now on the board. It holds when there
    // is a slider and the tile to hit next is not the first of them.
    auto sliderAbove = [&] {
        sliders.clear();
        for (Sprite* t : board->getActiveTiles()) {
            if (t->getTag() == kTileBlack && t->getZOrder() > 0) sliders.push_back(t);
        }
        return sliders.size() >= 1 && board->getTouchableTile(0) != sliders.front();
    };
    ASSERT_TRUE(playUntil(board, sliderAbove, 3000));
    frames(1);
    // Asked again because the frame may have dealt or dropped rows. It also renews the list whose
    // positions are compared below.
    ASSERT_TRUE(sliderAbove());
    Sprite* white = whiteTileInHitRow(board);
    ASSERT_NE(white, nullptr);
    tap(centreOf(board, white));
    ASSERT_EQ(m_handOvers.panels.size(), 1u);
    // Taken after the wrong touch, without a frame in between, so any later movement would show.
    const std::vector<float> at = xsOf(sliders);
    frames(30);
    EXPECT_EQ(xsOf(sliders), at) << "every sliding tile stops at the error";
}

TEST_F(PlusMotion, TheProBoardClimbsToATenthAboveTheCapAndNeverRepeatsAColumn) {
    // This board is made directly and not by startPlus, so the mode's tag, the adding to the scene
    // and the reload, in this order, are done by hand.
    m_pScene->setTag(kGameModeArcadePlus);
    GameArcadePro* board = GameArcadePro::create();
    ASSERT_NE(board, nullptr);
    m_pScene->addChild(board, 0, kTagBoard);
    board->reload();
    frames(1);
    EXPECT_EQ(board->getSubMode(), 7);
    EXPECT_GE(board->getTileSize().height, 284.f);
    EXPECT_FLOAT_EQ(board->getStartSpeed(), 15.f);
    // A tenth above the 25 of the other variants: 25 * 1.1 = 27.5.
    EXPECT_FLOAT_EQ(board->getMaxSpeed(), 27.5f);
    EXPECT_FLOAT_EQ(board->getAccel(), 0.005f);

    // A row's y in this space does not change while the board scrolls, so noting a row again
    // overwrites its entry, and rows that have left the board stay recorded. The map's order by y
    // is also the order of the rows.
    std::map<float, int> blackOfRow;   // by the row's y in the tiles' space
    auto note = [&] {
        const auto& tiles = board->getActiveTiles();
        for (size_t r = 0; r + 4 <= tiles.size(); r += 4) {
            for (size_t k = 0; k < 4; ++k) {
                const int tag = tiles[r + k]->getTag();
                // Hit tiles count as well, as their column held the black tile.
                if (tag == kTileBlack || tag == kTileHit) blackOfRow[tiles[r]->getPositionY()] = static_cast<int>(k);
            }
        }
    };
    ASSERT_TRUE(hitNext(board));
    int frame = 0;
    bool steady = true;
    // From 15 to 27.5 at 0.005 a frame takes 12.5 / 0.005 = 2500 frames. The limit of 3000 ends
    // the loop if the speed stops short.
    while (board->getSpeed() < 27.5f && frame < 3000 && m_handOvers.panels.empty()) {
        const float before = board->getSpeed();
        note();
        hitWhenDue(board);
        frames(1);
        ++frame;
        // The expected speed is capped too, so the last step, which may be a shorter one, still
        // counts as steady.
        steady = steady && std::fabs(board->getSpeed() - std::min(before + 0.005f, 27.5f)) < 1e-3f;
    }
    EXPECT_TRUE(m_handOvers.panels.empty());
    EXPECT_TRUE(steady) << "0.005 a frame";
    EXPECT_FLOAT_EQ(board->getSpeed(), 27.5f);
    EXPECT_NEAR(frame, 2500, 3);
    frames(20);
    EXPECT_FLOAT_EQ(board->getSpeed(), 27.5f) << "held at the cap";

    // Enough rows that the absence of repeats means something.
    ASSERT_GT(blackOfRow.size(), 150u);
    // -1 is no column, so the lowest row cannot count as a repeat.
    int previous = -1, repeats = 0;
    for (const auto& [y, col] : blackOfRow) {
        repeats += col == previous ? 1 : 0;
        previous = col;
    }
    EXPECT_EQ(repeats, 0) << "no column holds the black tile of two rows in a row";
}

// One scripted round of each variant, pinned by a hash of every frame's tiles (tag, place, z),
// the board node's turn and place, the score, the speed and the end frame. To regenerate after
// an intended change: run `core_plusmotion_tests --gtest_filter=PlusMotion.GoldenRun` and copy
// the printed hash.
TEST_F(PlusMotion, GoldenRun) {
    constexpr uint64_t kGoldenHash = 0x325DBA04C75D4D24ULL;
    RunHash run;
    // A reference and not a copy, so that the value read at the end includes what was mixed in
    // meanwhile.
    const uint64_t& hash = run.value;
    auto mix = [&run](const void* data, size_t n) { run.mix(data, n); };
    std::string summary;
    // One hash runs through the three rounds, so their order is part of it, and a difference in
    // the first round changes the final value too.
    for (int sub : {kSubShift, kSubRotate, kSubShake}) {
        m_handOvers = HandOvers();
        auto* board = startPlus<GameDouble>(sub);
        ASSERT_NE(board, nullptr);
        Node* node = board->getBoardNode();
        int endFrame = -1, hits = 0, specials = 0;
        bool moving = false;
        for (int frame = 0; frame < 1800; ++frame) {
            // The first tap comes at frame 10, then tiles are hit when due until frame 1399. After
            // that nobody plays, and the round must end by itself within the remaining 400 frames.
            if (frame == 10 && hitNext(board)) ++hits;
            if (frame > 10 && frame < 1400 && hitWhenDue(board)) ++hits;
            frames(1);
            for (Sprite* tile : board->getActiveTiles()) {
                // Places are cut to sixteenths of a unit, which leaves out most of the tiny float
                // differences but catches a visible shift.
                const int32_t v[4] = {tile->getTag(), static_cast<int32_t>(tile->getPositionX() * 16.f),
                                      static_cast<int32_t>(board->convert(tile->getPosition()).y * 16.f),
                                      tile->getZOrder()};
                mix(v, sizeof v);
            }
            const int32_t b[3] = {static_cast<int32_t>(node->getRotation() * 16.f),
                                  static_cast<int32_t>(node->getPositionX() * 16.f),
                                  static_cast<int32_t>(node->getPositionY() * 16.f)};
            mix(b, sizeof b);
            const std::string text = board->getScoreText();
            mix(text.data(), text.size());
            // Ten thousandths keep the small steps apart: 0.005 a frame is 50 here.
            const int32_t speed = static_cast<int32_t>(board->getSpeed() * 10000.f);
            mix(&speed, sizeof speed);
            const bool nowMoving = node->getNumberOfRunningActions() > 0 || slidingTile(board) != nullptr;
            // Counts the change from still to moving, so a turn of 30 frames is one special and
            // not 30.
            specials += nowMoving && !moving ? 1 : 0;
            moving = nowMoving;
            // Noted once, at the first frame with a panel, so the frames after the end don't
            // change it.
            if (endFrame < 0 && !m_handOvers.panels.empty()) {
                endFrame = frame;
                mix(&endFrame, sizeof endFrame);
            }
        }
        EXPECT_GT(hits, 50) << sub;
        EXPECT_GE(specials, 2) << sub;
        ASSERT_EQ(m_handOvers.panels.size(), 1u) << sub << ": the round ends by a miss once the taps stop";
        // The hits that the test counted must equal the board's own record, so no tap went astray
        // or was refused.
        EXPECT_EQ(m_handOvers.panels[0].record.tilesHit, hits) << sub;
        EXPECT_GT(endFrame, 1400) << sub;
        summary += " sub " + std::to_string(sub) + ": hits " + std::to_string(hits) + ", specials " +
                   std::to_string(specials) + ", end " + std::to_string(endFrame) + ";";
        m_pScene->removeChildByTag(kTagBoard);
        frames(1);
    }
    char printed[32];
    std::snprintf(printed, sizeof printed, "0x%016llXULL", static_cast<unsigned long long>(hash));
    EXPECT_EQ(hash, kGoldenHash) << "golden hash now " << printed << summary;
}

TEST_F(PlusMotion, EachVariantIsDrawnInMotionAfterAFewHits) {
    // Drawn only for the frames that are looked at: the software surface is slow.
    engine::SceneRenderer* renderer = engine::SceneRenderer::getInstance();
    struct Case {
        int sub;
        const char* name;
    };
    for (const Case& c : {Case{kSubShift, "shift"}, Case{kSubRotate, "rotatory"}, Case{kSubShake, "shaky"}}) {
        // The board is started and played in with the renderer not yet installed. It is installed
        // just before the picture is taken.
        auto* board = startPlus<GameDouble>(c.sub);
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(hitNext(board));
        for (int f = 0; f < 45; ++f) {
            hitWhenDue(board);
            frames(1);
        }
        if (c.sub == kSubShift) {
            // Asks for a slider that is fully in view, as one above the top edge would not appear
            // in the picture.
            ASSERT_TRUE(playUntil(board, [&] { return slidingTile(board, true) != nullptr; }, 2000));
            for (int f = 0; f < 10; ++f) {
                hitWhenDue(board);
                frames(1);
            }
            renderer->install(sharedContext());
            frames(1);
            // Drawn above the stretched white tile of its row.
            Sprite* slider = slidingTile(board, true);
            ASSERT_NE(slider, nullptr);
            const Point p = centreOf(board, slider);
            std::vector<uint8_t> rgba;
            const float s = static_cast<float>(kSurfaceW) / kDesignW;
            // Reads the single pixel at the tile's centre, scaled from design units to the
            // surface.
            ASSERT_TRUE(engine::Renderer::getInstance()->readPixels(static_cast<int>(p.x * s), static_cast<int>(p.y * s), 1,
                                                                    1, rgba));
            // A low red value means a dark pixel. If the stretched white tile lay on top, it would
            // be bright.
            EXPECT_LT(rgba[0], 60) << "the sliding tile shows black";
        } else {
            renderer->install(sharedContext());
            // A GameShake is a GameRotate as well, so the same call starts the turn or the shake.
            static_cast<GameRotate*>(board)->rotate();
            // Few enough frames to stay within the movement, 8 of the turn's 30 or 3 of the shake,
            // so the picture shows the board on its way.
            frames(c.sub == kSubRotate ? 8 : 3);
        }
        EXPECT_TRUE(m_handOvers.panels.empty());
        const std::string shot = std::string(MARIVEL_TEST_OUTPUT_DIR) + "/plusmotion_" + c.name + ".png";
        EXPECT_TRUE(renderer->saveScreenshot(shot)) << shot;
        // Taken out again, so that the next variant's frames up to its own picture are not drawn.
        renderer->uninstall();
        m_pScene->removeChildByTag(kTagBoard);
        frames(1);
    }
}
