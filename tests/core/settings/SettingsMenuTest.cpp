// The settings menu as the player meets it: opened from the home screen, its toggles written to
// their keys durably before they are reported and read back after a restart, its red dots, the
// host's settings card, the handlers no tile carries, and the way back to the home screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "SettingsFixture.h"
#include "core/app/UserData.h"
#include "engine/base/Log.h"

using namespace settingstest;

// Drives the settings menu by taps and direct handler calls, then compares labels, stored keys and
// the calls the host received. What the host answers and what the store holds is set before
// openMenu, because the layout, the card and the dots are decided when the menu is built. Tests
// that open or leave a page let kSlideDuration plus 0.05 s pass before they read its final state.
// After restart() the menu is opened again, so what it then shows has come back through the store.
class SettingsMenu : public SettingsFixture {};

TEST_F(SettingsMenu, TheSettingTileSlidesTheMenuUpOverTheHomeScreenAndBackReturnsToIt) {
    // With false the menu is handed over while it is still below the screen, which the check for a
    // negative Y needs.
    MoreLayer* m = openMenu(false);
    ASSERT_NE(m, nullptr);
    // Kept for the comparison after the way back: the same object must return, so the home screen
    // is hidden and reused, not built anew.
    HomeLayer* h = home();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(m->getUserObject(), h) << "the home screen is kept as the page behind";
    EXPECT_LT(m->getPositionY(), 0.f) << "it comes from below";
    seconds(StackPage::kSlideDuration + 0.05f);
    EXPECT_FLOAT_EQ(m->getPositionY(), 0.f);
    EXPECT_FALSE(h->isVisible());
    EXPECT_FALSE(h->getMenu()->isEnabled());
    EXPECT_EQ(labelText(0), "Back");
    EXPECT_EQ(labelText(6), "Sound: Piano");
    EXPECT_EQ(labelText(5), "Tap Animation: ON");
    EXPECT_EQ(labelText(7), "Feedback") << "the plain layout without the host's switch";

    tapTile(0);
    seconds(StackPage::kSlideDuration + 0.05f);
    // The menu must be gone from the scene, not merely moved out of view.
    EXPECT_EQ(menu(), nullptr);
    ASSERT_EQ(home(), h);
    EXPECT_TRUE(h->isVisible());
    EXPECT_FLOAT_EQ(h->getPositionY(), 0.f);
    EXPECT_TRUE(h->getMenu()->isEnabled());
    EXPECT_TRUE(h->getSettingItem()->isEnabled());
}

TEST_F(SettingsMenu, TogglesAreCommittedBeforeTheyAreReportedAndSurviveARestart) {
    // The "1" makes isGameSdkClosed() true and turns tile 7 from Feedback into Game Boost. The
    // second argument is the card's text, empty here, so tile 1 stays plain.
    hostAnswers("1", "");
    std::vector<int> committedAtAction11;
    host().registerMethod(kHostClass, "doAction", "(I)I", [&](const std::vector<engine::HostValue>& args) {
        // The committed value has to be read inside the host's callback. Read after the tap, it
        // would look right even if the flush came after the report. Other actions are passed over,
        // so the single 0 expected below means one report, made with false already on disk.
        if (args.at(0).asInt() == 11) committedAtAction11.push_back(committedBool(MoreLayer::kMessageKey));
        return engine::HostValue(0);
    });
    auto events = std::make_shared<EventLog>();
    Analytics::setSink(events);
    MoreLayer* m = openMenu();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->isGameSdkClosed());
    EXPECT_EQ(labelText(7), "Game Boost: ON");
    EXPECT_EQ(m->getFeedbackLabel()->getString(), "Feedback");

    // The sound tile cycles from the stored type.
    const char* const kCycle[] = {"Sound: Default", "Sound: Typewriter", "Sound: OFF", "Sound: Piano", "Sound: Default"};
    // Each tap adds one and wraps after 3: from the stored 1 the types run 2, 3, 0, 1, 2. Five
    // taps go one past a full cycle, which shows the wrap and leaves type 2 for the check after
    // the restart.
    const int kTypes[] = {2, 3, 0, 1, 2};
    for (int k = 0; k < 5; ++k) {
        tapTile(6);
        EXPECT_EQ(labelText(6), kCycle[k]);
        EXPECT_EQ(Sharer::shareApp()->getSoundSettingType(), kTypes[k]);
    }
    tapTile(5);
    EXPECT_EQ(labelText(5), "Tap Animation: OFF");
    EXPECT_EQ(committedAtAction11, std::vector<int>{0}) << "false is on disk when the host is told";
    tapTile(7);
    EXPECT_EQ(labelText(7), "Game Boost: OFF");
    // The whole list is compared, so the five sound taps must not have sent a "setting" event of
    // their own.
    EXPECT_EQ(events->labelsOf("setting"),
              (std::vector<std::string>{"notifycation_message_off", "game_boost_switch_off"}));

    restart();
    m = openMenu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(labelText(6), "Sound: Default");
    EXPECT_EQ(labelText(5), "Tap Animation: OFF");
    EXPECT_EQ(labelText(7), "Game Boost: OFF");
    // The fallback is the opposite of the expected value, so a missing key fails the check instead
    // of passing by default. The other key checks here do the same.
    EXPECT_FALSE(store()->getBoolForKey(MoreLayer::kBoostKey, true));
    tapTile(5);
    EXPECT_EQ(labelText(5), "Tap Animation: ON");
    EXPECT_EQ(doActions().back(), NativeActionCode::kMessagesOn);
}

TEST_F(SettingsMenu, RedDotsAppearWhenTheMenuIsBuiltAndGoWithTheirPages) {
    // The badge is on disk before launch(), while the version is announced to the running app.
    // Both come before openMenu, since a dot is added only as the menu is built.
    store()->setBoolForKey(MoreLayer::kSongsBadgeKey, true);
    store()->flush();
    launch();
    Sharer::shareApp()->shareUserData()->setNewestVersion(99, true);   // announced, not noticed yet
    MoreLayer* m = openMenu();
    ASSERT_NE(m, nullptr);
    // Looks the child up afresh on each call, so the same check also sees a dot that has been
    // removed.
    auto dot = [&](int tile) { return m->getLabel(tile)->getChildByTag(MoreLayer::kRedDotTag) != nullptr; };
    EXPECT_TRUE(dot(4)) << "songs_badge";
    EXPECT_FALSE(dot(10)) << "the songs dot comes first";
    EXPECT_TRUE(dot(11)) << "the newest version was not noticed yet";
    const std::vector<std::string> sent = reports(12);
    // Searched for rather than compared by position, as other reports may stand around it.
    EXPECT_NE(std::find(sent.begin(), sent.end(), "tab=2&area=23&reddot=1&action=1"), sent.end());

    m->about(nullptr);
    EXPECT_FALSE(dot(11)) << "about clears its own tile's dot";
    EXPECT_TRUE(Sharer::shareApp()->shareUserData()->hadNoticeNewestVersion());
    EXPECT_FALSE(m->getMenu()->isEnabled()) << "the about page covers the menu";
    // The page slides fully in before the back key and fully out after it; the menu must take taps
    // again before tile 10 can be tapped.
    seconds(StackPage::kSlideDuration + 0.05f);
    backKey();
    seconds(StackPage::kSlideDuration + 0.05f);
    ASSERT_TRUE(m->getMenu()->isEnabled());

    tapTile(10);
    EXPECT_EQ(doActions().back(), NativeActionCode::kMoreGames);
    EXPECT_FALSE(store()->getBoolForKey(MoreLayer::kMoreGameRedDotKey, true));
    // The report says reddot=1 although tile 10 drew no dot above, so it can't be checked against
    // what the tile shows.
    EXPECT_EQ(reports(12).back(), "tab=2&area=21&reddot=1&action=2");
}

TEST_F(SettingsMenu, TheHostsCardCoversTileOneOnlyWhenItsTitleAndIconAreGood) {
    // One good card, then four that each fail in one way: no text, text that doesn't parse, an
    // empty title, an icon that isn't found. Only the good one asks for a red dot, and only it
    // gets past the continue below.
    const struct {
        const char* card;
        bool shown;
    } kCases[] = {
        {R"({"title":"Try our new game","icon_image_path":"check.png","show_red_dot_setting_card":"1"})", true},
        {"", false},
        {"{not json", false},
        {R"({"title":"","icon_image_path":"check.png"})", false},
        {R"({"title":"Try","icon_image_path":"no_such_icon.png"})", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.card);
        hostAnswers("", c.card);
        // The card is set before the restart, so each case meets a newly built menu and nothing is
        // left from the case before.
        restart();
        MoreLayer* m = openMenu();
        ASSERT_NE(m, nullptr);
        engine::Node* card = m->getItem(1)->getChildByTag(MoreLayer::kCardTag);
        EXPECT_EQ(card != nullptr, c.shown);
        if (!card) continue;
        EXPECT_NE(card->getChildByTag(MoreLayer::kCardRedDotTag), nullptr);
        // Opening the card takes away its dot but must leave the card itself in place, since it is
        // still read on the next line.
        m->toNeitui(nullptr);
        EXPECT_EQ(card->getChildByTag(MoreLayer::kCardRedDotTag), nullptr);
        const auto calls = host().callsOf(kHostClass, "doAction3");
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().args.at(0).asInt(), 26);
        // The host gets back the very text it supplied, not one rebuilt from the parsed fields.
        EXPECT_EQ(calls.back().args.at(1).asText(), c.card);
        // A language change relabels and drops the card.
        m->languageChanged(nullptr);
        EXPECT_EQ(m->getItem(1)->getChildByTag(MoreLayer::kCardTag), nullptr);
        EXPECT_EQ(labelText(1), "Rate");
    }
}

TEST_F(SettingsMenu, HandlersNoTileCarriesShowAndStoreTheirState) {
    MoreLayer* m = openMenu();
    ASSERT_NE(m, nullptr);
    // Tile 3 only lends its item and label, so that the handlers have something to write their
    // state on.
    engine::MenuItemSprite* item = m->getItem(3);
    engine::LabelTTF* label = m->getLabel(3);
    const std::string tilesSize = "Tiles Size";
    label->setString(tilesSize + ": 4x4");
    m->size(item);
    EXPECT_EQ(label->getString(), tilesSize + ": 5x5");
    EXPECT_EQ(kRows, 5);
    EXPECT_EQ(kCols, 5);
    EXPECT_EQ(store()->getIntegerForKey(MoreLayer::kTilesSizeKey, 0), 5);
    // The size flips between 4 and 5. kRows and kCols are globals, so this second call also puts
    // four back for whatever runs next.
    m->size(item);
    EXPECT_EQ(label->getString(), tilesSize + ": 4x4");
    EXPECT_EQ(kRows, 4);

    m->tutorial(item);
    EXPECT_EQ(label->getString(), "Tutorial: ON");
    EXPECT_TRUE(store()->getBoolForKey(MoreLayer::kTutorialKey, false));
    m->tutorial(item);
    EXPECT_EQ(label->getString(), "Tutorial: OFF");
    EXPECT_FALSE(store()->getBoolForKey(MoreLayer::kTutorialKey, true));

    // The songs sub-menu slides its three items onto the tile, then the menu takes taps again.
    engine::MenuItemSprite* tile = m->getItem(4);
    m->showSongSubItems(tile);
    EXPECT_FALSE(m->getMenu()->isEnabled());
    // Longer than the slide, so the final positions can be compared and both menus are enabled
    // again.
    seconds(0.7f);
    auto* sub = dynamic_cast<engine::Menu*>(tile->getChildByTag(MoreLayer::kSongSubMenuTag));
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isEnabled());
    EXPECT_TRUE(m->getMenu()->isEnabled());
    for (int k = 0; k < 3; ++k) {
        engine::Node* part = sub->getChildByTag(k);
        ASSERT_NE(part, nullptr);
        EXPECT_FLOAT_EQ(part->getPositionX(), 0.f);
        // The items stack downwards by a fifth of the tile's height: on a tile 100 high, items 0,
        // 1 and 2 rest at 40, 20 and 0.
        EXPECT_NEAR(part->getPositionY(), (2 - k) * tile->getContentSize().height / 5.f, 0.01f);
    }

    // Pages of later issues leave the menu usable.
    engine::ScopedLogCapture logs;
    // Every handler in this list must log one "not linked in" line, so the count expected below
    // has to change along with the list.
    for (auto handler : {&MoreLayer::composer}) {
        (m->*handler)(nullptr);
        EXPECT_TRUE(m->getMenu()->isEnabled());
    }
    size_t notLinked = 0;
    for (const std::string& line : logs.lines()) notLinked += line.find("not linked in") != std::string::npos;
    EXPECT_EQ(notLinked, 1u);
    // The built pages clear their tiles' badges as they open.
    m->info(nullptr);
    m->lang(nullptr);
    m->ad(nullptr);
    // The three pages were opened one after another without waiting for a slide, which is enough
    // because the keys are cleared on opening.
    EXPECT_FALSE(store()->getBoolForKey(MoreLayer::kProfileBadgeKey, true));
    EXPECT_FALSE(store()->getBoolForKey(MoreLayer::kLanguageBadgeKey, true));
    EXPECT_FALSE(store()->getBoolForKey(MoreLayer::kAdOptionBadgeKey, true));
}
