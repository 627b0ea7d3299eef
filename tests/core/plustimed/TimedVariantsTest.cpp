// The three Arcade+ boards that change over time: which board each sub-mode builds and at what
// speeds, Lightning's dark cycle, Unstable's swing between its drifting turning speeds, and
// Cloudy's sweeping cloud with its repeating picture.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PlusTimedFixture.h"
#include "core/app/NotificationNames.h"
#include "core/game/GameCloudy.h"
#include "core/game/GameDelegate.h"
#include "core/game/GameLightning.h"
#include "core/game/GameUnstable.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

using namespace plustimedtest;

namespace {

// GL's own values for the texture settings the Cloudy test checks: linear filtering, repeat across
// the width, clamp to the edge up and down.
constexpr unsigned int kGlLinear = 0x2601;
constexpr unsigned int kGlRepeat = 0x2901;
constexpr unsigned int kGlClamp = 0x812F;
constexpr float kStep = 0.03f;

void post(const char* name) { engine::NotificationCenter::getInstance()->postNotification(name); }

// An Unstable board whose turning speeds can be put where a long game leaves them.
class UnstableProbe : public GameUnstable {
public:
    // Creates the board in two steps. The mode goes in before init(), so init() already runs as an
    // Arcade+ board. A failed init() deletes the probe by hand, as it is not yet autoreleased. On
    // success the caller gets an autoreleased pointer and has to add it to a parent to keep it.
    static UnstableProbe* make() {
        auto* probe = new UnstableProbe();
        probe->m_nMode = kGameModeArcadePlus;
        if (!probe->init()) {
            delete probe;
            return nullptr;
        }
        probe->autorelease();
        return probe;
    }
    // Jumps to where five upward passes would bring the turns: 1.05 to the fifth is about 1.276,
    // just over the 1.275 at which growth is capped.
    void setTurnsAtTheirLimits() {
        m_fUpperTurn = m_fUpperLimit;
        m_fLowerTurn = m_fLowerLimit;
    }
};

}  // namespace

TEST_F(PlusTimed, EachSubModeBuildsItsOwnBoardWithItsSpeeds) {
    struct Case {
        int sub;
        const char* name;
        // startPlus hands the board back as a GameArcade, so a dynamic cast is what tells which
        // class was really built.
        std::function<bool(GameLayer*)> isVariant;
        float start, max, accel;
        int scalings;       // times the speeds are scaled on a short cell
    };
    const Case cases[] = {
        {1, "Lightning", [](GameLayer* b) { return dynamic_cast<GameLightning*>(b) != nullptr; }, 20.f, 30.f, 0.01f, 2},
        {6, "Unstable", [](GameLayer* b) { return dynamic_cast<GameUnstable*>(b) != nullptr; }, 15.f, 25.f, 0.03f, 1},
        {9, "Cloudy", [](GameLayer* b) { return dynamic_cast<GameCloudy*>(b) != nullptr; }, 15.f, 25.f, 0.005f, 1},
    };
    for (const Case& c : cases) {
        // A size that no board here uses, so finding 4 by 4 afterwards proves that creating the
        // board set it. The refusals below start from 6 for the opposite reason: it has to survive
        // them.
        kRows = kCols = 6;
        auto* board = startPlus<GameArcade>(c.sub);
        ASSERT_NE(board, nullptr) << c.name;
        EXPECT_TRUE(c.isVariant(board)) << c.name;
        EXPECT_EQ(kRows, 4);
        EXPECT_EQ(kCols, 4);
        EXPECT_EQ(board->getMode(), kGameModeArcadePlus);
        EXPECT_EQ(board->getSubMode(), c.sub);
        EXPECT_EQ(board->getArcadeMode(), kGameModeArcadePlus);
        EXPECT_EQ(GameDelegate::getInstance()->getSubModeName(kGameModeArcadePlus, c.sub), c.name);
        EXPECT_FLOAT_EQ(board->getStartSpeed(), c.start) << c.name;
        EXPECT_FLOAT_EQ(board->getMaxSpeed(), c.max) << c.name;
        EXPECT_FLOAT_EQ(board->getAccel(), c.accel) << c.name;
        removeBoard();
    }

    // A sub-mode outside the family builds nothing and leaves the board size alone.
    {
        // The capture lives only in this block. Each refused create() logs the mode once, so two
        // calls give two matches.
        engine::ScopedLogCapture logs;
        kRows = kCols = 6;
        EXPECT_EQ(GameLayer::create(kGameModeArcadePlus, 12), nullptr);
        EXPECT_EQ(GameLayer::create(kGameModeArcadePlus, -1), nullptr);
        EXPECT_EQ(kRows, 6);
        EXPECT_EQ(kCols, 6);
        EXPECT_EQ(logs.count("no board for mode 5"), 2u);
    }

    // A squat screen (cells below 284 points): Lightning scales its speeds a second time.
    view()->setFrameSize(768.f, 1024.f);
    // The design height is 4/3 of its width, the same shape as the frame, which makes the cells
    // shorter than on a phone.
    view()->setDesignResolutionSize(kDesignW, kDesignW / 768.f * 1024.f, engine::ResolutionPolicy::NoBorder);
    for (const Case& c : cases) {
        auto* board = startPlus<GameArcade>(c.sub);
        ASSERT_NE(board, nullptr) << c.name;
        // The factor has to be well under 1, or scaling once and scaling twice would look alike.
        // With f = 0.75, Lightning's start of 20 becomes 20 * 0.5625 = 11.25, while Cloudy's
        // maximum of 25 becomes 18.75.
        const float f = board->getTileSize().height / 284.f;
        ASSERT_LT(f, 0.8f);
        const float k = std::pow(f, static_cast<float>(c.scalings));
        EXPECT_NEAR(board->getStartSpeed(), c.start * k, 1e-4f) << c.name;
        EXPECT_NEAR(board->getMaxSpeed(), c.max * k, 1e-4f) << c.name;
        EXPECT_NEAR(board->getAccel(), c.accel * k, 1e-6f) << c.name;
        removeBoard();
    }
}

// ---- Lightning ----------------------------------------------------------------------------

TEST_F(PlusTimed, LightningDarkensInFiveSecondCyclesFromTheFirstHitUntilTheEnd) {
    auto* board = startPlus<GameLightning>(GameLightning::kSubMode);
    ASSERT_NE(board, nullptr);
    engine::Sprite* dark = board->getDarkness();
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(dark->getParent(), board->getBoardNode());
    EXPECT_EQ(dark->getTexture(), board->getActiveTiles().front()->getTexture()) << "cut from the tile picture";
    // The bounding box is in the parent's space, so an origin of zero and the size of the board
    // mean the sprite covers the board exactly.
    const engine::Rect cover = dark->boundingBox();
    EXPECT_NEAR(cover.size.width, board->getContentSize().width, 0.01f);
    EXPECT_NEAR(cover.size.height, board->getContentSize().height, 0.01f);
    EXPECT_NEAR(cover.origin.x, 0.f, 0.01f);
    EXPECT_NEAR(cover.origin.y, 0.f, 0.01f);
    EXPECT_EQ(dark->getColor(), engine::Color3B(0, 0, 0));
    frames(120);
    EXPECT_FALSE(dark->isVisible()) << "no darkness before the first hit";
    EXPECT_EQ(dark->getNumberOfRunningActions(), 0u);

    ASSERT_TRUE(hitNext(board));
    EXPECT_TRUE(dark->isVisible());
    // The cycle starts with the sprite shown but fully transparent, which is why visibility and
    // opacity are checked apart throughout this test.
    EXPECT_EQ(dark->getOpacity(), 0);
    struct Sample {
        float t;
        int opacity;
        bool visible;
    };
    std::vector<Sample> samples;
    // 660 frames are 11 seconds: two whole cycles and the first second of a third. Sample i is
    // taken at the end of its frame, hence i + 1.
    play(board, 660, [&](int i) { samples.push_back({(i + 1) * kDt, dark->getOpacity(), dark->isVisible()}); });
    ASSERT_FALSE(board->isEnded()) << "the taps kept the round going through two cycles";

    // One slot for each cycle the samples touch. The third is needed for the samples from 10 to 11
    // seconds, though only the two complete cycles are judged.
    int invisible[3] = {0, 0, 0};
    int flips[3] = {0, 0, 0};
    int lastOpacity = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        // Splits the time into a cycle and a place within it: 8.75 s is cycle 1 at p = 3.75.
        const int cycle = static_cast<int>(s.t / 5.f);
        const float p = std::fmod(s.t, 5.f);
        // A cycle is calm for 3 s, fades in for 1.5 s and flickers for the rest. The windows stay
        // about two frames clear of each change, so a step that lands a frame early or late does
        // not fail the test.
        if (p > 0.04f && p < 2.96f) {
            EXPECT_EQ(s.opacity, 0) << "calm at " << s.t;
            EXPECT_TRUE(s.visible) << s.t;
        }
        if (p > 3.04f && p < 4.46f) {
            EXPECT_GT(s.opacity, 0) << "fading in at " << s.t;
            EXPECT_LT(s.opacity, 255) << s.t;
            EXPECT_GE(s.opacity, lastOpacity) << s.t;
            EXPECT_TRUE(s.visible) << s.t;
        }
        // Half a frame either way picks the one sample at the middle of the fade. The fade follows
        // a sine, so it stands at 255 * 0.707, about 180, there. A straight fade would be at 128,
        // far outside the tolerance of 12.
        if (std::fabs(p - 3.75f) < 0.5f * kDt) {
            EXPECT_NEAR(s.opacity, 255.f * std::sin(0.25f * 3.14159265f), 12.f);
        }
        if (p > 4.53f && p < 4.92f) {
            EXPECT_EQ(s.opacity, 255) << "dark while it flickers, at " << s.t;
        }
        if (!s.visible) {
            EXPECT_GT(p, 4.49f) << "hidden only while flickering, at " << s.t;
            EXPECT_LT(p, 4.97f) << s.t;
            ++invisible[cycle];
        }
        // Each blink hides the sprite and shows it again, so four blinks make up to eight flips.
        // Asking for six leaves room for a change that falls between two samples.
        if (i > 0 && s.visible != samples[i - 1].visible) ++flips[cycle];
        // Updated for every sample and not just in the fade, so the rising check always compares
        // with the frame right before.
        lastOpacity = s.opacity;
    }
    for (int cycle = 0; cycle < 2; ++cycle) {
        EXPECT_GE(invisible[cycle], 8) << "cycle " << cycle;
        EXPECT_LE(invisible[cycle], 18) << "cycle " << cycle;
        EXPECT_GE(flips[cycle], 6) << "four blinks in cycle " << cycle;
    }

    // The round ends: the darkness goes and stays gone.
    runToEnd();
    ASSERT_EQ(m_handOvers.panels.size(), 1u);
    EXPECT_FALSE(dark->isVisible());
    EXPECT_EQ(dark->getNumberOfRunningActions(), 0u);
    frames(60);
    EXPECT_FALSE(dark->isVisible());

    // A Play On shows it clear again, and the next hit starts the cycle from its beginning.
    board->save(static_cast<engine::Node*>(nullptr));
    EXPECT_TRUE(dark->isVisible());
    EXPECT_EQ(dark->getOpacity(), 0);
    EXPECT_EQ(dark->getNumberOfRunningActions(), 1u);
    // Two idle seconds that tell a restart from a cycle that merely goes on. Counted from save(),
    // the later check would fall at 4.9 s, when the board is dark. A clear sprite there shows that
    // the hit began the cycle anew.
    frames(120);
    ASSERT_TRUE(hitNext(board));
    play(board, 174);
    EXPECT_EQ(dark->getOpacity(), 0) << "2.9 s after the hit";
    play(board, 36);
    EXPECT_GT(dark->getOpacity(), 0) << "3.5 s after the hit";
    EXPECT_FALSE(board->isEnded());
}

TEST_F(PlusTimed, LightningHidesItsDarknessInTheBackgroundAndRestartsItClearAtTheNextHit) {
    auto* board = startPlus<GameLightning>(GameLightning::kSubMode);
    ASSERT_NE(board, nullptr);
    engine::Sprite* dark = board->getDarkness();
    ASSERT_TRUE(hitNext(board));
    // Four seconds is one second into the fade, so there is a visible darkness for the background
    // to take away.
    play(board, 240);
    ASSERT_GT(dark->getOpacity(), 0) << "4 s in: fading";

    // The checks follow without a frame in between, so the pause and the hiding have to happen
    // inside the notification itself.
    post(kNotificationDidEnterBackground);
    EXPECT_TRUE(board->isPaused());
    EXPECT_FALSE(dark->isVisible());
    EXPECT_EQ(dark->getNumberOfRunningActions(), 0u);
    frames(120);
    // Coming back does not resume the round. The sprite has to stay hidden over these frames,
    // until a tile is hit.
    post(kNotificationDidEnterForeground);
    frames(30);
    EXPECT_FALSE(dark->isVisible()) << "paused until the next hit";

    ASSERT_TRUE(hitNext(board));
    EXPECT_FALSE(board->isPaused());
    EXPECT_TRUE(dark->isVisible());
    EXPECT_EQ(dark->getOpacity(), 0);
    EXPECT_EQ(dark->getColor(), engine::Color3B(0, 0, 0));
    // 170 frames are 2.8 s, still in the calm part. A cycle that went on from its 4 s would have
    // turned dark long before.
    play(board, 170);
    EXPECT_EQ(dark->getOpacity(), 0);
    play(board, 40);
    EXPECT_GT(dark->getOpacity(), 0) << "a whole new cycle";

    board->reload();
    EXPECT_FALSE(dark->isVisible());
    EXPECT_EQ(dark->getOpacity(), 0);
    EXPECT_EQ(dark->getNumberOfRunningActions(), 0u);
}

// ---- Unstable -----------------------------------------------------------------------------

TEST_F(PlusTimed, UnstableSwingsBetweenItsTurnsWhichGrowFivePercentAPassUpToTheirLimits) {
    auto* board = startPlus<GameUnstable>(GameUnstable::kSubMode);
    ASSERT_NE(board, nullptr);
    EXPECT_FLOAT_EQ(board->getUpperTurn(), 25.f);
    EXPECT_FLOAT_EQ(board->getLowerTurn(), 15.f);
    // The limits are 31.875 and 19.125. Both turns have the same factor, so they stop growing on
    // the same pass.
    EXPECT_FLOAT_EQ(board->getUpperLimit(), 1.275f * 25.f);
    EXPECT_FLOAT_EQ(board->getLowerLimit(), 1.275f * 15.f);
    ASSERT_TRUE(hitNext(board));
    EXPECT_FLOAT_EQ(board->getSpeed(), 15.f);

    std::vector<float> peaks, uppers, troughs, lowers;
    float last = board->getSpeed();
    float lastStep = kStep;
    float upper = board->getUpperTurn();
    float lower = board->getLowerTurn();
    // Six peaks take close to 4000 frames at 0.03 a frame, so the bound of 5000 leaves some slack
    // and still ends the test if the speed never turns.
    for (int f = 0; f < 5000 && peaks.size() < 6; ++f) {
        hitWhenLow(board);
        frames(1);
        ASSERT_FALSE(board->isEnded()) << "frame " << f;
        const float s = board->getSpeed();
        const float step = s - last;
        ASSERT_NEAR(std::fabs(step), kStep, 1e-3f) << "one step a frame, up or down, at frame " << f;
        EXPECT_LE(last, upper + kStep + 1e-3f) << "never more than a step above the upper turn";
        // The direction changed in this frame, so the speed before it was the peak. It is held
        // against the turn as read before the frame, because the board has raised both turns by
        // now: the first peak lies just above 25, while getUpperTurn() already gives 26.25.
        if (lastStep > 0.f && step < 0.f) {
            EXPECT_GT(last, upper) << "it turns down only past the upper turn";
            peaks.push_back(last);
            EXPECT_FLOAT_EQ(board->getUpperTurn(), std::min(1.05f * upper, board->getUpperLimit()));
            EXPECT_FLOAT_EQ(board->getLowerTurn(), std::min(1.05f * lower, board->getLowerLimit()));
            uppers.push_back(board->getUpperTurn());
            lowers.push_back(board->getLowerTurn());
        }
        // The lower turn grew at the peak before, so the first trough lies just under 15.75 and
        // not under the 15 the game began with.
        if (lastStep < 0.f && step > 0.f) {
            EXPECT_LT(last, lower) << "it turns up only below the lower turn";
            EXPECT_GE(last, lower - kStep - 1e-3f);
            troughs.push_back(last);
        }
        // Read after the checks, so that in the next frame these hold the turns from before the
        // board could raise them.
        upper = board->getUpperTurn();
        lower = board->getLowerTurn();
        last = s;
        lastStep = step;
    }
    ASSERT_EQ(peaks.size(), 6u);
    // The fifth pass is the first to be cut off: 30.387656 * 1.05 is 31.907, over the limit of
    // 31.875, and 18.232594 * 1.05 is 19.144, over 19.125. The sixth changes nothing.
    const float expectedUpper[] = {26.25f, 27.5625f, 28.940625f, 30.387656f, 31.875f, 31.875f};
    const float expectedLower[] = {15.75f, 16.5375f, 17.364375f, 18.232594f, 19.125f, 19.125f};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(uppers[i], expectedUpper[i], 1e-3f) << "pass " << i;
        EXPECT_NEAR(lowers[i], expectedLower[i], 1e-3f) << "pass " << i;
    }
    EXPECT_LE(peaks.back(), 31.875f + kStep + 1e-3f) << "the last swing turns at the limit";
    // The loop stops at the sixth peak, and six peaks have five troughs between them.
    EXPECT_EQ(troughs.size(), 5u);
}

TEST_F(PlusTimed, UnstableCatchesUpAtThePlainStepAfterAPlayOnAndThenSwingsUpwards) {
    auto* board = startPlus<GameUnstable>(GameUnstable::kSubMode);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(hitNext(board));
    // Climbing from 15 to 25 takes about 334 frames, so after 420 the speed is falling and the
    // turns have grown once, to 26.25 and 15.75. The numbers below rest on that single growth.
    play(board, 420);
    ASSERT_LT(board->getAccel(), 0.f) << "past the first upper turn: slowing down";
    runToEnd();
    ASSERT_EQ(m_handOvers.panels.size(), 1u);

    board->save(static_cast<engine::Node*>(nullptr));
    // The catch-up aims for the lower of the speed cap and the lower turn, here min(25, 15.75).
    EXPECT_FLOAT_EQ(board->getCatchUpSpeed(), std::min(board->getMaxSpeed(), board->getLowerTurn()));
    EXPECT_FLOAT_EQ(board->getCatchUpSpeed(), 15.75f);
    EXPECT_FLOAT_EQ(board->getAccel(), kStep) << "heading up again";
    ASSERT_TRUE(hitNext(board));
    EXPECT_FLOAT_EQ(board->getSpeed(), 15.f);

    // The endless board's catch-up: its own step plus five more, of the plain 0.005.
    int frame = 0;
    // A catch-up speed of zero means the catch-up is over. The frame bound keeps a target that is
    // never reached from hanging the test.
    while (board->getCatchUpSpeed() > 0.f && frame < 200) {
        const float before = board->getSpeed();
        hitWhenLow(board);
        frames(1);
        ++frame;
        const float step = board->getSpeed() - before;
        if (board->getCatchUpSpeed() > 0.f) {
            // Six plain steps of 0.005 come to the same 0.03 as one step of the swing. Had the
            // catch-up multiplied the swing's own step instead, the speed would jump by 0.18 a
            // frame.
            EXPECT_NEAR(step, 6.f * 0.005f, 1e-4f) << "catch-up frame " << frame;
        } else {
            EXPECT_GE(step, 0.005f - 1e-4f) << "the last catch-up frame stops at the target";
            EXPECT_LE(step, 6.f * 0.005f + 1e-4f);
        }
        EXPECT_FLOAT_EQ(board->getAccel(), kStep) << "the swing's step is kept aside";
    }
    // The gap of 0.75 closes at 0.03 a frame in 25 frames. Two more or fewer are allowed for
    // rounding and for the shortened last frame.
    EXPECT_NEAR(frame, (15.75f - 15.f) / 0.03f, 2.f);
    EXPECT_GE(board->getSpeed(), 15.75f - 1e-3f);
    // Sixty frames add only 1.8, which leaves the speed far below the upper turn of 26.25, so no
    // turn can come between these steps.
    for (int i = 0; i < 60; ++i) {
        const float before = board->getSpeed();
        hitWhenLow(board);
        frames(1);
        EXPECT_NEAR(board->getSpeed() - before, kStep, 1e-4f) << "swinging up, frame " << i;
    }
    EXPECT_FALSE(board->isEnded());
}

TEST_F(PlusTimed, UnstableStartsEveryGameSpeedingUpWhicheverWayTheLastOneEnded) {
    auto* board = startPlus<GameUnstable>(GameUnstable::kSubMode);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(hitNext(board));
    // Long enough to be past the first peak, so the round ends while slowing down. That falling
    // direction is what reload() must not carry into the next game.
    play(board, 420);
    ASSERT_LT(board->getAccel(), 0.f);
    runToEnd();
    board->reload();
    ASSERT_TRUE(hitNext(board));
    for (int i = 0; i < 30; ++i) {
        const float before = board->getSpeed();
        hitWhenLow(board);
        frames(1);
        EXPECT_NEAR(board->getSpeed() - before, kStep, 1e-4f) << "frame " << i;
    }
}

TEST_F(PlusTimed, UnstableOnASquatScreenClimbsPastItsLowerTurnWhenThePlayOnCatchUpStopsShortOfIt) {
    // Cells below 284 points scale the speeds but not the limits, so late in a long game the
    // lower turn lies above the speed cap, where the catch-up stops. The fixture's taps assume
    // the phone frame, so hits go straight to the board here.
    view()->setFrameSize(768.f, 1024.f);
    view()->setDesignResolutionSize(kDesignW, kDesignW / 768.f * 1024.f, engine::ResolutionPolicy::NoBorder);
    m_pScene->setTag(kGameModeArcadePlus);
    UnstableProbe* board = UnstableProbe::make();
    ASSERT_NE(board, nullptr);
    m_pScene->addChild(board, 0, kTagBoard);
    board->reload();
    frames(1);
    // Set after reload(), so that nothing the new game sets up can replace these turns.
    board->setTurnsAtTheirLimits();
    // The whole test rests on this. The turn is 19.125 and the cap is 25 times the cell's scale,
    // so it holds only where that scale is below 0.765.
    ASSERT_GT(board->getLowerTurn(), board->getMaxSpeed());
    // Touches the next tile only once it has come down below two cells, which keeps the round
    // alive without running ahead of the board. There may be no touchable tile at a given moment,
    // hence the null check.
    auto hitLow = [board] {
        engine::Sprite* tile = board->getTouchableTile(0);
        if (tile && board->convert(tile->getPosition()).y < 2.f * board->getTileSize().height) board->touch(tile);
    };
    board->touch(board->getTouchableTile(0));
    ASSERT_TRUE(board->isStarted());
    runToEnd();
    ASSERT_TRUE(board->isEnded());
    board->save(static_cast<engine::Node*>(nullptr));
    board->touch(board->getTouchableTile(0));
    ASSERT_TRUE(board->isStarted());
    int frame = 0;
    // One unit past the lower turn is a goal that a board stuck at its cap or hovering around the
    // turn never reaches. It would run into the frame bound and fail the last check.
    while (board->getSpeed() < board->getLowerTurn() + 1.f && frame < 1500 && !board->isEnded()) {
        hitLow();
        frames(1);
        ++frame;
    }
    EXPECT_FALSE(board->isEnded());
    EXPECT_GT(board->getSpeed(), board->getLowerTurn() + 1.f) << "it climbs on towards the upper turn";
}

TEST_F(PlusTimed, ABoostPlaysItsRowsWithoutStartingTheDarknessOrTheCloud) {
    auto* lightning = startPlus<GameLightning>(GameLightning::kSubMode);
    ASSERT_NE(lightning, nullptr);
    lightning->headStart(60);
    for (int f = 0; f < 3000 && lightning->isBoosting(); ++f) {
        frames(1);
        // Checked on every frame of the boost, since a darkness that showed for a moment and went
        // again would be missed by a look at the end.
        ASSERT_FALSE(lightning->getDarkness()->isVisible()) << "boost frame " << f;
    }
    ASSERT_FALSE(lightning->isBoosting());
    EXPECT_EQ(lightning->getDarkness()->getNumberOfRunningActions(), 0u);
    ASSERT_TRUE(hitNext(lightning));
    EXPECT_TRUE(lightning->getDarkness()->isVisible()) << "the player's first hit starts it";
    EXPECT_EQ(lightning->getDarkness()->getNumberOfRunningActions(), 1u);
    removeBoard();

    auto* cloudy = startPlus<GameCloudy>(GameCloudy::kSubMode);
    ASSERT_NE(cloudy, nullptr);
    const float top = cloudy->getContentSize().height;
    cloudy->headStart(60);
    for (int f = 0; f < 3000 && cloudy->isBoosting(); ++f) {
        frames(1);
        // The cloud rests at the board's top edge until it is started, so any other height during
        // the boost means its sweep has begun.
        ASSERT_FLOAT_EQ(cloudy->getCloud()->getPositionY(), top) << "boost frame " << f;
    }
    ASSERT_FALSE(cloudy->isBoosting());
    ASSERT_TRUE(hitNext(cloudy));
    frames(10);
    EXPECT_LT(cloudy->getCloud()->getPositionY(), top);
}

TEST_F(PlusTimed, UnstableTurnsAfterABoostGrowOnceForEachScoreMarkReached) {
    // How many times the turns should have grown for the tiles a boost plays: once by 60, three
    // times by 150 and five times by 300.
    const struct {
        int tiles;
        int growths;
    } cases[] = {{60, 1}, {150, 3}, {300, 5}};
    for (const auto& c : cases) {
        auto* board = startPlus<GameUnstable>(GameUnstable::kSubMode);
        ASSERT_NE(board, nullptr);
        board->headStart(c.tiles);
        for (int f = 0; f < 6000 && board->isBoosting(); ++f) frames(1);
        ASSERT_FALSE(board->isBoosting()) << c.tiles;
        // The boost may end a few tiles away from the number asked for, so the count is compared
        // loosely.
        EXPECT_NEAR(board->getTilesHit(), c.tiles, 3) << c.tiles;
        EXPECT_FALSE(board->isStarted()) << "the boost plays rows, the game starts at the next hit";
        // Three growths give 25 * 1.157625 = 28.94. Five would give 31.907, so the last case also
        // shows that the limit holds in a boost.
        const float g = std::pow(1.05f, static_cast<float>(c.growths));
        EXPECT_NEAR(board->getUpperTurn(), std::min(25.f * g, 31.875f), 1e-3f) << c.tiles;
        EXPECT_NEAR(board->getLowerTurn(), std::min(15.f * g, 19.125f), 1e-3f) << c.tiles;
        removeBoard();
    }
}

// ---- Cloudy -------------------------------------------------------------------------------

TEST_F(PlusTimed, CloudyCloudIsOneRowHighAndSweepsToTheSecondRowAndBackEveryFiveSeconds) {
    GameCloudy* board = nullptr;
    {
        engine::ScopedLogCapture logs;
        board = startPlus<GameCloudy>(GameCloudy::kSubMode);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(logs.count("repeat refused"), 0u);
    }
    engine::Sprite* cloud = board->getCloud();
    ASSERT_NE(cloud, nullptr);
    const float top = board->getContentSize().height;
    const float h = board->getTileSize().height;
    // The cloud hangs on the board itself and not on the board node as the darkness does. The
    // picture test below depends on it, as it hides the board node and still needs the cloud
    // drawn.
    EXPECT_EQ(cloud->getParent(), board);
    // With the anchor in the lower left corner, the cloud's y is its lower edge, so y = top puts
    // it just out of sight above the board.
    EXPECT_EQ(cloud->getAnchorPoint(), engine::Point(0.f, 0.f));
    EXPECT_FLOAT_EQ(cloud->getPositionY(), top) << "waits above the board";
    EXPECT_NEAR(cloud->boundingBox().size.width, board->getContentSize().width, 0.01f);
    EXPECT_NEAR(cloud->boundingBox().size.height, h, 0.01f) << "one row high";
    EXPECT_EQ(cloud->getColor(), engine::Color3B(208, 208, 208));
    ASSERT_NE(cloud->getTexture(), nullptr);
    const engine::Texture2D::TexParams params = cloud->getTexture()->getTexParameters();
    EXPECT_EQ(params.minFilter, kGlLinear);
    EXPECT_EQ(params.magFilter, kGlLinear);
    EXPECT_EQ(params.wrapS, kGlRepeat);
    EXPECT_EQ(params.wrapT, kGlClamp);
    frames(60);
    EXPECT_FLOAT_EQ(cloud->getPositionY(), top) << "still before the first hit";

    ASSERT_TRUE(hitNext(board));
    // The lower edge travels from the top of the board down to h. The cloud is one row high, so at
    // its lowest it covers the second row and leaves the first one free.
    const float span = top - h;
    const float perFrame = span / (GameCloudy::kSweepTime * 60.f);
    play(board, 480, [&](int i) {
        const float t = (i + 1) * kDt;
        const float p = std::fmod(t, 5.f);
        // Down for 2.5 s and up for 2.5 s at an even speed. At p = 1.25 and again at p = 3.75 the
        // cloud is halfway, once on each leg.
        const float expected = p < 2.5f ? top - span * p / 2.5f : h + span * (p - 2.5f) / 2.5f;
        EXPECT_NEAR(cloud->getPositionY(), expected, 2.f * perFrame + 0.5f) << "at " << t;
        EXPECT_GE(cloud->getPositionY(), h - 0.01f);
        EXPECT_LE(cloud->getPositionY(), top + 0.01f);
    });
    ASSERT_FALSE(board->isEnded());

    runToEnd();
    ASSERT_EQ(m_handOvers.panels.size(), 1u);
    // Unlike the darkness, the cloud is not hidden at the end. It stays where it stopped, and
    // reload() is what takes it back to the top.
    EXPECT_EQ(cloud->getNumberOfRunningActions(), 0u) << "the cloud stops with the round";
    const float stoppedAt = cloud->getPositionY();
    frames(30);
    EXPECT_FLOAT_EQ(cloud->getPositionY(), stoppedAt);

    board->reload();
    EXPECT_FLOAT_EQ(cloud->getPositionY(), top);
    EXPECT_EQ(cloud->getNumberOfRunningActions(), 0u);

    // Away in the background the cloud holds still; the next hit sets it going again.
    ASSERT_TRUE(hitNext(board));
    // One second brings the cloud two fifths of the way down. That distance matters below: ten
    // frames after the next hit it is lower than where it was held, which a sweep restarted from
    // the top could not be.
    play(board, 60);
    post(kNotificationDidEnterBackground);
    EXPECT_EQ(cloud->getNumberOfRunningActions(), 0u);
    const float heldAt = cloud->getPositionY();
    frames(60);
    EXPECT_FLOAT_EQ(cloud->getPositionY(), heldAt);
    post(kNotificationDidEnterForeground);
    ASSERT_TRUE(hitNext(board));
    frames(10);
    EXPECT_EQ(cloud->getNumberOfRunningActions(), 1u);
    EXPECT_LT(cloud->getPositionY(), heldAt);

    // The board takes its picture out of the texture cache when it goes.
    EXPECT_NE(engine::TextureCache::getInstance()->textureForKey(GameCloudy::kCloudPicture), nullptr);
    removeBoard();
    // Draining the pool carries out the releases still pending, so the board is really gone before
    // the cache is looked at.
    engine::PoolManager::drain();
    EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey(GameCloudy::kCloudPicture), nullptr);
}

TEST_F(PlusTimed, TheCloudPictureRepeatsAcrossTheBoardWithoutASeam) {
    engine::Image picture;
    ASSERT_TRUE(picture.initWithFile(std::string(MARIVEL_RES_DIR) + "/res/textures/cloud.png"));
    const int w = picture.getWidth();
    const int ph = picture.getHeight();
    EXPECT_EQ(ph, 256);
    // A power of two shares no bit with the number below it: 512 & 511 is 0, while 500 & 499 is
    // 496.
    EXPECT_EQ(w & (w - 1), 0) << "a power of two wide, so GL ES 2 can repeat it";
    EXPECT_LT(w, static_cast<int>(kDesignW)) << "narrower than the board, so the repeat shows";
    int seam = 0;
    int neighbour = 0;
    for (int y = 0; y < ph; ++y) {
        // The first and last columns lie side by side once the picture repeats. Their largest
        // difference in alpha is measured against that of two columns in the middle, which shows
        // how much the picture changes from one column to the next anyway.
        seam = std::max(seam, std::abs(picture.getPixel(0, y).a - picture.getPixel(w - 1, y).a));
        neighbour = std::max(neighbour, std::abs(picture.getPixel(w / 2, y).a - picture.getPixel(w / 2 + 1, y).a));
    }
    EXPECT_LE(seam, neighbour + 2) << "its ends meet like any two neighbouring columns";
    for (int x = 0; x < w; x += 7) {
        EXPECT_EQ(picture.getPixel(x, 0).a, 0) << "clear along the top, column " << x;
        EXPECT_EQ(picture.getPixel(x, ph - 1).a, 0) << "and the bottom";
        EXPECT_EQ(picture.getPixel(x, ph / 2).a, 255) << "a solid core";
    }

    // Drawn on the board: the band to the right of the picture's width repeats its left part,
    // where a clamped texture would smear its last column.
    engine::SceneRenderer::getInstance()->install(sharedContext());
    auto* board = startPlus<GameCloudy>(GameCloudy::kSubMode);
    ASSERT_NE(board, nullptr);
    // Hides the tiles, so that differences between the two strips come from the cloud alone. No
    // tile is hit either, so the cloud stays at the height it is given.
    board->getBoardNode()->setVisible(false);
    const float h = board->getTileSize().height;
    board->getCloud()->setPositionY(2.f * h);
    frames(1);
    const float scale = static_cast<float>(kSurfaceW) / kDesignW;
    // A line through the puffs of the upper edge, a quarter of the picture from its top.
    const int y = static_cast<int>((2.f * h + 0.75f * h) * scale);
    std::vector<uint8_t> row;
    ASSERT_TRUE(engine::Renderer::getInstance()->readPixels(0, y, kSurfaceW, 1, row));
    ASSERT_EQ(row.size(), static_cast<size_t>(kSurfaceW) * 4);
    // The width of the picture in surface pixels, which is how far apart two equal columns should
    // be.
    const int period = static_cast<int>(std::lround(w * scale));
    int lo = 255, hi = 0, worst = 0;
    // The strip ends 112 points in, so the picture's width plus 112 must fit within the design
    // width. With a wider picture x + period would read past the end of the row.
    for (int x = static_cast<int>(16 * scale); x < static_cast<int>(112 * scale); ++x) {
        const int left = row[static_cast<size_t>(x) * 4];
        const int right = row[static_cast<size_t>(x + period) * 4];
        lo = std::min(lo, left);
        hi = std::max(hi, left);
        worst = std::max(worst, std::abs(left - right));
    }
    // On a strip of one even colour any two halves would match, so the comparison counts only if
    // the line has real contrast.
    EXPECT_GT(hi - lo, 40) << "the line crosses the puffs";
    EXPECT_LE(worst, 12) << "the part past the picture's width repeats its start";
}
