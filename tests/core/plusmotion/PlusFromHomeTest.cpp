// The home screen's Arcade+ list starts the moving variants like any other sub-mode.
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "core/game/GameRotate.h"
#include "core/game/GameShake.h"
#include "core/game/GameShift.h"
#include "engine/widgets/TableViewCell.h"

using namespace hometest;

using PlusFromHome = HomeFixture;

// Each pass goes from the home screen through the list to a board and back again, so the three
// variants also prove that a board can be left and another started from the same home screen.
TEST_F(PlusFromHome, ARowOfTheArcadePlusListStartsItsMovingVariant) {
    ASSERT_NE(launch(), nullptr);
    seconds(2.f);
    for (int sub : {7, 8, 10}) {
        HomeLayer* h = home();
        ASSERT_NE(h, nullptr) << sub;
        h->showSubItems(kGameModeArcadePlus, sub);
        // Time for the list to come in before a row is tapped.
        seconds(1.2f);
        GameSubList* list = h->getSubList(kGameModeArcadePlus);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getMode(), kGameModeArcadePlus);
        // The row's index is the sub-mode number itself.
        engine::TableViewCell* row = list->cellAtIndex(static_cast<unsigned int>(sub));
        ASSERT_NE(row, nullptr) << sub;
        tap(inside(row, 0.5f, 0.5f));
        frames(2);
        GameLayer* b = board();
        ASSERT_NE(b, nullptr) << sub;
        EXPECT_EQ(scene()->getTag(), kGameModeArcadePlus);
        EXPECT_EQ(b->getSubMode(), sub);
        switch (sub) {
            // A GameShake passes a cast to GameRotate too, so the turning board must also be shown
            // not to be a shaking one.
            case 7: EXPECT_TRUE(dynamic_cast<GameRotate*>(b) && !dynamic_cast<GameShake*>(b)); break;
            case 8: EXPECT_NE(dynamic_cast<GameShake*>(b), nullptr); break;
            default: EXPECT_NE(dynamic_cast<GameShift*>(b), nullptr); break;
        }
        EXPECT_NE(b->getTouchableTile(0), nullptr) << "reloaded and ready";
        backKey();
        // The next pass asserts that the home screen is back, which this wait allows for.
        seconds(2.f);
    }
}
