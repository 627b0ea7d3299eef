// The leaderboard page over the empty cache and over a filled one: the stored view and tab come
// back, the tabs pick the table by mode, a pull past the bottom asks for the next page and the
// SDK's answer reloads only its own leaderboard.
#include "LeaderboardFixture.h"
#include "core/front/KTLeaderboardCell.h"
#include "core/front/KTLeaderboardLayer.h"
#include "core/front/KTLeaderboardMode.h"
#include "core/front/KTLeaderboardTable.h"
#include "core/front/KTLeaderboardTabs.h"
#include "core/game/GameDelegate.h"
#include "core/ui/LoadingLayer.h"
#include "core/ui/PopupLayer.h"
#include "core/ui/SpriteButton.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/String.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/TableViewCell.h"
#include "engine/widgets/TableViewDataSource.h"
#include "core/ui/TableViewExt.h"
#include <algorithm>

using namespace leaderboardtest;
using engine::Point;

namespace {

// A missing table or data source also gives 0, so a test that expects no rows has to check the
// table itself first.
unsigned int rows(engine::TableView* table) {
    return table && table->getDataSource() ? table->getDataSource()->numberOfCellsInTableView(table) : 0u;
}

int indexOf(int tab, int sub) { return GameDelegate::getInstance()->getSubModeIndex(tab, sub); }

// Opens the page over a fresh home screen and plays the SDK's part: fillCache puts players into
// the cache and post sends the answer that tells the table about them. The cache points into
// m_users, so the entries have to outlive the page's use of them.
class LeaderboardPage : public LeaderboardFixture {
protected:
    // Players stored before this call are still cached when the page is built. The result is null
    // when the page can't be created, so callers assert on it before going on.
    KTLeaderboardLayer* open(bool draw = false) {
        launch(draw);
        HomeLayer* behind = freshHome();
        KTLeaderboardLayer* page = KTLeaderboardLayer::create();
        EXPECT_NE(page, nullptr);
        if (!page) return nullptr;
        page->show(behind);
        // Gives the page time to finish coming in, so that tests see it at its resting position.
        seconds(1.f);
        return page;
    }
    // Twelve players in the cache of the (only, empty) leaderboard id the SDK-less program has.
    void fillCache(int count = 12) {
        // Resizing may move the entries, so it comes before the first pointer is taken, and the
        // whole page is then stored again from index 0.
        m_users.resize(static_cast<size_t>(count));
        std::vector<KTUserC*> entries;
        for (int i = 0; i < count; ++i) {
            KTUserC& u = m_users[static_cast<size_t>(i)];
            u.userId = "player" + std::to_string(i);
            u.nickname = "Player " + std::to_string(i + 1);
            // Scores fall by 37 a place, from 1000 for the first player to 593 for the twelfth, so
            // they agree with the ranks.
            u.score = std::to_string(1000 - i * 37);
            u.rank = i + 1;
            entries.push_back(&u);
        }
        // The total equals the number stored, so the cache counts as complete.
        LeaderboardData::sharedInstance()->storePage("", 0, entries, count);
    }
    // Every value travels as a string, the numbers and the result flag too. Observers run inside
    // the post, which is why tests can check the table straight after it.
    static void post(const char* result, const char* id, int start, int count) {
        engine::Dictionary* d = engine::Dictionary::create();
        d->setObject(engine::String::create(result), "Result");
        d->setObject(engine::String::create(id), "LeaderboardID");
        d->setObject(engine::String::create(std::to_string(start)), "StartIndex");
        d->setObject(engine::String::create(std::to_string(count)), "ItemCount");
        engine::NotificationCenter::getInstance()->postNotification(KTLeaderboardTable::kDataNotification, d);
    }
    // A missing cell, or a child that is no label, gives a marker text, so the comparison fails
    // with a readable message instead of a crash.
    static std::string labelText(engine::Node* cell, int tag) {
        auto* label = cell ? dynamic_cast<engine::LabelTTF*>(cell->getChildByTag(tag)) : nullptr;
        return label ? label->getString() : "<none>";
    }
    // The count should be 1 whichever tab is chosen; 0 or 2 would mean that a switch left the old
    // or new tab in the wrong state.
    static int activeTabs(KTLeaderboardTabs* tabs) {
        int n = 0;
        for (int t = 0; t < KTLeaderboardMode::kTabCount; ++t) n += tabs->getTab(t)->isActive() ? 1 : 0;
        return n;
    }
    std::vector<KTUserC> m_users;
};

TEST_F(LeaderboardPage, EmptyCacheShowsTheFriendsTableOfTheFirstLeaderboardWithoutRows) {
    KTLeaderboardLayer* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getPositionY(), 0.f);
    EXPECT_FALSE(home()->isVisible());
    EXPECT_TRUE(page->isFriendsView());
    ASSERT_NE(page->getTable(), nullptr);
    // A table's tag is its mode index plus a base for the view, so one number tells both which
    // leaderboard and which view is on show.
    EXPECT_EQ(page->getTable()->getTag(), 0 + KTLeaderboardLayer::kFriendsTableBase);
    EXPECT_EQ(rows(page->getTable()), 0u);
    EXPECT_EQ(page->getTable()->getPosition(), Point(0.f, KTLeaderboardLayer::kBottomBarHeight));
    EXPECT_EQ(page->getTabs()->getActiveMode(), 0);
    // The selected view's button is white with a black label, the other black with a white one.
    SpriteButton* friends = page->getButton(KTLeaderboardLayer::kFriendsTag);
    SpriteButton* global = page->getButton(KTLeaderboardLayer::kGlobalTag);
    EXPECT_EQ(friends->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(global->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(labelText(friends, KTLeaderboardLayer::kButtonLabelTag), "Friends");
    for (int t = 0; t < KTLeaderboardMode::kTabCount; ++t) {
        EXPECT_EQ(page->getTabs()->getTab(t)->getNameLabel()->getString(), KTLeaderboardMode::kTabNames[t]);
    }

    // A pull asks the empty SDK for the next page: the loading strip comes after 0.2 s and the
    // answer takes it away.
    page->getTable()->tableViewDragBottomActivated(page->getTable());
    // The request is marked as pending at once, while the strip waits: six frames are still short
    // of the delay and eight more go past it.
    EXPECT_TRUE(page->getTable()->isLoadingPending());
    frames(6);
    EXPECT_EQ(LoadingLayer::getShowing(), nullptr);
    frames(8);
    EXPECT_NE(LoadingLayer::getShowing(), nullptr);
    // An answer with no items still ends the wait, and the table stays without rows.
    post("true", "", 0, 0);
    frames(1);
    EXPECT_EQ(LoadingLayer::getShowing(), nullptr);
    EXPECT_EQ(rows(page->getTable()), 0u);
}

TEST_F(LeaderboardPage, FilledCacheShowsRankedPlayers) {
    // The cache is filled before the page opens, so the table has its twelve rows from the start
    // and needs no answer to show them.
    fillCache();
    KTLeaderboardLayer* page = open(true);
    ASSERT_NE(page, nullptr);
    KTLeaderboardTable* table = page->getTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(rows(table), 12u);
    engine::TableViewCell* first = table->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(labelText(first, KTLeaderboardCell::kRankTag), "1");
    EXPECT_EQ(labelText(first, KTLeaderboardCell::kNameTag), "Player 1");
    EXPECT_EQ(labelText(first, KTLeaderboardCell::kScoreTag), "1000");
    ASSERT_NE(first->getChildByTag(KTLeaderboardCell::kAvatarTag), nullptr);
    EXPECT_NEAR(first->getChildByTag(KTLeaderboardCell::kAvatarTag)->getBoundingBox().size.width, 80.f, 0.5f);
    // The first row sits right under the top bar.
    const Point top = first->convertToWorldSpace(Point(0.f, 100.f));
    // A row is 100 high and y grows upwards, so the point at height 100 is the cell's top edge; it
    // has to meet the lower edge of the top bar.
    EXPECT_NEAR(top.y, kDesignH - KTLeaderboardLayer::kTopBarHeight, 1.f);
    const std::string shot = std::string(MARIVEL_TEST_OUTPUT_DIR) + "/leaderboard_page.png";
    EXPECT_TRUE(engine::SceneRenderer::getInstance()->saveScreenshot(shot));

    // An answer for another leaderboard leaves the table as it was; its own reloads it.
    EXPECT_FLOAT_EQ(table->getContentSize().height, 12.f * 100.f);
    // Storing 15 players does not touch the table by itself. It stays at 1200 until an answer with
    // its own id arrives, and then grows to 1500.
    fillCache(15);
    post("true", "another", 12, 3);
    EXPECT_FLOAT_EQ(table->getContentSize().height, 12.f * 100.f);
    // Taken before the reload, because the check below compares the offset with the one from
    // before the new rows.
    const Point offset = table->getContentOffset();
    post("true", "", 12, 3);
    EXPECT_FLOAT_EQ(table->getContentSize().height, 15.f * 100.f);
    // The rows on show stay in place while the new page is added below them.
    EXPECT_FLOAT_EQ(table->getContentOffset().y, offset.y - 300.f);
    // A failed request says so in a box.
    post("false", "", 0, 0);
    frames(30);
    EXPECT_NE(pageOf<PopupLayer>(), nullptr);
}

TEST_F(LeaderboardPage, StoredViewAndTabComeBackAndLeavingStoresThem) {
    // The view flag and stored index go into the store before the page opens; tab and sub are what
    // the page should then show.
    struct Case {
        const char* name;
        bool friends;
        int stored;
        int tab;
        int sub;
    };
    // The last three cases fall back to the first sub-mode of the first tab: 99 and -7 lie outside
    // the index space, and 5 is one past the first tab's fifth sub-mode at 4 but belongs to no
    // tab. The stored view is kept even then, as the negative case shows with the global one.
    const std::vector<Case> cases = {
        {"Arcade+ third sub-mode, global", false, indexOf(5, 2), 5, 2},
        {"Rush first sub-mode", true, indexOf(3, 0), 3, 0},
        {"Classic fifth sub-mode", true, 4, 0, 4},
        {"beyond the index space", true, 99, 0, 0},
        {"negative", false, -7, 0, 0},
        {"inside the space but on no tab", true, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a newly launched game and an empty cache. The framework has already run
        // SetUp once and will run TearDown at the end, so this order keeps the pairs matched.
        TearDown();
        SetUp();
        store()->setBoolForKey(KTLeaderboardLayer::kPreviousLeaderboardKey, c.friends);
        store()->setIntegerForKey(KTLeaderboardLayer::kPreviousModeKey, c.stored);
        KTLeaderboardLayer* page = open();
        ASSERT_NE(page, nullptr);
        KTLeaderboardTabs* tabs = page->getTabs();
        EXPECT_EQ(activeTabs(tabs), 1);
        EXPECT_TRUE(tabs->getTab(c.tab)->isActive());
        EXPECT_EQ(tabs->getTab(c.tab)->getActiveSubMode(), c.sub);
        // Worked out from the expected tab rather than from the stored number, since the two
        // differ in the fallback cases: 99 has to end up as the index of the first sub-mode.
        const int index = indexOf(c.tab, c.sub);
        EXPECT_EQ(tabs->getActiveMode(), index);
        const int base = c.friends ? KTLeaderboardLayer::kFriendsTableBase : KTLeaderboardLayer::kGlobalTableBase;
        ASSERT_NE(page->getTable(), nullptr);
        EXPECT_EQ(page->getTable()->getTag(), index + base);
        // The active tab is brought as near the middle as the bar allows.
        const float view = tabs->getViewSize().width;
        const float tabWidth = view * KTLeaderboardTabs::kTabWidthShare;
        // This offset would put the tab's centre in the middle of the view; the clamp then keeps
        // the six tabs from leaving a gap at either end. With a view of 600 and tabs of 150, tab 0
        // wants 225 and gets 0, tab 3 gets its -225, and tab 5 wants -525 and gets -300.
        const float wanted = view / 2.f - c.tab * tabWidth - tabWidth / 2.f;
        EXPECT_NEAR(tabs->getContentOffset().x, std::clamp(wanted, view - 6.f * tabWidth, 0.f), 0.5f);
        EXPECT_TRUE(tabs->getTab(c.tab)->getSubModeLabel()->isVisible());

        page->back(nullptr);
        // Leaving takes a moment, and the page must be gone before the home screen and the stored
        // values are checked.
        seconds(0.6f);
        EXPECT_EQ(pageOf<KTLeaderboardLayer>(), nullptr);
        EXPECT_TRUE(home()->isVisible());
        // The index actually shown is written back, so a bad stored value such as 99 is replaced
        // by a good one.
        EXPECT_EQ(store()->getIntegerForKey(KTLeaderboardLayer::kPreviousModeKey, -1), index);
        // The default is the opposite of the expected value, so a key that was not written fails
        // the check.
        EXPECT_EQ(store()->getBoolForKey(KTLeaderboardLayer::kPreviousLeaderboardKey, !c.friends), c.friends);
    }
}

TEST_F(LeaderboardPage, TabsPickTheTableByModeAndTheViewButtonsSwitchIt) {
    KTLeaderboardLayer* page = open();
    ASSERT_NE(page, nullptr);
    KTLeaderboardTabs* tabs = page->getTabs();
    // Two tabs with lists of different length, five sub-modes and twelve, are opened in turn; the
    // second also shows that the first gives up its active state.
    for (int t : {1, 5}) {
        KTLeaderboardMode* tab = tabs->getTab(t);
        tab->setHightLight(true);
        ASSERT_NE(tab->getSubModeList(), nullptr);
        EXPECT_TRUE(tab->getSubModeList()->isVisible());
        // The list stands on the tab's top edge and so opens upwards.
        EXPECT_EQ(tab->getSubModeList()->getPositionY(), tab->getContentSize().height);
        EXPECT_EQ(rows(tab->getSubModeTable()), t == 5 ? 12u : 5u);
        EXPECT_EQ(tab->getSubModeTable()->getTouchPriority(), KTLeaderboardMode::kListTouchPriority);
        // Highlighted or active, a tab turns black with a white name.
        EXPECT_EQ(tab->getBackground()->getColor(), engine::Color3B(0, 0, 0));
        // Choosing a row does three things at once: it folds the list, makes this tab the single
        // active one and swaps the page's table. Rows count from 0, so 3 and 7 are the fourth and
        // eighth.
        tab->modeSelected(t == 5 ? 7 : 3);
        EXPECT_FALSE(tab->isHighlighted());
        EXPECT_FALSE(tab->getSubModeList()->isVisible());
        const int index = indexOf(t, t == 5 ? 7 : 3);
        EXPECT_EQ(tabs->getActiveMode(), index);
        EXPECT_EQ(activeTabs(tabs), 1);
        EXPECT_EQ(page->getTable()->getTag(), index + KTLeaderboardLayer::kFriendsTableBase);
    }
    // The first tab was active when the page opened and must have gone back to white.
    EXPECT_EQ(tabs->getTab(0)->getBackground()->getColor(), engine::Color3B(255, 255, 255));

    // The pointer shows whether the table was replaced: indexes outside the space are ignored, and
    // choosing the mode already on show must not build a new table.
    KTLeaderboardTable* before = page->getTable();
    page->switchTable(39);
    page->switchTable(-1);
    EXPECT_EQ(page->getTable(), before);
    page->switchTable(tabs->getActiveMode());
    EXPECT_EQ(page->getTable(), before) << "the same table stays";
    page->global(page->getButton(KTLeaderboardLayer::kGlobalTag));
    EXPECT_FALSE(page->isFriendsView());
    // Changing the view keeps the chosen mode, the eighth of tab 5, and changes only the base in
    // the tag.
    EXPECT_EQ(page->getTable()->getTag(), indexOf(5, 7) + KTLeaderboardLayer::kGlobalTableBase);
    EXPECT_FALSE(page->getTable()->isFriends());
    EXPECT_EQ(page->getButton(KTLeaderboardLayer::kGlobalTag)->getColor(), engine::Color3B(255, 255, 255));

    // Folding every list away keeps the active tab drawn as active.
    tabs->getTab(2)->setHightLight(true);
    tabs->unighlightAllModes();
    EXPECT_FALSE(tabs->getTab(2)->isHighlighted());
    EXPECT_EQ(tabs->getTab(2)->getBackground()->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(tabs->getTab(5)->getBackground()->getColor(), engine::Color3B(0, 0, 0));
}

}  // namespace
