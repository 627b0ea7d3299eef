// The welcome screen: the first-screen test's group from the cloud switch (drawn once and kept),
// its buttons starting a round while it waits hidden behind it, the back key only while it shows,
// the activity's button, and the link to the grid home screen.
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "core/front/WelcomeLayer.h"
#include "core/ui/PopupLayer.h"

using namespace hometest;

namespace {

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

class Welcome : public HomeFixture {
protected:
    // The host's cloud switch and activity texts.
    static void hostAnswers(const std::string& abSwitch, const std::string& entrance = "",
                            const std::string& templ = "") {
        host().registerMethod(kHostClass, "getCloudCfgString", "(Ljava/lang/String;)Ljava/lang/String;",
                              [abSwitch](const std::vector<engine::HostValue>& args) {
                                  return engine::HostValue(args.at(0).asText() == WelcomeLayer::kSwitchName ? abSwitch : "");
                              });
        host().registerMethod(kHostClass, "getActiveString", "(ILjava/lang/String;)Ljava/lang/String;",
                              [entrance, templ](const std::vector<engine::HostValue>& args) {
                                  const std::string key = args.at(1).asText();
                                  return engine::HostValue(key == "entrance_text" ? entrance : key == "game_template" ? templ : "");
                              });
    }
    // Group A launches on the welcome screen; the start-up logo hands over to it after 3 s.
    WelcomeLayer* showWelcome() {
        if (!scene()) launch();
        seconds(WelcomeLayer::kRemoveStartupDelay + 0.2f);
        return welcome();
    }
    static WelcomeLayer* welcome() {
        return scene() ? dynamic_cast<WelcomeLayer*>(scene()->getChildByTag(WelcomeLayer::kTag)) : nullptr;
    }
    static void tapButton(WelcomeLayer* w, int k) {
        tap(inside(w->getButtons()->getChildByTag(k), 0.5f, 0.5f));
        frames(1);
    }
};

TEST_F(Welcome, TheGroupFollowsTheSwitchAndADrawnGroupIsKept) {
    launch();
    const struct {
        const char* value;
        int before;
        int stored;     // "testab" before the call
        int expected;
        int storedAfter;
    } kCases[] = {
        {"", 1, -1, 0, -1},   // no switch: B
        {"1", 0, -1, 1, -1},  // forced A, nothing drawn
        {"2", 1, 1, 0, 1},    // forced B, the drawn group kept
        {"0", 0, 1, 1, 1},    // the drawn group
        {"0", 1, 0, 0, 0},
        {"7", 1, 0, 1, 0},    // another value leaves the group
        {"x", 0, 0, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.value);
        hostAnswers(c.value);
        WelcomeLayer::isA = c.before;
        if (c.stored < 0) {
            store()->deleteValueForKey(WelcomeLayer::kGroupKey);
        } else {
            store()->setIntegerForKey(WelcomeLayer::kGroupKey, c.stored);
        }
        EXPECT_EQ(WelcomeLayer::initTest(), c.expected);
        EXPECT_EQ(WelcomeLayer::isA, c.expected);
        EXPECT_EQ(store()->getIntegerForKey(WelcomeLayer::kGroupKey, -1), c.storedAfter);
    }
    // Never drawn: drawn now, stored, and the same on every later launch.
    hostAnswers("0");
    store()->deleteValueForKey(WelcomeLayer::kGroupKey);
    const int drawn = WelcomeLayer::initTest();
    EXPECT_TRUE(drawn == 0 || drawn == 1);
    restart();
    hostAnswers("0");
    EXPECT_EQ(store()->getIntegerForKey(WelcomeLayer::kGroupKey, -1), drawn) << "written durably";
    for (int k = 0; k < 3; ++k) EXPECT_EQ(WelcomeLayer::initTest(), drawn);
}

TEST_F(Welcome, ArcadeStartsARoundBehindWhichTheScreenWaitsAndTheBackKeyOnlyActsWhileItShows) {
    hostAnswers("1");
    launch();
    WelcomeLayer* w = welcome();
    ASSERT_NE(w, nullptr) << "group A starts on the welcome screen";
    EXPECT_EQ(home(), nullptr);
    EXPECT_NE(scene()->getChildByTag(HomeLayer::kStartupTag), nullptr);
    w = showWelcome();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(scene()->getChildByTag(HomeLayer::kStartupTag), nullptr) << "the start-up logo handed over";
    tapButton(w, 0);
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(scene()->getTag(), 1) << "Arcade";
    EXPECT_EQ(welcome(), w) << "it stays in the scene";
    EXPECT_FALSE(w->isVisible());
    w->back(nullptr);
    frames(1);
    EXPECT_EQ(PopupLayer::getPopupLayer(Helper::kQuitPopupTag), nullptr) << "the hidden screen does not answer";

    // The way home reveals it.
    board()->removeFromParentAndCleanup(true);
    FrontHooks::hooks().revealWelcome(w);
    EXPECT_TRUE(w->isVisible());
    frames(1);
    backKey();
    frames(1);
    EXPECT_NE(PopupLayer::getPopupLayer(Helper::kQuitPopupTag), nullptr) << "the quit dialog";
}

TEST_F(Welcome, TheThirdButtonOpensTheActivityOrTheGridAndMoreLeavesForTheGrid) {
    hostAnswers("1", "Snow Party", "2");
    launch();
    WelcomeLayer* w = showWelcome();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->hasActivity());
    auto* title = dynamic_cast<engine::LabelTTF*>(w->getButtons()->getChildByTag(2)->getChildByTag(0));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Snow Party");
    tapButton(w, 2);
    // The activity's mode (8) starts when its board is built; the screen waits behind it, or
    // stays usable when the board cannot be made.
    EXPECT_EQ(w->isVisible(), board() == nullptr);
    if (board()) EXPECT_EQ(scene()->getTag(), 8);
    if (board()) board()->removeFromParentAndCleanup(true);
    w->removeFromParentAndCleanup(true);

    hostAnswers("1");
    restart();
    w = showWelcome();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->hasActivity());
    tap(inside(w->getButtons()->getChildByTag(WelcomeLayer::kSongIconTag), 0.5f, 0.5f));
    frames(1);
    EXPECT_TRUE(w->isVisible()) << "the song icon does nothing; the screen stays usable";
    tap(inside(w->getButtons()->getChildByTag(WelcomeLayer::kMoreTag), 0.5f, 0.5f));
    frames(1);
    EXPECT_EQ(welcome(), nullptr) << "More leaves for good";
    EXPECT_NE(home(), nullptr);
}

}  // namespace
