// Rush rounds driven frame by frame: the uncapped speed, the top speed as the score in tiles per
// second times 1000, and one pinned hash of a whole round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "../board/BoardFixture.h"
#include "core/game/GameDelegate.h"
#include "core/game/GameRush.h"

using namespace boardtest;

// Fixture for the Rush tests. startRush hands out the board, whiteBesideNextBlack and hitBelow
// pick the tiles to tap from the board's state after the last frame, and lastRecord reads what the
// round handed over once it has ended. Tiles scroll between frames, so a sprite or point is looked
// up again for a new tap.
class RushRound : public BoardFixture {
protected:
    // The cast gives null when startBoard returns null or another kind of board, so the tests
    // assert on the result before using it.
    GameRush* startRush(int sub) { return dynamic_cast<GameRush*>(startBoard(kGameModeRush, sub)); }

    static std::string speedText(float tilesPerSecond) {
        char text[32];
        // A float passed through varargs becomes a double anyway; the cast spells that out. Three
        // decimals match the thousandths in which the score is counted.
        std::snprintf(text, sizeof text, "%.3f/s", static_cast<double>(tilesPerSecond));
        return text;
    }
    // A white tile in the row of the lowest black tile still to hit, or null.
    static engine::Sprite* whiteBesideNextBlack(GameLayer* board) {
        engine::Sprite* black = board->getTouchableTile(0);
        if (!black) return nullptr;
        for (engine::Sprite* t : board->getActiveTiles()) {
            // Exact float equality is meant: it relies on the tiles of one row carrying the very
            // same Y.
            if (t->getTag() == kTileWhite && t->getPositionY() == black->getPositionY()) return t;
        }
        return nullptr;
    }
    // Hits the next black tile once it has scrolled below `y` (design points); true on a hit.
    static bool hitBelow(GameLayer* board, float y) {
        engine::Sprite* black = board->getTouchableTile(0);
        // A tile still above the line is left to scroll on, so a caller can ask once per frame and
        // gets false until the tile is low enough.
        if (!black || centreOf(board, black).y > y) return false;
        tap(centreOf(board, black));
        return true;
    }
    // The record handed on at the end: the Play On panel's, else the result's.
    GameOverDef lastRecord() const {
        // The panel's record wins when both lists hold one. With both empty the answer is a
        // default GameOverDef, so asking early does not crash.
        if (!m_handOvers.panels.empty()) return m_handOvers.panels.back().record;
        return m_handOvers.results.empty() ? GameOverDef() : m_handOvers.results.back();
    }
};

TEST_F(RushRound, SpeedGrowsWithoutCapAndTheTopSpeedIsTheScore) {
    GameRush* board = startRush(0);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getScoreText(), "0.000/s");
    const float h = board->getTileSize().height;
    // The exact 15 checked next holds only where the cell is not smaller than the reference; the
    // assert keeps a changed board size from looking like a speed error.
    ASSERT_GE(h, GameRush::kReferenceCell) << "no scaling of the start speed on this board";
    EXPECT_EQ(board->getStartSpeed(), 15.f);
    EXPECT_EQ(board->getAccel(), 0.005f);
    EXPECT_EQ(board->getMaxSpeed(), FLT_MAX);

    ASSERT_TRUE(hitNext(board));
    frames(1);
    // Speeds are in points a frame, so times 60 frames and divided by the tile height gives tiles
    // per second.
    EXPECT_EQ(board->getScoreText(), speedText(board->getTopSpeed() * 60.f / h)) << "the first speed call";
    EXPECT_GE(board->getTopSpeed(), 15.f);
    // Tapping tiles at or below 500 keeps the round running while the speed builds up; the end
    // check stops the loop early if that fails.
    for (int i = 0; i < 120 && !board->isEnded(); ++i) {
        hitBelow(board, 500.f);
        frames(1);
    }
    ASSERT_FALSE(board->isEnded());
    // About 120 frames at 0.005 each add some 0.6, so asking for more than 0.5 leaves room for a
    // few frames of difference in when the growth starts.
    EXPECT_GT(board->getSpeed(), 15.f + 100 * 0.005f) << "ever faster";
    EXPECT_EQ(board->getTopSpeed(), board->getSpeed());

    engine::Sprite* white = whiteBesideNextBlack(board);
    ASSERT_NE(white, nullptr);
    tap(centreOf(board, white));
    ASSERT_TRUE(board->isEnded());
    // The record is handed over some time after the wrong tap, so a second of frames has to pass
    // before lastRecord is read.
    frames(60);
    const GameOverDef r = lastRecord();
    EXPECT_EQ(r.mode, kGameModeRush);
    // The cast cuts the fraction off instead of rounding, and the order of the float operations
    // matters for an exact match.
    const int expected = static_cast<int>(std::max(board->getSpeed(), board->getTopSpeed()) * 60.f / h * 1000.f);
    EXPECT_EQ(r.score, expected);
    // 3164 is what the start speed alone would score: 15 x 60 / 284.4 x 1000, cut to an integer. A
    // higher score proves that the growth counted.
    EXPECT_GT(r.score, 3164);
    // The final text comes from the cut score, not from the raw speed: a raw 3.7869 would print as
    // 3.787, while score 3786 prints 3.786.
    EXPECT_EQ(board->getScoreText(), speedText(r.score / 1000.f));
    ASSERT_EQ(m_handOvers.panels.size(), 1u);
    EXPECT_TRUE(m_handOvers.panels[0].offer) << "Play On as in Arcade";
    // The best is stored as a float in tiles per second, a thousandth of the integer score. A
    // missing key reads as 0 and fails here.
    EXPECT_FLOAT_EQ(engine::UserDefault::getInstance()->getFloatForKey(
                        GameDelegate::getInstance()->getKeyBest(kGameModeRush, 0).c_str(), 0.f),
                    r.score * 0.001f);
}

TEST_F(RushRound, AWhiteTileBeforeAnyHitScoresZero) {
    GameRush* board = startRush(0);
    ASSERT_NE(board, nullptr);
    // The board gets ten frames without a hit; the time spent must not count as speed reached.
    frames(10);
    engine::Sprite* white = whiteBesideNextBlack(board);
    ASSERT_NE(white, nullptr);
    tap(centreOf(board, white));
    frames(60);
    EXPECT_TRUE(board->isEnded());
    EXPECT_EQ(lastRecord().score, 0);
    EXPECT_EQ(board->getScoreText(), "0.000/s");
}

TEST_F(RushRound, ReverseTurnsTheBoardAndAcceleratesSlower) {
    GameRush* board = startRush(1);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getBoardNode()->getRotation(), 180.f);
    // Half the 0.005 of sub mode 0.
    EXPECT_EQ(board->getAccel(), 0.0025f);
}

TEST_F(RushRound, TheBoostClimbsHalfWayToTheScoresSpeedThenSlowsToRest) {
    GameRush* board = startRush(0);
    ASSERT_NE(board, nullptr);
    const float h = board->getTileSize().height;
    // Score 5000 means 5 tiles per second, or 5 x h / 60 points a frame. With h at 284.4 that is
    // 23.7, and half-way from 15 lies 19.35.
    const float top = (15.f + 5.f * h / 60.f) * 0.5f;
    board->headStart(true, 5000);
    ASSERT_TRUE(board->isBoosting());
    // If this call took effect, 9000 would lift the peak to (15 + 42.66) / 2 = 28.83 and the check
    // on the highest speed would fail.
    board->headStart(false, 9000);      // ignored while one runs
    float highest = 0.f;
    int climb = 0;
    int frame = 0;
    std::string atTop;
    // Climb and slowdown together take about 950 frames, so 1200 ends the loop only if the boost
    // fails to stop.
    for (; frame < 1200 && board->isBoosting(); ++frame) {
        frames(1);
        if (board->getBoostSpeed() > highest) {
            highest = board->getBoostSpeed();
            // frame counts from 0 and one frame has just run, hence the + 1. The strict comparison
            // above keeps the first frame at the peak.
            climb = frame + 1;
            atTop = board->getScoreText();
        }
    }
    EXPECT_FLOAT_EQ(highest, top) << "half-way between the start speed and the score's";
    // Speed changes by h / 568 x 0.05 a frame, about 0.025 here, so climbing the 4.35 from 15 to
    // 19.35 takes about 174 frames.
    EXPECT_NEAR(climb, (top - 15.f) / (h / 568.f * 0.05f), 2.f);
    EXPECT_EQ(atTop, speedText(top * 60.f / h));
    EXPECT_FALSE(board->isBoosting()) << "came to rest";
    // The slowdown uses the same step but goes down to 0, not to 15: 19.35 / 0.025 is about 773
    // frames.
    EXPECT_NEAR(frame - climb, top / (h / 568.f * 0.05f), 2.f);
    EXPECT_EQ(board->getBoostSpeed(), 0.f);
    EXPECT_EQ(board->getScoreText(), atTop) << "the labels keep the top speed while slowing";
    EXPECT_FALSE(board->isEnded());
}

// To regenerate after an intended change: run `core_timed_tests --gtest_filter=RushRound.Golden*`
// and copy the printed hash.
TEST_F(RushRound, GoldenRun) {
    constexpr uint64_t kGoldenHash = 0x1AE3D9D886DA8907ULL;
    GameRush* board = startRush(0);
    ASSERT_NE(board, nullptr);
    uint64_t hash = 1469598103934665603ULL;
    auto mix = [&hash](const void* data, size_t n) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        // Each step depends on the value before it, so the order of the bytes counts as well as
        // their content. The unsigned product wraps modulo 2 to the 64th, which is well defined.
        for (size_t i = 0; i < n; ++i) hash = (hash ^ bytes[i]) * 1099511628211ULL;
    };
    // Here a gap sets a height, not a delay: 4 waits until the tile is at or below 200 + 60 x 4 =
    // 440, and 7 taps as high as 620.
    const int gaps[] = {4, 6, 5, 3, 7};
    int hits = 0;
    int endFrame = -1;
    for (int frame = 0; frame < 900; ++frame) {
        // The round is ended on purpose with a white tile, and the remaining 299 frames put the
        // end sequence into the hash too.
        if (frame == 600 && !board->isEnded()) {
            if (engine::Sprite* white = whiteBesideNextBlack(board)) tap(centreOf(board, white));
        }
        // Hits fall in frames 10 to 599, the 590 frames named in the score message below. The
        // index moves on only after a hit, so a threshold stays in force until its tile is tapped.
        if (frame >= 10 && frame < 600 && !board->isEnded() && hitBelow(board, 200.f + 60.f * gaps[hits % 5])) ++hits;
        frames(1);
        // Tiles are mixed in the order of the list, so reordering the active tiles changes the
        // hash even when the picture is the same.
        for (engine::Sprite* tile : board->getActiveTiles()) {
            const int32_t tag = tile->getTag();
            mix(&tag, sizeof tag);
            const engine::Point p = board->getTilesNode()->convertToWorldSpace(tile->getPosition());
            // Rounding to a sixteenth of a point keeps tiny float differences out of the hash:
            // 100.03 x 16 = 1600.48 is mixed as 1600.
            const int32_t xy[2] = {static_cast<int32_t>(std::lround(p.x * 16.f)), static_cast<int32_t>(std::lround(p.y * 16.f))};
            mix(xy, sizeof xy);
        }
        const std::string text = board->getScoreText();
        mix(text.data(), text.size());
        // Latched once, so later frames do not move it; -1 stays if the round does not end.
        if (endFrame < 0 && board->isEnded()) endFrame = frame;
    }
    mix(&endFrame, sizeof endFrame);
    ASSERT_TRUE(board->isEnded());
    const int score = lastRecord().score;
    mix(&score, sizeof score);
    // 17.95 x 60 / 284.4 x 1000 is 3786.9, cut to 3786.
    EXPECT_EQ(score, 3786) << "(15 + 590 x 0.005) points a frame on cells of 284.4 points";
    char printed[32];
    // Printed as a C++ literal, ready to paste into the constant. The cast fits the ll format,
    // since uint64_t may be another type of the same width.
    std::snprintf(printed, sizeof printed, "0x%016llXULL", static_cast<unsigned long long>(hash));
    EXPECT_EQ(hash, kGoldenHash) << "golden hash now " << printed << " (end frame " << endFrame << ", " << hits
                                 << " hits, score " << score << ")";
}
