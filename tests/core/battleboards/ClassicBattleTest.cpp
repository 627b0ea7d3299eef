// The classic battle board: a point a hit, two lost for a white tile with the error latch until
// the next row move, refused touches, the sub-mode rules and the back key.
#include <gtest/gtest.h>

#include <string>

#include "BattleBoardKit.h"
#include "BoardFixture.h"
#include "core/battle/PromptTips.h"
#include "core/app/NotificationNames.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/battle/GameClassicPvp.h"
#include "core/battle/PkManager.h"
#include "engine/text/LabelTTF.h"

using namespace boardtest;

namespace {

// Opens the board's protected score, leave flag and state to the tests. The constructor is
// private, so a probe comes from make(), which sets the mode before init() runs.
class ClassicProbe : public GameClassicPvp {
public:
    // Sets the global row and column counts before the board is constructed. A board whose init()
    // fails is deleted here and null comes back; otherwise it is autoreleased, so it lives on only
    // while a parent or another owner retains it.
    static ClassicProbe* make(int sub) {
        kRows = kCols = 4;
        auto* probe = new ClassicProbe(sub);
        probe->m_nMode = kGameModeSpeedPvp;
        if (!probe->init()) {
            delete probe;
            return nullptr;
        }
        probe->autorelease();
        return probe;
    }
    void setScore(int score) { m_nPvpScore = score; }
    void allowLeaving(bool allowed) { m_bCanLeave = allowed; }
    void setState(int state) { m_nPvpState = state; }

private:
    explicit ClassicProbe(int sub) : GameClassicPvp(sub) {}
};

}  // namespace

class ClassicBattle : public battleboards::OfflineBattleFixture {
protected:
    ClassicProbe* startProbe(int sub = 0) {
        // The lambda carries the sub-mode by value, which turns make() into the argument-free
        // factory that placePlaying takes.
        return placePlaying([sub] { return ClassicProbe::make(sub); });
    }
    // Waits out the row move after a hit.
    static void settle() { frames(20); }
};

TEST_F(ClassicBattle, AHitScoresOneAndMovesTheBoardOneRow) {
    ClassicProbe* board = startProbe();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getScoreText(), "0");
    for (int i = 1; i <= 5; ++i) {
        ASSERT_TRUE(hitNext(board));
        settle();
        EXPECT_EQ(board->getPvpScore(), i);
        EXPECT_EQ(board->getScoreText(), std::to_string(i));
    }
    EXPECT_EQ(board->getTilesHit(), 5);
    EXPECT_EQ(board->getFinish(), nullptr) << "the finish never shows in a battle of ordinary length";
}

TEST_F(ClassicBattle, AWhiteTileCostsTwoNeverBelowZeroAndFurtherErrorsWaitForTheNextRowMove) {
    const struct {
        int before;
        int after;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {5, 3}};
    for (const auto& c : cases) {
        ClassicProbe* board = startProbe();
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(hitNext(board));
        settle();
        // Set after the opening hit has settled, because that hit scores a point itself. From 1
        // the penalty would give -1 and is held at 0; from 5 it gives 3.
        board->setScore(c.before);
        engine::Sprite* white = whiteTileInHitRow(board);
        ASSERT_NE(white, nullptr);
        // The error count runs on through the loop's four boards, so each case compares with the
        // count it started from.
        const int errors = m_handOvers.errors;
        tap(centreOf(board, white));
        EXPECT_EQ(board->getPvpScore(), c.after) << c.before;
        EXPECT_TRUE(board->isErrorShown());
        EXPECT_EQ(m_handOvers.errors, errors + 1);
        EXPECT_FALSE(board->isEnded());
        EXPECT_TRUE(board->getTimeLabel()->isVisible()) << "the time left shows after an error";
        // The latch: another white tile is refused, no flash, no penalty.
        engine::Sprite* other = nullptr;
        // The other white tile must share the first one's row, so the latch alone can be the
        // reason for its refusal.
        for (engine::Sprite* t : board->getActiveTiles()) {
            if (t != white && t->getTag() == kTileWhite && t->getPositionY() == white->getPositionY()) other = t;
        }
        ASSERT_NE(other, nullptr);
        // Lifts the score well above zero first: a second penalty taken from 0 would be clamped
        // and pass unnoticed.
        board->setScore(c.after + 4);
        tap(centreOf(board, other));
        EXPECT_EQ(board->getPvpScore(), c.after + 4) << "latched";
        EXPECT_EQ(m_handOvers.errors, errors + 1);
        // The "-2" reaches the label, which then shows the score.
        frames(70);
        EXPECT_EQ(board->getScoreText(), std::to_string(c.after + 4));
        // A correct hit's row move lifts the latch.
        ASSERT_TRUE(hitNext(board));
        EXPECT_TRUE(board->isErrorShown()) << "until the move has finished";
        settle();
        EXPECT_FALSE(board->isErrorShown());
        engine::Sprite* again = whiteTileInHitRow(board);
        ASSERT_NE(again, nullptr);
        tap(centreOf(board, again));
        // The hit adds one to c.after + 4 and the new error takes two. With c.after at 3 the score
        // runs 7, 8, 6.
        EXPECT_EQ(board->getPvpScore(), std::max(c.after + 5 - 2, 0));
        frames(150);
        EXPECT_FALSE(board->getTimeLabel()->isVisible()) << "hidden again 2 s after the error";
        m_pScene->removeAllChildren();
    }
}

TEST_F(ClassicBattle, TouchesOffTheHitRowAreRefused) {
    ClassicProbe* board = startProbe();
    ASSERT_NE(board, nullptr);
    engine::Sprite* black = board->getTouchableTile(0);
    ASSERT_NE(black, nullptr);
    // A white tile of the row above the hit row, and the blank start row.
    engine::Sprite* above = nullptr;
    engine::Sprite* blank = nullptr;
    for (engine::Sprite* t : board->getActiveTiles()) {
        // The margin of one pixel keeps white tiles of the black tile's own row out of the search.
        if (t->getTag() == kTileWhite && t->getPositionY() > black->getPositionY() + 1.f) above = t;
        if (t->getTag() == kTileBlank) blank = t;
    }
    ASSERT_TRUE(above && blank);
    tap(centreOf(board, above, 0.f, 50.f));
    tap(centreOf(board, blank, 0.f, -60.f));
    EXPECT_EQ(board->getPvpScore(), 0);
    EXPECT_FALSE(board->isErrorShown());
    EXPECT_EQ(m_handOvers.errors, 0);
}

TEST_F(ClassicBattle, WithSubModeThreeNoTwoRowsShareTheirBlackColumn) {
    ClassicProbe* board = startProbe(3);
    ASSERT_NE(board, nullptr);
    // Sixty hits at one frame each replace the opening rows, so the tiles checked below are ones
    // dealt during play.
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(hitNext(board));
        frames(1);
    }
    settle();
    // Starts at a value no column has, so the first black tile passes. Each later one is compared
    // with the black tile before it in the list.
    float lastX = -1.f;
    for (engine::Sprite* t : board->getActiveTiles()) {
        if (t->getTag() != kTileBlack) continue;
        EXPECT_NE(t->getPositionX(), lastX);
        lastX = t->getPositionX();
    }
}

TEST_F(ClassicBattle, WithSubModeTwoTheBlackTilesFromTheFourthRowUpMoveAfterEachHit) {
    ClassicProbe* board = startProbe(2);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(hitNext(board));
    settle();
    ASSERT_TRUE(hitNext(board));
    const auto& tiles = board->getActiveTiles();
    // Takes the active tiles in groups of four, one group a row. The group starting at 12 is row
    // 4, the first that is asserted; the three before it are counted and left alone.
    for (size_t r = 0; r + 4 <= tiles.size(); r += 4) {
        int blacks = 0;
        for (size_t i = r; i < r + 4; ++i) blacks += tiles[i]->getTag() == kTileBlack ? 1 : 0;
        if (r / 4 + 1 >= 4) {
            EXPECT_EQ(blacks, 1) << "row " << r / 4 + 1 << " keeps one black tile";
        }
    }
}

TEST_F(ClassicBattle, TheBackKeyLeavesOnlyWhenLeavingIsAllowedAndOnlyOnce) {
    int left = 0;
    // Replaces the real way home with a counter, so the test can see how often the board asks to
    // leave.
    BoardHooks::services().leaveToHome = [&left](GameLayer*) { ++left; };
    ClassicProbe* board = startProbe();
    ASSERT_NE(board, nullptr);
    board->allowLeaving(false);
    UniqueNotificationCenter::getInstance()->postNotification(kNotificationPressBackKey);
    EXPECT_EQ(left, 0);
    EXPECT_FALSE(board->isHalted());
    board->allowLeaving(true);
    UniqueNotificationCenter::getInstance()->postNotification(kNotificationPressBackKey);
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(board->isHalted());
    // Calls the handler directly on the halted board, past the key notification: the second
    // request must be dropped by the board itself.
    board->backToHome(nullptr);
    EXPECT_EQ(left, 1);
}
