// The home screen's Arcade+ list starts the three timed boards, as a player would reach them.
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "core/game/GameCloudy.h"
#include "core/game/GameLightning.h"
#include "core/game/GameUnstable.h"
#include "engine/widgets/TableViewCell.h"

using namespace hometest;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class PlusTimedHome : public HomeFixture {};

TEST_F(PlusTimedHome, TheArcadePlusListStartsLightningUnstableAndCloudy) {
    ASSERT_NE(launch(), nullptr);
    seconds(2.f);
    // The lambdas capture nothing, so they convert to plain function pointers and one loop can
    // check three different board classes.
    const struct {
        int sub;
        bool (*isVariant)(GameLayer*);
    } cases[] = {
        {GameLightning::kSubMode, [](GameLayer* b) { return dynamic_cast<GameLightning*>(b) != nullptr; }},
        {GameUnstable::kSubMode, [](GameLayer* b) { return dynamic_cast<GameUnstable*>(b) != nullptr; }},
        {GameCloudy::kSubMode, [](GameLayer* b) { return dynamic_cast<GameCloudy*>(b) != nullptr; }},
    };
    // All three boards start from one launch. The home layer is looked up again on each pass,
    // since the pass before went to a board and back.
    for (const auto& c : cases) {
        HomeLayer* h = home();
        ASSERT_NE(h, nullptr) << c.sub;
        h->showSubItems(kGameModeArcadePlus, c.sub);
        seconds(1.2f);
        GameSubList* list = h->getSubList(kGameModeArcadePlus);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->getMode(), kGameModeArcadePlus);
        // The sub-mode doubles as the row's index in the list.
        engine::TableViewCell* cell = list->cellAtIndex(static_cast<unsigned int>(c.sub));
        ASSERT_NE(cell, nullptr) << c.sub;
        // A tap on the middle of the row, not a direct call, so the touch has to find its way to
        // the cell.
        tap(inside(cell, 0.5f, 0.5f));
        frames(2);
        ASSERT_NE(board(), nullptr) << c.sub;
        EXPECT_TRUE(c.isVariant(board())) << c.sub;
        EXPECT_EQ(board()->getMode(), kGameModeArcadePlus);
        EXPECT_EQ(board()->getSubMode(), c.sub);
        EXPECT_EQ(scene()->getTag(), kGameModeArcadePlus);
        EXPECT_EQ(kRows, 4);
        EXPECT_FALSE(board()->isEnded());
        EXPECT_NE(board()->getTouchableTile(0), nullptr) << "reloaded and ready for the first hit";

        // Back to the home screen. The board must be gone before the next pass asks for the home
        // layer.
        backKey();
        seconds(2.f);
        ASSERT_EQ(board(), nullptr) << c.sub;
    }
}
