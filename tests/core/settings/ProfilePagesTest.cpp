// The profile pages: the three statistics rows over a prepared store, the headings' sums, and
// Reset asking first, then erasing the counters and bests in one commit and returning to the
// settings menu.
#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "core/app/UserData.h"
#include "core/front/ProfileDetail.h"
#include "core/front/ProfileHandler.h"
#include "core/front/ProfileLayer.h"
#include "core/game/GameDelegate.h"
#include "core/ui/CascadingScale9Sprite.h"
#include "core/ui/PopupLayer.h"
#include "core/ui/SpriteButton.h"

using namespace settingstest;

namespace {

// Fills a launched game with a few counters and one best score, then reads them through the
// profile page's detail pages or erases them with Reset. Counters and bests are numbered by game,
// while a detail page also counts its headings as rows, so the two numbers drift apart: game 0 is
// row 1, game 6 is row 8 and game 38 is row 45. prepareStore() needs the game launched and runs
// before a page is opened. Reset goes through a popup box whose answer comes back to the profile
// page.
class ProfilePages : public SettingsFixture {
protected:
    ProfileLayer* open() {
        MoreLayer* m = menu() ? menu() : openMenu();
        if (!m) return nullptr;
        tapTile(2);   // "Profile"
        seconds(StackPage::kSlideDuration + 0.05f);
        return topmost<ProfileLayer>();
    }
    // Row 0 leads to the best scores, row 1 to the games played and row 2 to the tiles. The
    // profile page has to be back in view before the next call, as its row is what gets tapped.
    ProfileDetail* openDetail(ProfileLayer* page, int row) {
        tap(inside(page->getRow(row), 0.5f, 0.5f));
        frames(1);
        seconds(StackPage::kSlideDuration + 0.05f);
        return topmost<ProfileDetail>();
    }
    // Three games of Classic 25, two of 50, one of the last event; a best in Arcade Normal.
    static void prepareStore() {
        UserData* user = Sharer::shareApp()->shareUserData();
        user->addPlayTimes(0, 3, false);
        user->addPlayTimes(1, 2, false);
        user->addPlayTimes(38, 1, false);
        user->addTilesTapped(6, 120, false);
        // The best is written straight into the store under the key for game 6, the same number
        // the tiles are added to, so both show up under Arcade.
        store()->setIntegerForKey(GameDelegate::getInstance()->getKeyBestByIndex(6), 321);
        store()->flush();
    }
    // The box is looked up anew on each call, because the one answered before has closed. The
    // waits on both sides of the tap cover its opening and closing.
    static void pressBoxButton(int index) {
        PopupLayer* box = PopupLayer::getPopupLayer(ProfileLayer::kResetPopupTag);
        ASSERT_NE(box, nullptr);
        seconds(PopupLayer::kAnimationTime + 0.05f);
        tap(inside(box->getButton(index), 0.5f, 0.5f));
        seconds(PopupLayer::kAnimationTime + 0.05f);
    }
};

TEST_F(ProfilePages, HeadingsSumTheirRowsBestScoreHeadingsShowNothingAndTheLastEventCountsOnlyItsRow) {
    launch();
    prepareStore();
    ProfileLayer* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getUserObject(), menu());

    ProfileDetail* games = openDetail(page, 1);   // "Games Played"
    ASSERT_NE(games, nullptr);
    EXPECT_EQ(games->getUserObject(), page);
    EXPECT_FALSE(page->isVisible());
    // Values are asked of the handler rather than read from cells, so rows that are scrolled out
    // of sight can be checked too.
    const ProfileHandler* h = games->getHandler();
    EXPECT_EQ(h->getProfileType(), kProfileGamesPlayed);
    EXPECT_EQ(h->valueText(0), "5") << "Classic: 3 of 25 and 2 of 50";
    EXPECT_EQ(h->valueText(1), Sharer::shareApp()->shareUserData()->getStringOfPlayTimes(0));
    EXPECT_EQ(h->valueText(7), "0") << "Arcade";
    // Row 44 is the seventh heading, so game 38 stands at row 38 + 7 = 45, directly below it.
    EXPECT_EQ(h->valueText(44), "1") << "the last heading sums row 45 only";
    backKey();
    seconds(StackPage::kSlideDuration + 0.05f);
    EXPECT_EQ(topmost<ProfileDetail>(), nullptr);
    EXPECT_TRUE(page->isVisible());

    ProfileDetail* best = openDetail(page, 0);
    ASSERT_NE(best, nullptr);
    // These are the seven heading rows. Bests are not summed, so their headings stay empty.
    for (int row : {0, 7, 13, 19, 25, 31, 44}) EXPECT_EQ(best->getHandler()->valueText(row), "") << row;
    // Game 6 has two headings above it, rows 0 and 7, which puts it at row 6 + 2 = 8.
    EXPECT_EQ(best->getHandler()->valueText(8), "321");
    backKey();
    seconds(StackPage::kSlideDuration + 0.05f);

    ProfileDetail* tiles = openDetail(page, 2);
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->getHandler()->valueText(7), "120") << "Arcade's tiles";
}

TEST_F(ProfilePages, ResetAsksFirstCancelKeepsEverythingOkErasesCountersAndBestsAndReturnsToTheMenu) {
    launch();
    prepareStore();
    const std::string bestKey = GameDelegate::getInstance()->getKeyBestByIndex(6);
    ProfileLayer* page = open();
    ASSERT_NE(page, nullptr);
    tap(page->getResetButton()->convertToWorldSpace(engine::Point(5.f, 5.f)));
    frames(1);
    pressBoxButton(1);   // "Cancel"
    EXPECT_EQ(topmost<ProfileLayer>(), page);
    EXPECT_EQ(store()->getIntegerForKey(bestKey, 0), 321);
    EXPECT_EQ(Sharer::shareApp()->shareUserData()->getPlayTimes(0), 3);

    tap(page->getResetButton()->convertToWorldSpace(engine::Point(5.f, 5.f)));
    frames(1);
    pressBoxButton(0);   // "OK"
    EXPECT_EQ(Sharer::shareApp()->shareUserData()->getPlayTimes(0), 0);
    // The default of -1 shows that Reset stores a zero under the key and does not remove it.
    EXPECT_EQ(store()->getIntegerForKey(bestKey, -1), 0);
    seconds(StackPage::kSlideDuration + 0.05f);
    EXPECT_EQ(topmost<ProfileLayer>(), nullptr) << "it returns to the settings menu";
    ASSERT_NE(menu(), nullptr);
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_TRUE(menu()->getMenu()->isEnabled());

    // Values read after a restart come from the store, so this proves that the zeros were
    // committed and not just held in memory.
    restart();
    EXPECT_EQ(Sharer::shareApp()->shareUserData()->getPlayTimes(0), 0) << "erased for good";
    EXPECT_EQ(Sharer::shareApp()->shareUserData()->getPlayTimes(38), 0);
    EXPECT_EQ(store()->getIntegerForKey(bestKey, -1), 0);
}

TEST_F(ProfilePages, AnAnswerAfterThePageWentReachesNobody) {
    launch();
    prepareStore();
    ProfileLayer* page = open();
    ASSERT_NE(page, nullptr);
    tap(page->getResetButton()->convertToWorldSpace(engine::Point(5.f, 5.f)));
    frames(1);
    PopupLayer* box = PopupLayer::getPopupLayer(ProfileLayer::kResetPopupTag);
    ASSERT_NE(box, nullptr);
    // Keeps the box readable after the page is gone, whatever else lets go of it. The release()
    // below balances it.
    box->retain();
    page->removeFromParentAndCleanup(true);   // the page goes while its question is open
    frames(2);
    // The page was the box's delegate. The pointer has to be null by now, or a late answer would
    // call a deleted page.
    EXPECT_EQ(box->getDelegate(), nullptr);
    box->release();
    EXPECT_EQ(Sharer::shareApp()->shareUserData()->getPlayTimes(0), 3);
}

}  // namespace
