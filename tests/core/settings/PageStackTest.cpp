// The front end's page stack two deep: home screen, settings menu, colour-theme page; each back
// key closes the topmost page, and a back key while any of them slides is ignored.
#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "core/app/UniqueNotificationCenter.h"

using namespace settingstest;

class PageStack : public SettingsFixture {};

TEST_F(PageStack, TwoPagesDeepTheBackKeyClosesOneAtATimeAndIsIgnoredWhileAnythingSlides) {
    MoreLayer* m = openMenu(false);
    ASSERT_NE(m, nullptr);
    backKey();
    seconds(StackPage::kSlideDuration + 0.05f);
    ASSERT_EQ(menu(), m) << "a back key while the menu slides up is ignored";
    EXPECT_FLOAT_EQ(m->getPositionY(), 0.f);

    tapTile(8);   // "Theme"
    ThemeLayer* t = themePage();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getUserObject(), m);
    EXPECT_GT(t->getPositionX(), 0.f) << "it comes from the right";
    EXPECT_FALSE(m->getMenu()->isEnabled()) << "the menu behind sleeps under the page";
    backKey();
    seconds(StackPage::kSlideDuration + 0.05f);
    ASSERT_EQ(themePage(), t) << "ignored while the page slides in";
    EXPECT_FALSE(m->isVisible());
    EXPECT_FLOAT_EQ(t->getPositionX(), 0.f);

    backKey();   // closes the theme page
    EXPECT_TRUE(m->isVisible());
    EXPECT_TRUE(m->getMenu()->isEnabled());
    frames(3);
    backKey();   // the menu slides back into view: ignored
    seconds(StackPage::kSlideDuration + 0.05f);
    EXPECT_EQ(themePage(), nullptr);
    ASSERT_EQ(menu(), m);
    EXPECT_FLOAT_EQ(m->getPositionX(), 0.f);
    EXPECT_FLOAT_EQ(m->getPositionY(), 0.f);

    backKey();   // closes the menu
    seconds(StackPage::kSlideDuration + 0.05f);
    EXPECT_EQ(menu(), nullptr);
    ASSERT_NE(home(), nullptr);
    EXPECT_TRUE(home()->isVisible());
    EXPECT_TRUE(home()->getMenu()->isEnabled());
    EXPECT_TRUE(UniqueNotificationCenter::getInstance()->hasObserver(home(), "KNotificationPressBackKey"));
}
