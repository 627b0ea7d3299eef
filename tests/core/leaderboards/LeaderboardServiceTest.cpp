// The leaderboard service page: the check follows the touched row, and only a changed choice is
// stored and reported when the page is left.
#include "LeaderboardFixture.h"
#include "core/app/UserData.h"
#include "core/front/LeaderboardSelectionLayer.h"
#include "core/ui/SpriteButton.h"
#include "core/ui/TableViewExt.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/TableViewCell.h"

using namespace leaderboardtest;
using engine::Point;

namespace {

// Opens the leaderboard service page over a new home screen, taps rows of its table, leaves it,
// and then compares the check marks, the stored "LeaderboardType" and the analytics events. A test
// starts with open() and has to stop when that gives null. Taps go straight to the page's touch
// handler, and the choice it holds is the number of the tapped row: 0 for the social service, 1
// for the platform's. After leaving, the slide has to run out before the page can be expected
// gone.
class LeaderboardService : public LeaderboardFixture {
protected:
    LeaderboardSelectionLayer* open() {
        launch();
        HomeLayer* behind = freshHome();
        LeaderboardSelectionLayer* page = LeaderboardSelectionLayer::create();
        EXPECT_NE(page, nullptr);
        if (!page) return nullptr;
        page->show(behind);
        // Lets the slide-in finish; callers read the page's resting position and the hidden home
        // screen straight after.
        seconds(1.f);
        return page;
    }
    static bool checked(LeaderboardSelectionLayer* page, unsigned int row) {
        engine::TableViewCell* cell = page->getTable()->cellAtIndex(row);
        // A missing cell or check node reads as unchecked, so the tests pair an expected false
        // with an expected true on the other row.
        engine::Node* check = cell ? cell->getChildByTag(LeaderboardSelectionLayer::kCheckTag) : nullptr;
        return check && check->isVisible();
    }
    static void leave(LeaderboardSelectionLayer* page) {
        ASSERT_NE(page->getBackButton(), nullptr);
        page->back(page->getBackButton());
        // Waits a tenth of a second past the slide, so the page is gone when the caller looks for
        // it.
        seconds(LeaderboardSelectionLayer::kSlideDuration + 0.1f);
    }
    // -1 is the default handed to the read, which tells a key never written from a stored service;
    // with a real service as default the two would look alike.
    static bool typeStored() { return store()->getIntegerForKey("LeaderboardType", -1) != -1; }
};

TEST_F(LeaderboardService, ShowsBothServicesWithThePlatformServiceChecked) {
    LeaderboardSelectionLayer* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getPositionX(), 0.f);
    EXPECT_FALSE(home()->isVisible());
    EXPECT_EQ(page->getInitial(), kLeaderboardTypeGameService);
    for (unsigned int row : {0u, 1u}) {
        engine::TableViewCell* cell = page->getTable()->cellAtIndex(row);
        ASSERT_NE(cell, nullptr) << row;
        auto* name = dynamic_cast<engine::LabelTTF*>(cell->getChildByTag(LeaderboardSelectionLayer::kNameTag));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), row == 0 ? "KTPlay" : "GameCenter");
    }
    EXPECT_FALSE(checked(page, 0));
    EXPECT_TRUE(checked(page, 1));
}

TEST_F(LeaderboardService, LeavingStoresAndReportsOnlyAChangedChoice) {
    // The taps are row numbers in order. In the third case 0 and then 1 ends on the row that was
    // checked at the start: the choice is compared with the first one, so having tapped is not
    // enough to store.
    struct Case {
        const char* name;
        std::vector<unsigned int> taps;
        bool stored;
    };
    const std::vector<Case> cases = {
        {"no touch", {}, false},
        {"the checked row again", {1}, false},
        {"the social SDK, then the platform service again", {0, 1}, false},
        {"the social SDK", {0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest runs this pair once around the whole test, so the loop repeats it by hand to give
        // the next case its own launch.
        TearDown();
        SetUp();
        LeaderboardSelectionLayer* page = open();
        ASSERT_NE(page, nullptr);
        // Drops the calls made by launching and opening, so the sign-in check below sees what the
        // taps and the leaving cause.
        host().clearCalls();
        for (unsigned int row : c.taps) {
            page->tableCellTouched(page->getTable(), page->getTable()->cellAtIndex(row));
            EXPECT_EQ(page->getChosen(), static_cast<int>(row));
            EXPECT_TRUE(checked(page, row));
            EXPECT_FALSE(checked(page, 1 - row));
        }
        leave(page);
        EXPECT_EQ(pageOf<LeaderboardSelectionLayer>(), nullptr);
        EXPECT_TRUE(home()->isVisible());
        EXPECT_EQ(typeStored(), c.stored);
        const std::vector<AnalyticsEvent> events = eventsNamed(LeaderboardSelectionLayer::kSwitchEvent);
        if (c.stored) {
            EXPECT_EQ(store()->getIntegerForKey("LeaderboardType", -1), kLeaderboardTypeSocial);
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].label, "KTPLAY");
        } else {
            EXPECT_TRUE(events.empty());
        }
        // No sign-in for the social SDK nor for an unchanged choice.
        EXPECT_TRUE(host().callsOf(kHostClass, "gameServicesSignIn").empty());
    }
}

TEST_F(LeaderboardService, TheBackKeyLeavesToo) {
    LeaderboardSelectionLayer* page = open();
    ASSERT_NE(page, nullptr);
    // Row 0 differs from the starting choice; without a change there would be nothing stored to
    // show that the key saves as the button does.
    page->tableCellTouched(page->getTable(), page->getTable()->cellAtIndex(0));
    backKey();
    seconds(LeaderboardSelectionLayer::kSlideDuration + 0.1f);
    EXPECT_EQ(pageOf<LeaderboardSelectionLayer>(), nullptr);
    EXPECT_EQ(store()->getIntegerForKey("LeaderboardType", -1), kLeaderboardTypeSocial);
}

}  // namespace
