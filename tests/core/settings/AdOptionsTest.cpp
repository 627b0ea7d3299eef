// The ad options page: it slides up over the settings menu, every mode row reads "Popup", the
// empty tile takes no touch, and its explanation box stays away for good after "Never Show Again".
#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "core/front/AdOptions.h"
#include "core/ui/CascadingScale9Sprite.h"
#include "core/ui/PopupLayer.h"
#include "engine/widgets/MenuItemSprite.h"

using namespace settingstest;

namespace {

// Opens the ad options page by calling the menu's ad handler directly and follows both the page
// and the explanation box that comes with it. The two animate on their own clocks:
// pressBoxButton() waits for the box, and the tests then wait for the page's slide. The answer
// given in the box is read from the store under AdOptions::kShowAboutKey, and its effect is seen
// by opening the page again.
class AdOptionsPage : public SettingsFixture {
protected:
    AdOptions* open() {
        MoreLayer* m = menu() ? menu() : openMenu();
        if (!m) return nullptr;
        m->ad(nullptr);
        // One frame only, so the page is returned while it is still sliding and its start below
        // the screen can be checked.
        frames(1);
        return topmost<AdOptions>();
    }
    static PopupLayer* box() { return PopupLayer::getPopupLayer(AdOptions::kPopupTag); }
    // The first wait lets the box finish opening before the tap, the second lets it close. The box
    // must be open, as the pointer is not checked here.
    static void pressBoxButton(int index) {
        seconds(PopupLayer::kAnimationTime + 0.05f);
        tap(inside(box()->getButton(index), 0.5f, 0.5f));
        seconds(PopupLayer::kAnimationTime + 0.05f);
    }
    static void leave() {
        backKey();
        seconds(StackPage::kSlideDuration + 0.05f);
    }
};

TEST_F(AdOptionsPage, SlidesUpOverTheMenuEveryRowReadsPopupAndTheEmptyTileTakesNoTouch) {
    launch();
    AdOptions* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_LT(page->getPositionY(), 0.f) << "it comes from below";
    EXPECT_EQ(page->getUserObject(), menu());
    ASSERT_NE(box(), nullptr) << "the first opening explains the page";
    pressBoxButton(0);
    seconds(StackPage::kSlideDuration);
    EXPECT_FLOAT_EQ(page->getPositionY(), 0.f);
    EXPECT_FALSE(menu()->isVisible());

    EXPECT_EQ(page->getLabel(0)->getString(), "Back");
    const char* const kModes[] = {"Classic", "Arcade", "Slide", "Rush", "Zen", "Arcade+"};
    for (int k = 0; k < AdOptions::kModeCount; ++k) {
        // Items 0 and 1 are "Back" and the empty tile, so mode k sits at item k + 2: "Slide", mode
        // 2, is item 4 with tag 2.
        EXPECT_EQ(page->getLabel(k + 2)->getString(), std::string(kModes[k]) + ": Popup");
        EXPECT_EQ(page->getItem(k + 2)->getTag(), k) << "the tile's tag is its mode";
    }
    EXPECT_FALSE(page->getItem(1)->isEnabled());
    EXPECT_FALSE(page->getLabel(1)->isVisible());
    tap(inside(page->getItem(1), 0.5f, 0.5f));
    frames(1);
    EXPECT_EQ(topmost<AdOptions>(), page) << "a touch on the empty tile does nothing";

    tap(inside(page->getItem(0), 0.5f, 0.5f));
    seconds(StackPage::kSlideDuration + 0.05f);
    EXPECT_EQ(topmost<AdOptions>(), nullptr);
    ASSERT_NE(menu(), nullptr);
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_TRUE(menu()->getMenu()->isEnabled());
}

TEST_F(AdOptionsPage, OkShowsTheExplanationAgainNextTimeNeverShowAgainKeepsItAwayAfterARestart) {
    launch();
    ASSERT_NE(open(), nullptr);
    ASSERT_NE(box(), nullptr);
    pressBoxButton(0);   // "OK"
    // With true as the default this holds whether OK stores true or stores nothing.
    EXPECT_TRUE(store()->getBoolForKey(AdOptions::kShowAboutKey, true));
    seconds(StackPage::kSlideDuration);
    leave();

    ASSERT_NE(open(), nullptr);
    ASSERT_NE(box(), nullptr) << "OK keeps the explanation";
    pressBoxButton(1);   // "Never Show Again"
    // The default is true, so false can only come from a stored value.
    EXPECT_FALSE(store()->getBoolForKey(AdOptions::kShowAboutKey, true));
    seconds(StackPage::kSlideDuration);
    leave();

    restart();
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(box(), nullptr) << "the choice outlives the run";
}

}  // namespace
