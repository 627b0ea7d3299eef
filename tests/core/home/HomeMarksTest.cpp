// What the home screen shows besides its tiles: red dots, the notes count, the home reports,
// and relabelling when the language changes.
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "core/front/MoreLayer.h"
#include "core/app/LocalizedString.h"
#include "core/app/NotificationNames.h"
#include "core/app/UserData.h"
#include "core/ui/NotesCounter.h"
#include "engine/base/NotificationCenter.h"
#include "support/NotesCounterCheck.h"

using namespace hometest;

// Reads the home screen's marks straight from its nodes after launching and waiting out the
// start-up, and checks the reports through the calls recorded by the in-process host. Home screens
// are also created by hand, or kept by removing the board, to see what a later visit shows. The
// marks depend on stored flags and on the host's answers, so a host method must be registered
// before the screen that asks for it.
class HomeMarks : public HomeFixture {
protected:
    std::vector<std::string> homeReports() const {
        std::vector<std::string> out;
        for (const auto& call : host().callsOf("com/velkorstudio/utils/NativeUtils", "reportOrShowEnd")) {
            if (call.args.size() == 2 && call.args[0].asInt() == 12) out.push_back(call.args[1].asText());
        }
        return out;
    }
};

TEST_F(HomeMarks, TheRedDotMovesToSettingOnceALevelWasStartedAndTheHostAsks) {
    // Answers "1" to action 24 and an empty string to the rest. It is in place before the launch,
    // so the missing dot on Setting below is not due to a silent host.
    host().registerMethod("com/velkorstudio/utils/NativeUtils", "doAction3", "(ILjava/lang/String;)Ljava/lang/String;",
                          [](const std::vector<engine::HostValue>& args) {
                              return engine::HostValue(args.at(0).asInt() == 24 ? "1" : "");
                          });
    ASSERT_NE(launch(), nullptr);
    seconds(2.f);
    HomeLayer* h = home();
    EXPECT_NE(h->getLabel(2)->getChildByTag(HomeLayer::kRedDotTag), nullptr);
    EXPECT_EQ(h->getSettingItem()->getChildByTag(HomeLayer::kLabelTag)->getChildByTag(HomeLayer::kRedDotTag), nullptr)
        << "the level list's dot comes alone";

    int boards = 0;
    // Replaces the real start of a level with a counter: the test needs the level to count as
    // started, not a board to play. The fixture resets the hooks afterwards.
    FrontHooks::hooks().startLevelBoard = [&boards](engine::Scene*, int) { ++boards; };
    h->playGuanka(3);
    EXPECT_EQ(boards, 1);
    seconds(2.f);
    EXPECT_EQ(home(), nullptr);

    // The first screen has removed itself; a new one shows that the move of the dot rests on kept
    // state and not on the old nodes.
    HomeLayer* again = HomeLayer::create();
    scene()->addChild(again, HomeLayer::kZOrder, HomeLayer::kTag);
    seconds(1.6f);
    EXPECT_EQ(again->getLabel(2)->getChildByTag(HomeLayer::kRedDotTag), nullptr);
    engine::Node* settingLabel = again->getSettingItem()->getChildByTag(HomeLayer::kLabelTag);
    ASSERT_NE(settingLabel->getChildByTag(HomeLayer::kRedDotTag), nullptr) << "the host answered 1 to action 24";
    again->updateRedPoint();
    // Counted by hand because getChildByTag would return one match and hide a second dot.
    int dots = 0;
    for (engine::Node* c : settingLabel->getChildren()) dots += c->getTag() == HomeLayer::kRedDotTag ? 1 : 0;
    EXPECT_EQ(dots, 1) << "never twice";

    again->more(nullptr);
    EXPECT_EQ(settingLabel->getChildByTag(HomeLayer::kRedDotTag), nullptr) << "opening the settings clears it";
    // With true as the default, false can come only from a stored value.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("more_badge_5", true));
    EXPECT_FALSE(again->getItem(0)->isEnabled()) << "the settings menu covers the tiles";
    bool menu = false;
    // Found by its type, whatever tag it was added with.
    for (engine::Node* child : scene()->getChildren()) menu = menu || dynamic_cast<MoreLayer*>(child) != nullptr;
    EXPECT_TRUE(menu);
}

TEST_F(HomeMarks, TheNotesCountIsDimmedAndKeepsItsIconBesideItAsItGrows) {
    ASSERT_NE(launch(), nullptr);
    seconds(2.f);
    NotesCounter* counter = home()->getNotesCounter();
    ASSERT_NE(counter, nullptr);
    // The counter's box is compared with this size directly, so both are in the tile's own
    // coordinates. Its right edge stays at width - 10, which means that more digits must push the
    // icon to the left.
    const engine::Size tile = home()->getItem(1)->getContentSize();
    // Two, three and five digits, so the label's width changes at each step.
    for (int notes : {45, 450, 45000}) {
        SCOPED_TRACE(testing::Message() << notes << " notes");
        Sharer::shareApp()->shareUserData()->setTilesCollected(notes, true);
        // 36 frames for the counter to take up the new number and its layout.
        seconds(0.6f);
        EXPECT_TRUE(notescheck::laidOut(counter, std::to_string(notes)));
        EXPECT_EQ(counter->getDisplayedOpacity(), 128);
        EXPECT_NEAR(counter->boundingBox().getMaxX(), tile.width - 10.f, 0.5f) << "10 points in from the tile's edge";
        EXPECT_NEAR(counter->boundingBox().getMaxY(), tile.height - 15.f, 0.5f);
    }
}

TEST_F(HomeMarks, TilesReportTheirAreaByTheModeTheyStart) {
    ASSERT_NE(launch(), nullptr);
    seconds(2.f);
    const struct {
        int which;      // tile index, or -1 for the Relay half
        const char* report;
    } cases[] = {
        {-1, "tab=1&area=14&reddot=0&action=2"},
        {4, "tab=1&area=12&reddot=0&action=2"},
        {3, "tab=1&area=13&reddot=0&action=2"},
    };
    for (const auto& c : cases) {
        // Leaves this tap's calls alone in the record; the exact comparison below then also fails
        // on a second report.
        host().clearCalls();
        HomeLayer* h = home();
        ASSERT_NE(h, nullptr);
        tap(inside(c.which < 0 ? h->getRelayItem() : h->getItem(c.which)));
        EXPECT_EQ(homeReports(), std::vector<std::string>{c.report}) << c.which;
        GameLayer* started = board();
        ASSERT_NE(started, nullptr) << c.which;
        EXPECT_EQ(scene()->getTag(), started->getMode()) << "the scene carries the mode being played";
        // Back to the home screen for the next tile, as leaving a round does.
        started->removeFromParent();
        if (engine::Node* bar = scene()->getChildByTag(GameModeSelectLayer::kTag)) bar->removeFromParent();
        // Starting a mode turns the tiles' menu off; without this the next tap would start
        // nothing.
        h->setMenuEnabled(true);
    }
}

TEST_F(HomeMarks, ALanguageChangeRelabelsTilesHalvesAndTheColouredLetters) {
    ASSERT_NE(launch(), nullptr);
    seconds(2.f);
    HomeLayer* h = home();
    // Opens a sub-list first, so there is one for the language change to drop.
    h->showSubItems(0, 0);
    ASSERT_NE(h->getSubList(0), nullptr);
    Sharer::shareApp()->shareLocalizedString()->changeLanguage(3);   // French
    // The labels are checked with no frame in between, so the relabelling must happen while the
    // notification is being posted.
    engine::NotificationCenter::getInstance()->postNotification(kNotificationLanguageChanged);
    EXPECT_EQ(h->getLabel(0)->getString(), "Classique");
    EXPECT_EQ(h->getLabel(7)->getString(), "Réglages");
    auto* relay = dynamic_cast<engine::LabelTTF*>(h->getRelayItem()->getChildByTag(HomeLayer::kLabelTag));
    ASSERT_NE(relay, nullptr);
    EXPECT_EQ(relay->getString(), "Relais");
    EXPECT_EQ(h->getSubList(0), nullptr) << "the lists are rebuilt in the new language when next shown";
    engine::Node* letters = h->getItem(1)->getChildByTag(HomeLayer::kColorFontTag);
    ASSERT_NE(letters, nullptr);
    EXPECT_EQ(letters->getChildrenCount(), 6u) << "A|r|c|a|d|e";
    // Half the 640-point width less twice 40 leaves 240 points; the scaled text must fit in that,
    // with half a point for rounding.
    EXPECT_EQ(h->getLabel(0)->getScale() * h->getLabel(0)->getContentSize().width <= 640.f / 2.f - 80.f + 0.5f, true)
        << "40 points of margin on each side";
}
