// The battle board's ranking and rivals' bars over room answers merged by the room client: the
// bars' heights and clamps, the lead shade, overtakes with their cheers and boos, the quiet
// times between sounds, the alert and the overtaking flash.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <string>
#include <vector>

#include "BattleBoardKit.h"
#include "BoardFixture.h"
#include "core/battle/GameSpeedPvp.h"
#include "core/battle/PkManager.h"
#include "core/battle/PkUserScore.h"
#include "core/battle/PlayerManager.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/Clock.h"

using namespace boardtest;

namespace {

constexpr int64_t kMe = 7000000001LL;
constexpr int64_t kRivalA = 7000000002LL;
constexpr int64_t kRivalB = 7000000003LL;
constexpr int64_t kRivalC = 7000000004LL;

// Lets a test set the battle state, game time and score by hand, so the ranking and the bars can
// be driven tick by tick without playing a tile.
class BarProbe : public GameSpeedPvp {
public:
    BarProbe() : GameSpeedPvp(0) {}
    bool initForTest() {
        m_nMode = kGameModeSpeedPvp;
        return init();
    }
    void setState(int state) { m_nPvpState = state; }
    void setTime(float seconds) { m_fTimeEscaped = seconds; }
    void setPastThreeSeconds() { m_bPastThreeSeconds = true; }
    void setPvpScore(int score) { m_nPvpScore = score; }
};

struct Member {
    int64_t id;
    const char* name;
    int score;
};

// Counts the recorded sounds whose path equals the name exactly, from the last clear() of the
// recorder on. The tests therefore compare running totals, not the sounds of one step.
size_t effectsNamed(const std::string& name) {
    size_t n = 0;
    for (const auto& e : engine::SoundEngine::getInstance()->getRecorder().entries()) n += e.path == name ? 1 : 0;
    return n;
}

}  // namespace

class RivalBars : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // A skip in the base SetUp ends that function alone, so it has to be asked for here before
        // the player and the sound recorder are touched.
        if (IsSkipped()) return;
        // The ranking finds my own entry by this id, so it must match the kMe used in the room
        // answers.
        PlayerManager::getInstance()->setUserId(kMe);
        PlayerManager::getInstance()->setUserName("Me");
        // Sounds left from an earlier test would spoil the totals of effectsNamed().
        engine::SoundEngine::getInstance()->getRecorder().clear();
    }
    void TearDown() override {
        battleboards::releaseBattlePieces();
        BoardFixture::TearDown();
    }

    BarProbe* startProbe() {
        m_pScene->setTag(kGameModeSpeedPvp);
        // The board size has to stand before the board is constructed. After init() the board
        // joins the scene first and is reloaded second, and the room callback is dropped last
        // because the reload is what sets it up.
        kRows = kCols = 4;
        auto* board = new BarProbe();
        board->setTag(1);
        if (!board->initForTest()) {
            delete board;
            return nullptr;
        }
        board->autorelease();
        m_pScene->addChild(board, 0, kTagBoard);
        board->reload();
        // The room entry asked for by the reload never gets its answer here: the room answers
        // of these tests feed the ranking alone.
        PkManager::getInstance()->clearCallback();
        frames(1);
        return board;
    }

    // A room answer with every member's score stamped at t, as the server sends it.
    static void roomAnswer(const std::vector<Member>& members, int64_t t) {
        std::string data;
        for (const Member& m : members) {
            // Room for one member. snprintf cuts off what does not fit, so the names given here
            // have to stay short and plain.
            char entry[256];
            std::snprintf(entry, sizeof entry, "%s{\"userid\":%lld,\"username\":\"%s\",\"score\":%d,\"scoreTimeStamp\":%lld}",
                          data.empty() ? "" : ",", static_cast<long long>(m.id), m.name, m.score, static_cast<long long>(t));
            data += entry;
        }
        // The members' entries are joined into one room object, with a comma before each entry but
        // the first.
        std::string room = "{\"room_id\":5,\"state\":1,\"data\":[" + data + "]}";
        std::string escaped;
        // The room travels as a JSON string inside the outer JSON, so its quotes need a backslash:
        // {"room_id":5 becomes {\"room_id\":5. The names must bring no quotes or backslashes of
        // their own.
        for (char c : room) {
            if (c == '"') escaped += '\\';
            escaped += c;
        }
        std::string body = "{\"code\":0,\"roominfo\":\"" + escaped + "\"}";
        PkManager::getInstance()->onSynchronizedMsgPvp(true, body);
    }

    // One upload tick at game time step k (k / 8 s).
    // My own score is the board's, as the room client takes it from there.
    static void tickAt(BarProbe* board, int k, const std::vector<Member>& members) {
        // Server stamp and game time name the same moment: k = 2 gives 250 ms here and 0.25 s
        // below. Eighths of a second are exact in a float, so no rounding creeps in between ticks.
        roomAnswer(members, k * 125);
        for (const Member& m : members) {
            if (m.id == kMe) board->setPvpScore(m.score);
        }
        // The answer, my score and the time are all in place before checkUserProcess() runs, since
        // that call ranks the players and moves the bars from them.
        board->setTime(k * 0.125f);
        board->checkUserProcess(0.125f);
    }
};

TEST_F(RivalBars, RankingSortsByScoreGivesIndicesFromTheTopAndSplitsAroundMe) {
    BarProbe* board = startProbe();
    ASSERT_NE(board, nullptr);
    board->setState(kPvpPlaying);
    // By score the order is Cy 30, Ann 12, me 10, Bob 3, which gives the indices 1 to 4. The
    // answer lists them in another order, so the sort has work to do.
    roomAnswer({{kMe, "Me", 10}, {kRivalA, "Ann", 12}, {kRivalB, "Bob", 3}, {kRivalC, "Cy", 30}}, 0);
    board->setPvpScore(10);
    board->getDataAndSort();
    std::vector<PkUserScore*> above;
    std::vector<PkUserScore*> below;
    PkUserScore* me = board->classifyUsers(above, below);
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->getUserId(), kMe);
    ASSERT_EQ(below.size(), 1u);
    EXPECT_EQ(below[0]->getUserId(), kRivalB);
    ASSERT_EQ(above.size(), 2u);
    // The list above me begins with the nearest rival: Ann with 12 comes before Cy with 30.
    EXPECT_EQ(above[0]->getUserId(), kRivalA);
    EXPECT_EQ(above[1]->getUserId(), kRivalC);
    EXPECT_EQ(below[0]->getIndex(), 4);
    EXPECT_EQ(me->getIndex(), 3);
    EXPECT_EQ(above[1]->getIndex(), 1);

    // While closing, the last ranking's order stays whatever the scores say.
    board->setState(kPvpClosing);
    roomAnswer({{kMe, "Me", 40}, {kRivalA, "Ann", 12}, {kRivalB, "Bob", 3}, {kRivalC, "Cy", 30}}, 125);
    board->setPvpScore(40);
    board->getDataAndSort();
    me = board->classifyUsers(above, below);
    EXPECT_EQ(below.size(), 1u) << "the order of the last ranking";
    EXPECT_EQ(me->getIndex(), 3);
}

TEST_F(RivalBars, AloneInTheRoomOnlyMyLineShows) {
    BarProbe* board = startProbe();
    ASSERT_NE(board, nullptr);
    board->setState(kPvpPlaying);
    tickAt(board, 1, {{kMe, "Me", 5}});
    EXPECT_TRUE(board->getMyBar()->isVisible());
    for (int i = 0; i < GamePvpBase::kRivalCount; ++i) EXPECT_FALSE(board->getRivalBar(i)->isVisible());
}

TEST_F(RivalBars, BarsStandAtTheScoreGapsWithinTheirClampsAndTheLeadShadeShowsPastNinePoints) {
    BarProbe* board = startProbe();
    ASSERT_NE(board, nullptr);
    const std::vector<Member> start = {{kMe, "Me", 0}, {kRivalA, "Ann", 0}, {kRivalB, "Bob", 0}, {kRivalC, "Cy", 0}};
    roomAnswer(start, 0);
    // The bars are made from the members known at this point, so the room answer has to come
    // first; getRivalBarOf() then finds each by user id.
    board->createColorBlockInBegin();
    engine::Node* a = board->getRivalBarOf(kRivalA);
    engine::Node* b = board->getRivalBarOf(kRivalB);
    engine::Node* c = board->getRivalBarOf(kRivalC);
    ASSERT_TRUE(a && b && c) << "each rival got a bar";
    board->setState(kPvpPlaying);
    tickAt(board, 1, start);

    const float h = board->getTileSize().height;
    const float height = board->getContentSize().height;
    // One point of score moves a bar by a twentieth of the board's height, measured from my own
    // line at two tiles.
    const float unit = height / 20.f;
    // The gaps to my 60 points are +3, -60 and +40. Ann stands three units over the line; Bob
    // would land about three board heights below it and Cy two above, so both are clamped. Of the
    // two leads, 3 is too small for the shade and 40 is enough.
    tickAt(board, 2, {{kMe, "Me", 60}, {kRivalA, "Ann", 63}, {kRivalB, "Bob", 0}, {kRivalC, "Cy", 100}});
    frames(20);
    EXPECT_NEAR(a->getPositionY(), 2.f * h + 3.f * unit, 0.01f);
    EXPECT_FLOAT_EQ(b->getPositionY(), -10.f) << "never below -10";
    EXPECT_FLOAT_EQ(c->getPositionY(), height + 10.f) << "never above the board's height + 10";
    EXPECT_FALSE(a->getChildByTag(GamePvpBase::kTagLeadShade)->isVisible());
    EXPECT_TRUE(c->getChildByTag(GamePvpBase::kTagLeadShade)->isVisible());
    EXPECT_FLOAT_EQ(board->barHeightFor(0), 2.f * h) << "my own line";

    // A rival far below stays off the board; one far above stays over it.
    tickAt(board, 3, {{kMe, "Me", 61}, {kRivalA, "Ann", 63}, {kRivalB, "Bob", 1}, {kRivalC, "Cy", 102}});
    // The gaps are now -60 and +41, which clamp to the heights the two bars already have, so no
    // move is started for them. Ann's gap shrinks from 3 to 2 and her bar does move.
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(c->getNumberOfRunningActions(), 0u);
    frames(20);
    EXPECT_FLOAT_EQ(b->getPositionY(), -10.f);
    EXPECT_FLOAT_EQ(c->getPositionY(), height + 10.f);
    EXPECT_NEAR(a->getPositionY(), 2.f * h + 2.f * unit, 0.01f);
}

// Names under bars at one height would be written over each other: each takes the first column
// free at its height, the outer ones first, clear of the score and time centred at the top.
TEST_F(RivalBars, NamesOfRivalsAtOneHeightStandInColumnsOfTheirOwn) {
    BarProbe* board = startProbe();
    ASSERT_NE(board, nullptr);
    const std::vector<Member> start = {{kMe, "Me", 0}, {kRivalA, "Ann", 0}, {kRivalB, "Bob", 0}, {kRivalC, "Cy", 0}};
    roomAnswer(start, 0);
    board->createColorBlockInBegin();
    board->setState(kPvpPlaying);
    tickAt(board, 1, start);
    const float w = board->getTileSize().width;
    // Looks a name up through its bar on every call, so it reads the position after the latest
    // tick.
    auto nameX = [&](int64_t id) { return board->getRivalBarOf(id)->getChildByTag(GamePvpBase::kTagBarName)->getPositionX(); };

    tickAt(board, 2, {{kMe, "Me", 10}, {kRivalA, "Ann", 15}, {kRivalB, "Bob", 15}, {kRivalC, "Cy", 15}});
    frames(20);
    // The same scores are ticked once more after the bars have had 20 frames to arrive, so the
    // columns are judged with the bars at rest.
    tickAt(board, 3, {{kMe, "Me", 10}, {kRivalA, "Ann", 15}, {kRivalB, "Bob", 15}, {kRivalC, "Cy", 15}});
    std::vector<float> xs = {nameX(kRivalA), nameX(kRivalB), nameX(kRivalC)};
    // Sorted because the test leaves open which rival gets which column. What counts is that three
    // different ones are used and that 2.5 tiles stays free.
    std::sort(xs.begin(), xs.end());
    EXPECT_FLOAT_EQ(xs[0], 0.5f * w);
    EXPECT_FLOAT_EQ(xs[1], 1.5f * w);
    EXPECT_FLOAT_EQ(xs[2], 3.5f * w);

    // Apart again, each name goes back to the first column.
    tickAt(board, 4, {{kMe, "Me", 10}, {kRivalA, "Ann", 16}, {kRivalB, "Bob", 12}, {kRivalC, "Cy", 19}});
    frames(20);
    tickAt(board, 5, {{kMe, "Me", 10}, {kRivalA, "Ann", 16}, {kRivalB, "Bob", 12}, {kRivalC, "Cy", 19}});
    EXPECT_FLOAT_EQ(nameX(kRivalA), 0.5f * w);
    EXPECT_FLOAT_EQ(nameX(kRivalB), 0.5f * w);
    EXPECT_FLOAT_EQ(nameX(kRivalC), 0.5f * w);
}

TEST_F(RivalBars, OvertakesBooAndCheerAndQuietTimesKeepTheSoundsApart) {
    BarProbe* board = startProbe();
    ASSERT_NE(board, nullptr);
    roomAnswer({{kMe, "Me", 0}, {kRivalA, "Ann", 0}, {kRivalB, "Bob", 0}}, 0);
    board->createColorBlockInBegin();
    board->setState(kPvpPlaying);
    // Everybody level at 0, then my first points: I pass them all, a cheer.
    tickAt(board, 1, {{kMe, "Me", 10}, {kRivalA, "Ann", 8}, {kRivalB, "Bob", 7}});
    frames(10);
    EXPECT_EQ(effectsNamed("cheer.m4a"), 1u);
    // Both rivals pass me within a second, 3.5 s later: one boo.
    engine::Clock::advanceMillis(3500);
    // The quiet times follow the engine clock, while a tick moves the game time by just 125 ms.
    // That is why the clock is pushed forward by hand between the ticks.
    tickAt(board, 2, {{kMe, "Me", 10}, {kRivalA, "Ann", 12}, {kRivalB, "Bob", 7}});
    frames(10);
    engine::Clock::advanceMillis(300);
    // Ann passed me one tick earlier and Bob follows now with 13 against 10. The second overtake
    // falls into the quiet time of the first, so the total stays at one boo.
    tickAt(board, 3, {{kMe, "Me", 10}, {kRivalA, "Ann", 12}, {kRivalB, "Bob", 13}});
    frames(10);
    EXPECT_EQ(effectsNamed("boo.wav"), 1u);
    EXPECT_EQ(board->getLastSoundKind(), 2);
    // I pass both again 1.5 s later: a cheer, and its animation on the board.
    engine::Clock::advanceMillis(1500);
    // Counted before the tick, so the animation's node shows as an increase and its removal as a
    // return to this number.
    const size_t children = board->getChildrenCount();
    tickAt(board, 4, {{kMe, "Me", 20}, {kRivalA, "Ann", 12}, {kRivalB, "Bob", 13}});
    frames(5);
    EXPECT_EQ(effectsNamed("cheer.m4a"), 2u);
    EXPECT_GT(board->getChildrenCount(), children) << "the yeah animation runs";
    frames(30);
    EXPECT_EQ(board->getChildrenCount(), children) << "and goes when done";
}

TEST_F(RivalBars, QuietTimesOfCheerAndBoo) {
    BarProbe* board = startProbe();
    ASSERT_NE(board, nullptr);
    // A step: the sound asked for, milliseconds after the previous step, and whether it plays.
    const struct {
        bool cheer;
        // Summed up, the steps fall at 0, 500, 1000, 2001, 5001, 5002, 6002 and 6003 ms. After the
        // cheer at 2001 a sound 3000 ms later is silent and one 3001 ms later plays; after the boo
        // at 5002 a cheer is silent at 1000 ms and plays at 1001.
        int64_t after;
        bool plays;
    } steps[] = {{false, 0, true},   {true, 500, false},  {false, 500, false}, {true, 1001, true},
                 {true, 3000, false}, {false, 1, true}, {true, 1000, false}, {true, 1, true}};
    size_t cheers = 0;
    size_t boos = 0;
    int step = 0;
    for (const auto& s : steps) {
        engine::Clock::advanceMillis(s.after);
        // Taken afresh for each step, because no frame runs in this loop and earlier animations
        // may still be on the board.
        const size_t animations = board->getChildrenCount();
        if (s.cheer) {
            board->playCheerSound();
            cheers += s.plays ? 1 : 0;
            EXPECT_EQ(board->getChildrenCount(), animations + 1) << "a cheer always shows its animation, step " << step;
        } else {
            board->playBooSound();
            boos += s.plays ? 1 : 0;
        }
        EXPECT_EQ(effectsNamed("cheer.m4a"), cheers) << "step " << step;
        EXPECT_EQ(effectsNamed("boo.wav"), boos) << "step " << step;
        ++step;
    }
}

TEST_F(RivalBars, TheAlertShowsWhenAnArmedRivalBelowClosesInAfterThreeSeconds) {
    BarProbe* board = startProbe();
    ASSERT_NE(board, nullptr);
    roomAnswer({{kMe, "Me", 0}, {kRivalA, "Ann", 0}}, 0);
    board->createColorBlockInBegin();
    board->setState(kPvpPlaying);
    // Set by hand, since five ticks bring the game time to just 0.625 s.
    board->setPastThreeSeconds();
    engine::Node* alert = board->getAlertOverlay();
    ASSERT_NE(alert, nullptr);
    tickAt(board, 1, {{kMe, "Me", 10}, {kRivalA, "Ann", 9}});
    EXPECT_FALSE(alert->isVisible()) << "not armed yet: he was never more than 2 behind";
    // Now he is 4 behind, which arms the alert without showing it. The next tick brings him to 2
    // behind and it appears; at 1 behind it stays, and at 7 behind it goes.
    tickAt(board, 2, {{kMe, "Me", 14}, {kRivalA, "Ann", 10}});
    EXPECT_FALSE(alert->isVisible());
    tickAt(board, 3, {{kMe, "Me", 14}, {kRivalA, "Ann", 12}});
    EXPECT_TRUE(alert->isVisible());
    tickAt(board, 4, {{kMe, "Me", 14}, {kRivalA, "Ann", 13}});
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(effectsNamed("alert.mp3"), 1u) << "the sound comes with the alert, not every tick";
    tickAt(board, 5, {{kMe, "Me", 20}, {kRivalA, "Ann", 13}});
    EXPECT_FALSE(alert->isVisible());
}

TEST_F(RivalBars, TheOvertakingFlashRunsOnMyLineAndHidesWhenDone) {
    BarProbe* board = startProbe();
    ASSERT_NE(board, nullptr);
    board->showOverstepAni();
    ASSERT_NE(board->getOverstepLine(), nullptr);
    ASSERT_NE(board->getOverstepFlash(), nullptr);
    // My own line lies two tiles up, the height barHeightFor(0) gives. The flash starts there and
    // has to be back there once hidden, or the next run would begin too high.
    const float line = 2.f * board->getTileSize().height;
    EXPECT_TRUE(board->getOverstepLine()->isVisible());
    EXPECT_FLOAT_EQ(board->getOverstepFlash()->getPositionY(), line);
    frames(3);
    EXPECT_GT(board->getOverstepFlash()->getPositionY(), line) << "the flash rises";
    frames(20);
    EXPECT_FALSE(board->getOverstepLine()->isVisible());
    EXPECT_FALSE(board->getOverstepFlash()->isVisible());
    EXPECT_FLOAT_EQ(board->getOverstepFlash()->getPositionY(), line);
    board->showOverstepAni();
    EXPECT_TRUE(board->getOverstepFlash()->isVisible()) << "again, with the same two pictures";
}
