// The slide levels played from the home screen: the level list, a pass that unlocks the next
// level and survives a restart, a fail, the last level, the notes of close hits and the back key.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "LevelFixture.h"
#include "core/app/LocalizedString.h"
#include "engine/base/Clock.h"

using namespace leveltest;

namespace {

// Whether the rows split into `fragments` of the seven fragments and the three closing empty rows.
bool composedOf(const std::vector<std::string>& rows, int fragments) {
    // The size test has to come first: with fewer than three rows the unsigned subtraction would
    // wrap round and index far outside the vector.
    if (rows.size() < 3 || rows[rows.size() - 1] != "-1" || rows[rows.size() - 2] != "-1" || rows[rows.size() - 3] != "-1") {
        return false;
    }
    std::vector<std::vector<std::string>> pieces;
    for (const char* f : SlideLevel::kFragments) {
        // A fragment is one string of rows parted by commas. Empty pieces at its end are no rows
        // and are dropped, or the lengths compared below would be too long.
        std::vector<std::string> piece = Sharer::split(f, ",");
        while (!piece.empty() && piece.back().empty()) piece.pop_back();
        pieces.push_back(piece);
    }
    const size_t end = rows.size() - 3;
    // Tries the fragments in turn at row `at` and calls itself for the rest. When the rest can't
    // be split it goes on to the next fragment, since the first that matches need not be the right
    // one. It is a std::function because a plain lambda can't name itself.
    std::function<bool(size_t, int)> from = [&](size_t at, int left) {
        // With no fragments left the split counts only if it ends exactly at the closing rows;
        // leftover rows mean failure.
        if (left == 0) return at == end;
        for (const auto& piece : pieces) {
            // Keeps std::equal from running into the closing rows or past the end of the vector.
            if (at + piece.size() > end) continue;
            if (std::equal(piece.begin(), piece.end(), rows.begin() + static_cast<long>(at)) && from(at + piece.size(), left - 1)) {
                return true;
            }
        }
        return false;
    };
    return from(0, fragments);
}

}  // namespace

// Reaches the levels the way a player does, or makes the board directly where the list would be in
// the way.
class SlideLevels : public LevelFixture {
protected:
    // From the home screen's Slide tile, the list's button for the level.
    SlideLevel* startFromHome(int level) {
        EXPECT_NE(launch(), nullptr);
        seconds(2.f);
        tapButton(home()->getItem(2));
        frames(1);
        UILvs* list = levelList();
        // ASSERT_NE can't be used in a function that returns a value, so the failure is noted here
        // and null goes back for the caller's own ASSERT to stop on.
        EXPECT_NE(list, nullptr) << "the Slide tile opens the level list";
        if (!list) return nullptr;
        tapButton(list->getLevelButton(level));
        frames(1);
        // Null when no level board opened, as with a locked level: the stored level has to be at
        // least the one asked for.
        return dynamic_cast<SlideLevel*>(levelBoard());
    }
};

TEST_F(SlideLevels, ALevelIsItsFragmentsAndThreeEmptyRowsAndItsTargetCountsTheBlackTiles) {
    ASSERT_NE(launchWithoutHome(), nullptr);
    GameLayerNew* made = GameLayerNew::create(kGameModeSlideLevel);
    ASSERT_NE(made, nullptr);
    auto* board = dynamic_cast<SlideLevel*>(made);
    ASSERT_NE(board, nullptr);
    for (int level : {0, 1, 5, 11}) {
        for (long seed : {1L, 77L, 4242L}) {
            SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
            // Fixed seeds make a failing list come out the same on the next run.
            engine::Random::seed(seed);
            board->makeList(level);
            // 6 * level + 1 gives 1 fragment for level 0, 7 for level 1 and 67 for level 11.
            EXPECT_TRUE(composedOf(board->getRows(), 6 * level + 1));
            int target = 0;
            for (const std::string& row : board->getRows()) {
                if (row == "-1") continue;
                // A row with an underscore, such as "2_0", holds two black tiles; a plain number
                // is one.
                target += row.find('_') != std::string::npos ? 2 : 1;
            }
            EXPECT_EQ(board->getTarget(), target);
            if (level == 0) {
                // One fragment and the three closing rows: 13 or 14 rows mean a fragment of 10 or
                // 11.
                EXPECT_GE(board->getRows().size(), 13u);
                EXPECT_LE(board->getRows().size(), 14u);
            }
        }
    }
    // The second list counts 2 for "2_0", 1 for "1" and nothing for "-1", which makes 3.
    const struct { std::vector<std::string> rows; int target; } kTargets[] = {
        {{"-1", "-1", "-1"}, 0}, {{"2_0", "1", "-1"}, 3}, {{"1_3", "1_3", "", "0"}, 5},
    };
    for (const auto& c : kTargets) EXPECT_EQ(SlideLevel::targetOf(c.rows), c.target);
}

TEST_F(SlideLevels, APassedLevelUnlocksTheNextSurvivesARestartAndNextPlaysIt) {
    SlideLevel* board = startFromHome(0);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getLevel(), 0);
    EXPECT_EQ(levelList(), nullptr) << "the list went with the tap";
    dodge(board, 3000);
    ASSERT_TRUE(board->isPassed()) << "the finish line reached the bar";
    EXPECT_EQ(board->getTilesHit(), board->getTarget());
    EXPECT_EQ(result(), nullptr) << "the explosion first";
    // The result screen comes up after the explosion, so the wait has to outlast it.
    seconds(1.3f);
    auto* screen = dynamic_cast<UIGameOverLv*>(result());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(storedLevel(), 1);
    EXPECT_EQ(screen->getBestLabel()->getString(), "Success");
    // Levels count from 0 in the code and from 1 on screen: level 0 reads "LV.1", and the stored 1
    // names the second level as open.
    EXPECT_EQ(screen->getTitleLabel()->getString(), "Slide - LV.1");
    EXPECT_EQ(buttonText(screen->getButton(2)), "Next");

    tapButton(screen->getButton(2));
    frames(5);
    EXPECT_EQ(levelBoard(), board) << "Next reloads the same board";
    EXPECT_EQ(board->getLevel(), 1);
    EXPECT_FALSE(board->isBlocked());
    EXPECT_EQ(result(), nullptr) << "the reload takes the result away";
    EXPECT_TRUE(composedOf(board->getRows(), 7));

    restart();
    seconds(2.f);
    tapButton(home()->getItem(2));
    frames(1);
    ASSERT_NE(levelList(), nullptr);
    // The list is looked up again after the restart, so the number it shows is the one read back
    // from the store.
    EXPECT_EQ(levelList()->getUnlocked(), 1) << "the unlock was stored";
}

TEST_F(SlideLevels, ACollisionFailsTheLevelAndUnlocksNothing) {
    // Opens levels 0 to 2. Without it level 1 would be locked and startFromHome() would give null.
    storeLevel(2);
    SlideLevel* board = startFromHome(1);
    ASSERT_NE(board, nullptr);
    crash(board, 2000);
    ASSERT_TRUE(board->isBlocked());
    EXPECT_FALSE(board->isPassed());
    ASSERT_NE(board->getExplosion(), nullptr);
    seconds(1.3f);
    auto* screen = dynamic_cast<UIGameOverLv*>(result());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getBestLabel()->getString(), "Failed!");
    EXPECT_EQ(buttonText(screen->getButton(2)), "Again");
    EXPECT_EQ(storedLevel(), 2);
    tapButton(screen->getButton(2));
    frames(5);
    EXPECT_EQ(board->getLevel(), 1) << "Again plays the same level";
    EXPECT_EQ(result(), nullptr);
}

TEST_F(SlideLevels, PassingTheLastLevelStoresTwelveAndOffersAgain) {
    ASSERT_NE(launchWithoutHome(), nullptr);
    storeLevel(11);
    auto* board = dynamic_cast<SlideLevel*>(GameLayerNew::create(kGameModeSlideLevel));
    ASSERT_NE(board, nullptr);
    // The board isn't opened from the list here, so its level is set by hand, before reload()
    // deals the rows.
    board->setLevel(11);
    scene()->addChild(board, 0, kTagLevelBoard);
    board->reload();
    // The first touch starts the round; the finger lifts at once because the bar needn't move.
    down(engine::Point(320.f, 500.f));
    up(engine::Point(320.f, 500.f));
    // Every row dealt at once, then the board moved on until the finish line is under the bar.
    const int rows = static_cast<int>(board->getRows().size());
    while (board->getRowPos() <= rows) board->newRow();
    // The loop above ends with the row position past the list's last row, and by then the finish
    // line has to be on the board.
    ASSERT_NE(board->getFinishLine(), nullptr);
    engine::Node* scroll = board->getScrollNode();
    // A child's height adds to its parent's: a line at 9000 in a node at -9000 comes out at 0. The
    // frame after it lets the board notice the line.
    scroll->setPositionY(-board->getFinishLine()->getPositionY());
    frames(1);
    ASSERT_TRUE(board->isPassed());
    seconds(1.3f);
    auto* screen = dynamic_cast<UIGameOverLv*>(result());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(storedLevel(), 12);
    EXPECT_FALSE(screen->hasNext());
    EXPECT_EQ(buttonText(screen->getButton(2)), "Again");
    EXPECT_EQ(screen->getTitleLabel()->getString(), "Slide - LV.12");
}

TEST_F(SlideLevels, TheListColoursAndOpensUpToTheStoredLevel) {
    ASSERT_NE(launch(), nullptr);
    seconds(2.f);
    const engine::Color3B green(0, 255, 0), grey(166, 166, 166);
    // Values outside the range are pulled to its ends: 40 opens as much as 12, and -3 as little as
    // 0.
    const struct { int stored; int unlocked; } kCases[] = {{0, 0}, {1, 1}, {12, 12}, {40, 12}, {-3, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "stored level " << c.stored);
        storeLevel(c.stored);
        tapButton(home()->getItem(2));
        frames(1);
        UILvs* list = levelList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getUnlocked(), c.unlocked) << "read clamped to 0..12";
        for (int tag = 0; tag < UILvs::kButtonCount; ++tag) {
            SpriteButton* b = list->getLevelButton(tag);
            ASSERT_NE(b, nullptr);
            // The unlocked number is itself an open button: with 1, buttons 0 and 1 are green and
            // button 2 is grey.
            const engine::Color3B want = tag <= c.unlocked ? green : grey;
            EXPECT_TRUE(b->getColor() == want) << "button " << tag;
        }
        EXPECT_EQ(buttonText(list->getLevelButton(12)), "\u221E");
        EXPECT_EQ(buttonText(list->getLevelButton(0)), "1");
        // A locked level does nothing; the list stays.
        if (c.unlocked < 12) {
            // Taps the first button past the open ones. With 12 unlocked the endless button is
            // open too, so that case is left out.
            tapButton(list->getLevelButton(c.unlocked + 1));
            frames(1);
            EXPECT_EQ(levelList(), list);
            EXPECT_EQ(levelBoard(), nullptr);
        }
        // The list has to close before the next pass, which opens a new one to read the next
        // stored value.
        backKey();
        frames(1);
        EXPECT_EQ(levelList(), nullptr);
        EXPECT_TRUE(home()->getItem(0)->isEnabled()) << "the back key gives the home screen its menu back";
    }
    // "∞" opens the endless mode once every level is passed.
    storeLevel(12);
    tapButton(home()->getItem(2));
    frames(1);
    tapButton(levelList()->getLevelButton(12));
    frames(1);
    EXPECT_NE(dynamic_cast<SlideMode*>(levelBoard()), nullptr);
    // The default is true, so a false here can come only from a stored value.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("new_red_dot_show_3", true));
}

TEST_F(SlideLevels, TwoHitsWithinATenthOfASecondPlayOneNote) {
    ASSERT_NE(launchWithoutHome(), nullptr);
    int notes = 0;
    // Stands in for the sound and counts the calls that ask for a note.
    BoardHooks::sounds().playTouchEffect = [&notes](bool note) { notes += note ? 1 : 0; };
    auto* board = dynamic_cast<SlideLevel*>(GameLayerNew::create(kGameModeSlideLevel));
    ASSERT_NE(board, nullptr);
    scene()->addChild(board, 0, kTagLevelBoard);
    board->reload();
    // Deals rows ahead so that there is a touchable tile for the six hits below.
    for (int i = 0; i < 8; ++i) board->newRow();
    // Each gap counts from the hit before, noted or not.
    const struct { int afterMs; int notes; } kHits[] = {{0, 1}, {50, 1}, {60, 1}, {100, 1}, {101, 2}, {500, 3}};
    for (const auto& hit : kHits) {
        // The gaps come from moving the clock by hand, and touch() is called directly, so no frame
        // adds time of its own. The third hit is 110 ms after the noted one but 60 ms after the
        // second, and stays silent. A gap of exactly 100 ms is silent too; 101 ms plays.
        engine::Clock::advanceMillis(hit.afterMs);
        engine::Sprite* tile = board->getTouchableTile(0);
        ASSERT_NE(tile, nullptr);
        board->touch(tile);
        EXPECT_EQ(notes, hit.notes) << "a hit " << hit.afterMs << " ms after the previous one";
    }
    EXPECT_EQ(board->getTilesHit(), 6) << "every hit counts";
    // The score is padded to two digits.
    EXPECT_EQ(board->getScoreText(), "06");
}

TEST_F(SlideLevels, TheBackKeyLeadsFromTheLevelResultToTheListAndFromThereHome) {
    SlideLevel* board = startFromHome(0);
    ASSERT_NE(board, nullptr);
    crash(board, 2000);
    seconds(1.3f);
    ASSERT_NE(dynamic_cast<UIGameOverLv*>(result()), nullptr);
    // Leaving the result builds a new home screen, so home and list are fetched again after the
    // wait and the old board pointer is no longer used.
    backKey();
    seconds(2.f);
    ASSERT_NE(home(), nullptr);
    ASSERT_NE(levelList(), nullptr) << "the level list over a new home screen";
    EXPECT_EQ(result(), nullptr);
    EXPECT_EQ(levelBoard(), nullptr);
    backKey();
    frames(1);
    EXPECT_EQ(levelList(), nullptr);
    EXPECT_TRUE(home()->getItem(2)->isEnabled());
    tapButton(home()->getItem(2));
    frames(1);
    EXPECT_NE(levelList(), nullptr) << "the Slide tile opens the list again";
}
