// Zen and Relay rounds driven frame by frame: the countdown, its ticks, the time out, the refill
// of every Relay leg, and one pinned hash of a whole round of each.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "../board/BoardFixture.h"
#include "core/game/GameDelegate.h"
#include "core/game/GameRelay.h"
#include "core/game/GameZen.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/Log.h"
#include "engine/text/LabelTTF.h"

using namespace boardtest;

namespace {

// FNV-1a over every frame's tile tags and positions, score text and whether the game ended.
struct RoundHash {
    // Running state shared by all mix calls. The golden constants depend on this starting value,
    // so changing it means pinning both rounds again.
    uint64_t value = 1469598103934665603ULL;
    // Bytes are chained one at a time, so two calls give the same value as one call with both
    // pieces joined. No length is mixed in.
    void mix(const void* data, size_t n) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) value = (value ^ bytes[i]) * 1099511628211ULL;
    }
    // Call it once after a frame has run. The order of tags, positions, text and end flag is part
    // of the pinned value.
    void frame(GameLayer* board) {
        for (engine::Sprite* tile : board->getActiveTiles()) {
            const int32_t tag = tile->getTag();
            mix(&tag, sizeof tag);
            const engine::Point p = board->getTilesNode()->convertToWorldSpace(tile->getPosition());
            // Stored in sixteenths of a point as 32-bit integers, so float noise well below that
            // step seldom reaches the hash.
            const int32_t xy[2] = {static_cast<int32_t>(std::lround(p.x * 16.f)), static_cast<int32_t>(std::lround(p.y * 16.f))};
            mix(xy, sizeof xy);
        }
        const std::string text = board->getScoreText();
        mix(text.data(), text.size());
        // Widened to one explicit byte, so that the hash takes exactly 0 or 1 from the flag.
        const uint8_t ended = board->isEnded() ? 1 : 0;
        mix(&ended, 1);
    }
    std::string printed() const {
        char text[32];
        // The buffer needs 22 characters: 0x, sixteen digits, ULL and the terminator.
        std::snprintf(text, sizeof text, "0x%016llXULL", static_cast<unsigned long long>(value));
        return text;
    }
};

}  // namespace

// Board fixture with a sound engine on the Null backend, whose recorder lets the tests count
// sounds by file name. The engine is set up after the base fixture and ended after the base has
// been torn down, so it outlives the base's teardown.
class TimedRound : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to check for
        // it and stop as well.
        if (IsSkipped()) return;
        engine::SoundEngine::init(engine::SoundBackend::Null);
        // Empties the recorder so that counts begin at zero for this test.
        engine::SoundEngine::getInstance()->getRecorder().clear();
    }
    void TearDown() override {
        BoardFixture::TearDown();
        engine::SoundEngine::end();
    }

    GameZen* startZen(int sub) { return dynamic_cast<GameZen*>(startBoard(kGameModeZen, sub)); }
    GameRelay* startRelay(int sub) { return dynamic_cast<GameRelay*>(startBoard(kGameModeRelay, sub)); }

    static size_t countPlayed(const std::string& name) {
        size_t n = 0;
        // Compares the whole recorded path, so a name with a folder in front of it would not
        // count.
        for (const auto& e : engine::SoundEngine::getInstance()->getRecorder().entries()) n += e.path == name ? 1 : 0;
        return n;
    }
    // Plays one frame per step until the game ends or `limit` frames pass; answers the frames run.
    int runUntilEnd(GameLayer* board, int limit) {
        int n = 0;
        // Reaching the limit ends the loop as well, so a caller that needs the end has to check
        // isEnded itself.
        while (!board->isEnded() && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(TimedRound, ZenBuildsEachSubModeWithItsClockAndBoard) {
    struct Case { int sub; float duration; int size; };
    // Sub mode 0 is the odd one out with 15 s; sub modes 3 and 4 keep 30 s but widen the board to
    // 5 and 6.
    const Case cases[] = {{0, 15.f, 4}, {1, 30.f, 4}, {2, 30.f, 4}, {3, 30.f, 5}, {4, 30.f, 6}};
    for (const Case& c : cases) {
        GameZen* board = startZen(c.sub);
        ASSERT_NE(board, nullptr) << c.sub;
        EXPECT_EQ(board->getDuration(), c.duration) << c.sub;
        EXPECT_EQ(board->getTimeLeft(), c.duration) << c.sub;
        // Read after startZen, because the column count has to follow the sub mode just started.
        EXPECT_EQ(kCols, c.size) << c.sub;
        EXPECT_EQ(board->getScoreText(), "00");
        EXPECT_TRUE(board->getProgressBar()->isVisible());
        EXPECT_FLOAT_EQ(board->getProgressBar()->percentage(), 1.f) << "the bar starts full";
        // The old board must leave the scene before the next case starts its own; the frame
        // afterwards lets the removal settle.
        m_pScene->removeChildByTag(kTagBoard);
        frames(1);
    }
    engine::ScopedLogCapture logs;
    // 5 is one past the last Zen sub mode of the table and -1 lies below the first Relay one; both
    // must be refused with null.
    EXPECT_EQ(GameLayer::create(kGameModeZen, 5), nullptr);
    EXPECT_EQ(GameLayer::create(kGameModeRelay, -1), nullptr);
}

TEST_F(TimedRound, ZenFifteenStopsAtZeroOnTheLowestBlackTileAndBlinksTimeOut) {
    GameZen* board = startZen(0);
    ASSERT_NE(board, nullptr);
    frames(30);
    EXPECT_EQ(board->getTimeLeft(), 15.f) << "the clock waits for the first hit";
    // Twenty hits six frames apart take 120 frames, or 2 s of the 15.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(hitNext(board));
        frames(6);
    }
    EXPECT_EQ(board->getScoreText(), "20");
    EXPECT_LT(board->getProgressBar()->percentage(), 1.f);
    // Lets the scroll after the last hit come to rest before the tile's place is noted.
    frames(200);
    engine::Sprite* lowest = board->getTouchableTile(0);
    ASSERT_NE(lowest, nullptr);
    const engine::Point where = centreOf(board, lowest);
    // At most some 580 frames of the clock are left here, so 2000 is a guard against a clock that
    // does not stop.
    runUntilEnd(board, 2000);
    ASSERT_TRUE(board->isEnded());
    EXPECT_EQ(board->getTimeLeft(), 0.f);
    ASSERT_EQ(board->getTimeOutLabel() != nullptr, true);
    EXPECT_EQ(board->getTimeOutLabel()->getNumberOfRunningActions(), 1u) << "it blinks";
    EXPECT_FALSE(board->getScoreLabel()->isVisible());
    EXPECT_EQ(countPlayed("beep.m4a"), 1u);
    // One second covers the blinks and the handing over of the result, which the checks below
    // need.
    frames(60);
    EXPECT_TRUE(board->getTimeOutLabel()->isVisible()) << "shown again after its blinks";
    EXPECT_TRUE(m_handOvers.panels.empty()) << "no Play On offer";
    ASSERT_EQ(m_handOvers.results.size(), 1u);
    const GameOverDef& r = m_handOvers.results[0];
    EXPECT_EQ(r.mode, kGameModeZen);
    EXPECT_EQ(r.score, 20);
    EXPECT_TRUE(r.finished);
    // The place noted long before the end must still match: without hits the Zen board stands
    // still.
    EXPECT_NEAR(r.position.x, where.x, 0.01f);
    EXPECT_NEAR(r.position.y, where.y, 0.01f);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(
                  GameDelegate::getInstance()->getKeyBest(kGameModeZen, 0).c_str(), 0), 20);

    // The same board object is used again, so reload has to hide the label and fill the clock
    // itself.
    board->reload();
    frames(2);
    EXPECT_FALSE(board->getTimeOutLabel()->isVisible());
    EXPECT_EQ(board->getTimeLeft(), 15.f);
}

TEST_F(TimedRound, ZenTicksOnceAtEachOfTheLastFiveSecondsAndRelayNever) {
    GameZen* board = startZen(0);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(hitNext(board));
    std::vector<float> leftAtTick;
    size_t seen = 0;
    while (!board->isEnded()) {
        // Taken before the step, because the tick sounds inside the frame that crosses the second.
        const float before = board->getTimeLeft();
        frames(1);
        // Comparing with the number already seen records one entry for a frame with a new tick,
        // and a tick repeated in the next frame would show up as a sixth entry.
        if (countPlayed("tick.m4a") > seen) {
            ++seen;
            leftAtTick.push_back(before);
        }
    }
    ASSERT_EQ(leftAtTick.size(), 5u) << "5, 4, 3, 2 and 1 s left; not at 6 s, not at the end";
    for (size_t i = 0; i < leftAtTick.size(); ++i) {
        const float second = 5.f - static_cast<float>(i);
        // The time before the frame lies at most one frame above the second. For the 5 s tick that
        // is between 4.999 and about 5.018.
        EXPECT_GT(leftAtTick[i], second - 0.001f) << i;
        EXPECT_LT(leftAtTick[i], second + kDt + 0.001f) << "the frame that reaches " << second << " s";
    }
    m_pScene->removeChildByTag(kTagBoard);
    frames(1);

    // Drops the Zen ticks, which would otherwise be counted against Relay.
    engine::SoundEngine::getInstance()->getRecorder().clear();
    GameRelay* relay = startRelay(0);
    ASSERT_NE(relay, nullptr);
    ASSERT_TRUE(hitNext(relay));
    // A leg is 8 s, or 480 frames, so the limit leaves ample room for the time to run out.
    runUntilEnd(relay, 1000);
    EXPECT_TRUE(relay->isEnded());
    EXPECT_EQ(countPlayed("tick.m4a"), 0u);
}

TEST_F(TimedRound, RelayRefillsOnlyOnTheHitThatFinishesALeg) {
    GameRelay* board = startRelay(0);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getScoreText(), GameLayer::timeToCStr(8.f));
    EXPECT_EQ(board->getScoreLabel()->getColor(), engine::Color3B(0, 255, 0));
    EXPECT_FALSE(board->getLegLabel()->isVisible());
    // Stops one hit short of the 50 that finish a leg. At three frames a hit this takes about 2.5
    // s, well inside the 8 s.
    for (int i = 0; i < 49; ++i) {
        ASSERT_TRUE(hitNext(board));
        frames(3);
    }
    while (board->getTimeLeft() > 0.3f) frames(1);
    EXPECT_EQ(board->getScoreLabel()->getColor().r, 255) << "red near the end of a leg";
    EXPECT_LT(board->getScoreLabel()->getColor().g, 30);
    ASSERT_TRUE(hitNext(board));
    EXPECT_EQ(board->getTilesHit(), 50);
    // Exact equality works because no frame has run since the tap: the refill happens while the
    // hit is handled, not on the next update.
    EXPECT_EQ(board->getTimeLeft(), 8.f) << "the 50th hit refills the leg";
    EXPECT_TRUE(board->getLegLabel()->isVisible());
    EXPECT_NEAR(board->getLegLabel()->getPositionY(), 0.75f * board->getContentSize().height, 0.01f);
    frames(30);
    // After half a second, a bar that followed the elapsed time would stand at 0.5 / 8 = 0.0625
    // and fail, so the bound also tells the two apart.
    EXPECT_LT(board->getProgressBar()->percentage(), 0.05f) << "the bar restarts empty";
    // Together with the 30 frames above this is 70 frames, about 1.17 s after the hit and so past
    // the label's one second.
    frames(40);
    EXPECT_FALSE(board->getLegLabel()->isVisible()) << "hidden after its second";

    // A white tile with the count still on 50: the game ends, nothing refills.
    const float left = board->getTimeLeft();
    engine::Sprite* white = whiteTileInHitRow(board);
    ASSERT_NE(white, nullptr);
    tap(centreOf(board, white));
    EXPECT_TRUE(board->isEnded());
    // The count is still a multiple of 50, so a refill decided by the count alone would fire again
    // here. The exact match shows that it takes a real hit.
    EXPECT_EQ(board->getTimeLeft(), left);
    EXPECT_FALSE(board->getLegLabel()->isVisible());
    frames(60);
    ASSERT_EQ(m_handOvers.panels.size(), 1u);
    EXPECT_FALSE(m_handOvers.panels[0].offer) << "the panel comes up without a Play On";
    EXPECT_EQ(m_handOvers.panels[0].record.score, 50);
    // A wrong tile leaves finished false; running out of time sets it to true, as the golden Relay
    // round checks.
    EXPECT_FALSE(m_handOvers.panels[0].record.finished);

    // A second game: the 100th hit refills again.
    board->reload();
    frames(2);
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(hitNext(board));
        // Index 99 is the 100th hit. The time is read before the frames below, because the clock
        // would already have moved after them.
        if (i == 99) {
            EXPECT_EQ(board->getTimeLeft(), 8.f);
        }
        frames(4);
    }
    EXPECT_FALSE(board->isEnded());
}

// One scripted round per mode pinned by a hash of every frame. To regenerate after an intended
// change: run `core_timed_tests --gtest_filter=TimedRound.Golden*` and copy the printed hash.
TEST_F(TimedRound, GoldenZenFifteen) {
    constexpr uint64_t kGoldenHash = 0x31511B03DA672018ULL;
    GameZen* board = startZen(0);
    ASSERT_NE(board, nullptr);
    RoundHash hash;
    // Used as divisors, not as delays: a hit falls on the next frame that divides evenly by the
    // current gap. The first hits come at frames 10, 16, 20, 22, 24 and 28.
    const int gaps[] = {5, 8, 4, 11, 6, 7};
    int hits = 0;
    int endFrame = -1;
    for (int frame = 0; frame < 1100; ++frame) {
        // The tap is not counted in hits, so the comparison of score and hits below would expose a
        // board that accepted it.
        if (frame == 50) tap(engine::Point(320.f, 1130.f));     // above the hit row: ignored
        // hitNext stands last in the condition, so a tap is sent only when the frame is due and
        // the round still runs.
        if (frame >= 10 && frame % gaps[hits % 6] == 0 && !board->isEnded() && hitNext(board)) ++hits;
        frames(1);
        hash.frame(board);
        if (endFrame < 0 && board->isEnded()) endFrame = frame;
    }
    hash.mix(&endFrame, sizeof endFrame);
    ASSERT_EQ(m_handOvers.results.size(), 1u);
    EXPECT_EQ(m_handOvers.results[0].score, hits);
    // 15 s at 60 frames a second are 900 frames, added to the first hit at frame 10. The loop goes
    // on to 1100 so that the time-out sequence is hashed too.
    EXPECT_EQ(endFrame, 910) << "15 s after the first hit at frame 10";
    EXPECT_EQ(hash.value, kGoldenHash) << "golden hash now " << hash.printed() << " (end frame " << endFrame
                                       << ", " << hits << " hits)";
}

TEST_F(TimedRound, GoldenRelayAcrossOneLeg) {
    constexpr uint64_t kGoldenHash = 0xD4A859BC143ED29AULL;
    GameRelay* board = startRelay(0);
    ASSERT_NE(board, nullptr);
    RoundHash hash;
    const int gaps[] = {4, 7, 5, 3, 6};
    int hits = 0;
    int endFrame = -1;
    for (int frame = 0; frame < 1200; ++frame) {
        // Sixty hits finish the leg of 50 and put ten into the next; after that no tap is sent, so
        // the clock ends the round. The first hit falls on frame 12, the first multiple of 4 from
        // 10 on.
        if (frame >= 10 && hits < 60 && frame % gaps[hits % 5] == 0 && !board->isEnded() && hitNext(board)) ++hits;
        frames(1);
        hash.frame(board);
        if (endFrame < 0 && board->isEnded()) endFrame = frame;
    }
    hash.mix(&endFrame, sizeof endFrame);
    EXPECT_EQ(hits, 60);
    ASSERT_EQ(m_handOvers.results.size(), 1u);
    EXPECT_TRUE(m_handOvers.results[0].finished) << "the second leg ran out of time";
    // The score counts the tiles of both legs; the refill at 50 does not reset it.
    EXPECT_EQ(m_handOvers.results[0].score, 60);
    EXPECT_EQ(hash.value, kGoldenHash) << "golden hash now " << hash.printed() << " (end frame " << endFrame << ")";
}
