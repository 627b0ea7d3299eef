// The languages page: 14 languages by their own names, the check on the active language (none
// for a language the list does not offer), "Confirm" switching the texts and relabelling the
// home screen and the settings menu, and nothing posted when the language stays.
#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "core/app/LocalizedString.h"
#include "core/front/LanguageHandler.h"
#include "core/front/LanguageLayer.h"
#include "core/front/LanguageTable.h"
#include "core/ui/SpriteButton.h"
#include "engine/base/Number.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/TableViewCell.h"

using namespace settingstest;

namespace {

// Counts the language-change posts and keeps the last language posted.
class LanguagePosts : public engine::Ref {
public:
    // Listens from construction on, so only language changes made after this object exists are
    // counted.
    LanguagePosts() {
        engine::NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(LanguagePosts::heard),
                                                               "kNotificationLanguageChanged", nullptr);
    }
    // The tests keep this object on the stack. It has to leave the centre before it dies, or the
    // next post would call a dead object.
    ~LanguagePosts() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    void heard(engine::Ref* object) {
        ++count;
        // A post without an Integer is still counted but leaves the last language as it was; -1
        // means none has arrived.
        if (auto* n = dynamic_cast<engine::Integer*>(object)) last = n->getValue();
    }
    int count = 0;
    int last = -1;
};

// Holds the steps the tests string together: open() the page, chooseRow() to move the check,
// confirm() to apply it. Rows and language numbers are different things: row 0 is language 0, row
// 7 is language 10 and row 8 is language 5. After confirm() a test has to wait out the slide
// before it calls open() again.
class LanguagesPage : public SettingsFixture {
protected:
    LanguageLayer* open() {
        MoreLayer* m = menu() ? menu() : openMenu();
        if (!m) return nullptr;
        tapTile(9);   // "Language"
        seconds(StackPage::kSlideDuration + 0.05f);
        return topmost<LanguageLayer>();
    }
    static int activeLanguage() { return Sharer::shareApp()->shareLocalizedString()->getLanguage(); }
    // Taps the cell of a row. The table gives null for a row out of sight, so the row is scrolled
    // in with animation, given 1.1 s to arrive and asked for again. A failed ASSERT leaves only
    // this helper, and the calling test runs on.
    static void chooseRow(LanguageLayer* page, int row) {
        engine::TableViewCell* cell = page->getTable()->cellAtIndex(static_cast<unsigned int>(row));
        if (!cell) {
            // Out of sight: bring it into view first.
            page->getTable()->scrollToCell(static_cast<unsigned int>(row), true);
            seconds(1.1f);
            cell = page->getTable()->cellAtIndex(static_cast<unsigned int>(row));
        }
        ASSERT_NE(cell, nullptr) << "row " << row;
        tap(inside(cell, 0.3f, 0.5f));
        seconds(0.3f);
    }
    // Taps 10 points in from the button's left edge at half its height. It runs a single frame, so
    // a test can check what changed at once, before the page has slid away.
    static void confirm(LanguageLayer* page) {
        tap(page->getConfirmButton()->convertToWorldSpace(engine::Point(10.f, page->getConfirmButton()->getContentSize().height / 2.f)));
        frames(1);
    }
};

TEST_F(LanguagesPage, ListsEveryLanguageByItsOwnNameAndConfirmSwitchesTheHomeScreenAndTheMenuToAnotherScript) {
    launch();
    LanguagePosts posts;
    LanguageLayer* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getUserObject(), menu());
    EXPECT_EQ(page->getTable()->getChosenRow(), 0) << "English is active";
    EXPECT_TRUE(page->getTable()->getCheckMark()->isVisible());
    const std::string names[] = {"English", "简体中文", "繁體中文", "한국어", "Française", "Nederlands", "Pусский",
                                 "日本語", "Deutsch", "Español", "Italiano", "ภาษาไทย", "Português", "Türkçe"};
    for (int row = 0; row < LanguageTable::kRowCount; ++row) {
        EXPECT_EQ(LanguageTable::kRows[row].name, names[row]);
    }
    auto* first = dynamic_cast<engine::LabelTTF*>(page->getTable()->cellAtIndex(0)->getChildByTag(LanguageHandler::kNameTag));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getString(), "English");

    chooseRow(page, 7);   // 日本語
    EXPECT_EQ(page->getChosenRow(), 7);
    // Rows are counted from the top but y from the bottom, and a row is 88 high. The centre of row
    // 7 of 14 is therefore (14 - 7 - 0.5) * 88 = 572.
    EXPECT_FLOAT_EQ(page->getTable()->getCheckMark()->getPositionY(), (14 - 7 - 0.5f) * 88.f);
    EXPECT_EQ(activeLanguage(), 0) << "nothing changes before Confirm";
    confirm(page);
    EXPECT_EQ(activeLanguage(), 10);
    EXPECT_EQ(posts.count, 1);
    EXPECT_EQ(posts.last, 10);
    const std::string japaneseBack = Sharer::shareApp()->shareLocalizedString()->localizedStringForKey("Back");
    // Guards the label check below: if the translation equalled the English word, the check would
    // pass without any relabelling.
    ASSERT_NE(japaneseBack, "Back");
    seconds(StackPage::kSlideDuration + 0.05f);
    EXPECT_EQ(topmost<LanguageLayer>(), nullptr);
    ASSERT_NE(menu(), nullptr);
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_EQ(labelText(0), japaneseBack) << "the menu relabelled itself";
    // The default of -1 tells a missing key from a stored language.
    EXPECT_EQ(store()->getIntegerForKey(LocalizedString::kLanguageKey, -1), 10);
    const std::string japaneseClassic = Sharer::shareApp()->shareLocalizedString()->localizedStringForKey("Classic");
    ASSERT_NE(japaneseClassic, "Classic");
    ASSERT_NE(home(), nullptr);
    EXPECT_EQ(home()->getLabel(0)->getString(), japaneseClassic) << "the home screen behind relabelled itself";

    restart();
    EXPECT_EQ(activeLanguage(), 10) << "the choice outlives the run";
}

TEST_F(LanguagesPage, ALanguageWithoutARowShowsNoCheckEnglishCanBePickedAndTheActiveRowPostsNothing) {
    launch();
    // Done before the observer is built, so this change is not among the counted posts.
    Sharer::shareApp()->shareLocalizedString()->changeLanguage(11);   // hu: the list has no row for it
    LanguagePosts posts;
    LanguageLayer* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->getTable()->getCheckMark()->isVisible());
    EXPECT_EQ(page->getChosenRow(), LanguageTable::kNoRow);
    // Confirming without a chosen row still closes the page, which is why it can be opened again
    // below.
    confirm(page);   // nothing chosen: nothing changes
    EXPECT_EQ(activeLanguage(), 11);
    EXPECT_EQ(posts.count, 0);
    seconds(StackPage::kSlideDuration + 0.05f);

    page = open();
    ASSERT_NE(page, nullptr);
    chooseRow(page, 0);   // English
    confirm(page);
    EXPECT_EQ(activeLanguage(), 0);
    EXPECT_EQ(posts.count, 1);
    seconds(StackPage::kSlideDuration + 0.05f);

    page = open();
    chooseRow(page, 8);   // Deutsch
    confirm(page);
    EXPECT_EQ(activeLanguage(), 5);
    seconds(StackPage::kSlideDuration + 0.05f);

    page = open();
    EXPECT_EQ(page->getChosenRow(), 8);
    confirm(page);   // the active row again
    // The two posts are those for English and Deutsch. A third would mean that confirming the
    // active row had posted as well.
    EXPECT_EQ(posts.count, 2) << "confirming the active language posts nothing";
}

TEST_F(LanguagesPage, BackWhileThePageSlidesInIsIgnored) {
    launch();
    MoreLayer* m = openMenu();
    ASSERT_NE(m, nullptr);
    // Only one frame passes after this tap, so the back key and the Confirm tap below both arrive
    // during the slide. Neither may close the page.
    tapTile(9);
    LanguageLayer* page = topmost<LanguageLayer>();
    ASSERT_NE(page, nullptr);
    backKey();
    confirm(page);
    seconds(StackPage::kSlideDuration + 0.05f);
    EXPECT_EQ(topmost<LanguageLayer>(), page);
    EXPECT_FLOAT_EQ(page->getPositionX(), 0.f);
    // The same key works once the slide is over, which shows that the first one was ignored
    // because of the slide.
    backKey();
    seconds(StackPage::kSlideDuration + 0.05f);
    EXPECT_EQ(topmost<LanguageLayer>(), nullptr);
    EXPECT_TRUE(m->getMenu()->isEnabled());
}

}  // namespace
