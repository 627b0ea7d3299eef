// The about and credits pages: the Update row only for a newer version, the contact rows by
// language and the links they open, and the credits page disabling the about rows while it shows.
#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "core/app/LocalizedString.h"
#include "core/app/UserData.h"
#include "core/front/AboutLayer.h"
#include "core/front/CreditsLayer.h"
#include "core/ui/ScrollViewExt.h"
#include "core/ui/SpriteButton.h"

using namespace settingstest;

namespace {

// Opens the about page from the settings menu and checks its rows, the links they pass to the host
// and the credits page above it. open() reuses a menu that is already up, so a test can close the
// page and open it again. Each change of page is followed by a wait slightly longer than the
// slide, since a back key during a slide is ignored. Links are read from the host's recorded
// openUrl calls, which pile up over a test, so the last one is the link just opened.
class AboutPages : public SettingsFixture {
protected:
    AboutLayer* open() {
        MoreLayer* m = menu() ? menu() : openMenu();
        if (!m) return nullptr;
        tapTile(11);   // "About"
        seconds(StackPage::kSlideDuration + 0.05f);
        return topmost<AboutLayer>();
    }
    static std::vector<std::string> urlsOpened() {
        std::vector<std::string> out;
        for (const auto& call : host().callsOf(kHostClass, "openUrl")) {
            if (!call.args.empty()) out.push_back(call.args[0].asText());
        }
        return out;
    }
};

TEST_F(AboutPages, TheUpdateRowShowsOnlyForAVersionAbove98) {
    const struct {
        int newest;
        // The values sit on both sides of the limit: 98 still gives five rows, 99 adds the sixth.
        int rows;
    } kCases[] = {{0, 5}, {98, 5}, {99, 6}};
    for (const auto& c : kCases) {
        // A restart clears away the page of the previous row. The version is set after it and
        // before open(), so the new page is built with it.
        if (scene()) restart(); else launch();
        Sharer::shareApp()->shareUserData()->setNewestVersion(c.newest, true);
        AboutLayer* page = open();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getRowCount(), c.rows) << "newest version " << c.newest;
        EXPECT_EQ(page->getRow(0)->getTag(), AboutLayer::kCreditsTag);
        EXPECT_EQ(page->getRow(1)->getTag(), AboutLayer::kRateTag);
        // The sixth row is inserted at index 2 and shares its tag with the rate row above it, so
        // the tag alone does not tell the two apart. Without it, index 2 holds the contact row
        // tagged 0.
        EXPECT_EQ(page->getRow(2)->getTag(), c.rows == 6 ? AboutLayer::kRateTag : 0);
    }
}

TEST_F(AboutPages, ContactRowsFollowTheLanguageAndOpenTheirLinks) {
    launch();
    AboutLayer* page = open();
    ASSERT_NE(page, nullptr);
    for (int tag : {0, 1, 2}) EXPECT_NE(page->getRowTagged(tag), nullptr) << tag;
    EXPECT_EQ(page->getRowTagged(3), nullptr);
    tap(inside(page->getRowTagged(1), 0.5f, 0.5f));
    frames(1);
    // Stops here when nothing was opened, because back() on an empty vector is undefined.
    ASSERT_FALSE(urlsOpened().empty());
    EXPECT_EQ(urlsOpened().back(), AboutLayer::settings().links[1]);
    // open() taps a tile of the menu, so the page has to slide away before it can be opened in the
    // other language.
    backKey();
    seconds(StackPage::kSlideDuration + 0.05f);

    Sharer::shareApp()->shareLocalizedString()->changeLanguage(1);
    page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getRowTagged(1), nullptr);
    ASSERT_NE(page->getRowTagged(4), nullptr);
    tap(inside(page->getRowTagged(4), 0.5f, 0.5f));
    frames(1);
    EXPECT_EQ(urlsOpened().back(), AboutLayer::settings().links[4]);
    tap(inside(page->getRowTagged(0), 0.5f, 0.5f));
    frames(1);
    // With start position 0, rfind can only match at the beginning: it gives 0 when the link
    // starts with "mailto:" and npos otherwise.
    EXPECT_EQ(urlsOpened().back().rfind("mailto:", 0), 0u) << "the e-mail row writes a mail";
}

TEST_F(AboutPages, CreditsDisableTheAboutRowsAndTheBackKeyReturnsOnePageAtATime) {
    launch();
    AboutLayer* about = open();
    ASSERT_NE(about, nullptr);
    tap(inside(about->getRowTagged(AboutLayer::kCreditsTag), 0.5f, 0.5f));
    frames(1);
    CreditsLayer* credits = topmost<CreditsLayer>();
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->getUserObject(), about);
    // Checked one frame after the tap, so the rows must be off while the credits still slide in,
    // not only once they cover the page.
    for (int i = 0; i < about->getRowCount(); ++i) EXPECT_FALSE(about->getRow(i)->isEnabled()) << i;
    seconds(StackPage::kSlideDuration + 0.05f);
    // y grows upward, so the smallest offset pulls the container down as far as it goes and brings
    // its top into view.
    EXPECT_FLOAT_EQ(credits->getScroll()->getContentOffset().y, credits->getScroll()->minContainerOffset().y)
        << "the credits start at their top";
    tap(credits->getVisitButton()->convertToWorldSpace(engine::Point(5.f, 5.f)));
    frames(1);
    EXPECT_EQ(urlsOpened().back(), AboutLayer::settings().makersUrl);

    backKey();
    seconds(StackPage::kSlideDuration + 0.05f);
    EXPECT_EQ(topmost<CreditsLayer>(), nullptr);
    EXPECT_TRUE(about->isVisible());
    for (int i = 0; i < about->getRowCount(); ++i) EXPECT_TRUE(about->getRow(i)->isEnabled()) << i;
    backKey();
    seconds(StackPage::kSlideDuration + 0.05f);
    EXPECT_EQ(topmost<AboutLayer>(), nullptr);
    ASSERT_NE(menu(), nullptr);
    EXPECT_TRUE(menu()->getMenu()->isEnabled());
}

}  // namespace
