// What each host native does in the core, through its C++ entry point and hooks.
#include <cstdint>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "core/app/HostNatives.h"
#include "core/app/NotificationNames.h"
#include "core/app/UniqueNotificationCenter.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using engine::HostValue;

namespace {

// Calls the host's entry points directly and watches where each one leads: to a lambda set in
// HostNatives::hooks(), to a host method recorded by the in-process bridge, or to a notification
// caught by a Listener. The base fixture empties hooks and recorded calls first, so a test sees
// only what it set up itself.
const std::string kHost = "com/velkorstudio/utils/NativeUtils";

// Stores the posted pointers without retaining or dereferencing them. That matters for callGame,
// which posts a plain integer in the pointer's place.
class Listener : public engine::Ref {
public:
    Listener() = default;
    void onPost(engine::Ref* object) { m_objects.push_back(object); }
    std::vector<engine::Ref*> m_objects;
};

class HostNativesTest : public AppFixture {
protected:
    // The host gives this answer for action 31 and 0 for other actions. Registering again replaces
    // the earlier answer, so a test can switch it midway.
    void videoReady(int answer) {
        host().registerMethod(kHost, "doAction", "(I)I", [answer](const std::vector<HostValue>& args) {
            return HostValue(args[0].asInt() == 31 ? answer : 0);
        });
    }
    std::vector<std::string> hostMethods() const {
        std::vector<std::string> names;
        for (const auto& call : host().calls()) names.push_back(call.methodName);
        return names;
    }
};

}  // namespace

// The count selects the branch: below zero prepares the exit ad, exactly 1 is about the video, and
// 0 or anything above 1 is credited.
TEST_F(HostNativesTest, AddTilesCreditsPreparesTheExitAdOrOffersTheVideo) {
    std::vector<int> credited;
    std::vector<std::vector<int>> reports;
    int videosShown = 0;
    int enteringAdMade = 0;
    HostNatives::Hooks& hooks = HostNatives::hooks();
    hooks.addTilesCollected = [&](int n) { credited.push_back(n); };
    hooks.reportVideoAd = [&](int area, int adVideo, int action) { reports.push_back({area, adVideo, action}); };
    hooks.showVideo = [&] { ++videosShown; };
    hooks.ensureEnteringAdData = [&] { ++enteringAdMade; };

    // Negative: only the exit ad, never a debit.
    HostNatives::setExitAdUnitId("unit/1");
    HostNatives::addTiles(-1);
    // The lowest int takes the same path as -1, so no amount below zero reaches the credit hook.
    HostNatives::addTiles(INT32_MIN);
    EXPECT_TRUE(credited.empty());
    EXPECT_EQ(enteringAdMade, 2);
    // Each negative call both configures and prepares the exit ad, hence two of each, and the unit
    // id set beforehand is passed along as the only argument.
    auto configured = host().callsOf(kHost, "configerExitAds");
    ASSERT_EQ(configured.size(), 2u);
    EXPECT_EQ(configured[0].args, std::vector<HostValue>{"unit/1"});
    EXPECT_EQ(host().callsOf(kHost, "prepareExitAds").size(), 2u);

    // One: the video gift when a video is ready, else the missing-video report; no credit.
    host().clearCalls();
    // Only the answer 1 counts as ready: with 2 the report {0, 2, 3} goes out and no video is
    // shown.
    videoReady(2);
    HostNatives::addTiles(1);
    EXPECT_EQ(reports, (std::vector<std::vector<int>>{{0, 2, 3}}));
    EXPECT_EQ(videosShown, 0);
    videoReady(1);
    HostNatives::addTiles(1);
    EXPECT_EQ(videosShown, 1);
    // Still the one report from before: showing the video sends none.
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_TRUE(credited.empty());

    // Zero and above one: credited as they are (zero writes the unchanged count).
    HostNatives::addTiles(0);
    HostNatives::addTiles(2);
    // The largest int arrives unchanged, neither clamped nor wrapped.
    HostNatives::addTiles(INT32_MAX);
    EXPECT_EQ(credited, (std::vector<int>{0, 2, INT32_MAX}));
}

TEST_F(HostNativesTest, NativesWithoutTheirServiceDoNothingAndSaySo) {
    engine::ScopedLogCapture capture;
    HostNatives::addTiles(5);
    HostNatives::againToPlay();
    HostNatives::nativeOnAdsResult(4, true, 1);
    EXPECT_EQ(HostNatives::getCardInfo(1), "");
    EXPECT_EQ(HostNatives::getSwitchInfo(), "");
    // Five natives were called and each logs one line about its unset hook. Those that return text
    // answer with an empty string, and none turns to the host instead.
    EXPECT_EQ(capture.count("hook"), 5u);
    EXPECT_TRUE(host().calls().empty());

    // Once set, the hook receives the type and its text is handed back as it is.
    HostNatives::hooks().getCardInfo = [](int type) { return "{\"section\":" + std::to_string(type) + "}"; };
    EXPECT_EQ(HostNatives::getCardInfo(3), "{\"section\":3}");
}

TEST_F(HostNativesTest, MainScreenAndHomeNativesLookAtTheRunningScene) {
    engine::Director* director = engine::Director::getInstance();
    // The director outlives a test, so a scene left by an earlier one has to go before the case
    // without a scene can be checked.
    director->reset();
    std::vector<engine::Node*> homes;
    HostNatives::hooks().goHomeLayer = [&](engine::Node* home) { homes.push_back(home); };
    EXPECT_FALSE(HostNatives::isMainShow()) << "no scene at all";
    HostNatives::goHomeLayer();

    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    // One frame is stepped so that the scene is the running one when the natives look for it.
    director->stepFrame(1.f / 60.f);
    scene->addChild(engine::Node::create(), 0, 899);  // a board
    EXPECT_FALSE(HostNatives::isMainShow());
    HostNatives::goHomeLayer();
    EXPECT_TRUE(homes.empty()) << "no home screen: nothing to do";

    engine::Node* result = engine::Node::create();
    scene->addChild(result, 0, 835);
    EXPECT_TRUE(HostNatives::isMainShow());
    // Removed so that the next true answer can come only from the home node with tag 98, not from
    // the result node with tag 835.
    scene->removeChild(result);
    engine::Node* home = engine::Node::create();
    scene->addChild(home, 9, 98);
    EXPECT_TRUE(HostNatives::isMainShow());
    HostNatives::goHomeLayer();
    // Exactly one entry: the calls without a scene and without a home node did not reach the hook.
    EXPECT_EQ(homes, std::vector<engine::Node*>{home});
    director->reset();
}

TEST_F(HostNativesTest, BackKeyReachesOnlyTheNewestObserverAndOtherKeysAreIgnored) {
    UniqueNotificationCenter* centre = UniqueNotificationCenter::getInstance();
    Listener screen, popup, starter;
    centre->addObserver(&screen, callfuncO_selector(Listener::onPost), kNotificationPressBackKey);
    // Registered after the screen under the same name, so the popup alone is called; the screen
    // stays registered but hears nothing.
    centre->addObserver(&popup, callfuncO_selector(Listener::onPost), kNotificationPressBackKey);
    centre->addObserver(&starter, callfuncO_selector(Listener::onPost), kNotificationStartGame);
    HostNatives::nativeBroadcastSpecialKeyUp(4);
    HostNatives::nativeBroadcastSpecialKeyUp(3);
    HostNatives::nativeBroadcastSpecialKeyUp(82);
    HostNatives::nativeBroadcastSpecialKeyUp(5);
    // Four key codes were sent, yet the popup hears one post, so the other three do not count as
    // the back key.
    EXPECT_EQ(popup.m_objects.size(), 1u);
    EXPECT_TRUE(screen.m_objects.empty());
    EXPECT_EQ(starter.m_objects.size(), 1u);
    // The listeners live on the stack and the centre outlives them, so they must be taken out
    // before the test returns.
    centre->removeAllObservers(&screen);
    centre->removeAllObservers(&popup);
    centre->removeAllObservers(&starter);
}

TEST_F(HostNativesTest, CallGameHandsTheIntegerOnInTheObjectsPlace) {
    Listener home;
    engine::NotificationCenter::getInstance()->addObserver(&home, callfuncO_selector(Listener::onPost),
                                                           kNotificationCallGame, nullptr);
    HostNatives::callGame(1);
    HostNatives::callGame(7);
    // Done before the assertion, because a failing ASSERT leaves the test at once and would leave
    // a dead stack object registered.
    engine::NotificationCenter::getInstance()->removeAllObservers(&home);
    ASSERT_EQ(home.m_objects.size(), 2u);
    // The pointer is the number itself, so a receiver has to cast it back and must never follow
    // it.
    EXPECT_EQ(reinterpret_cast<intptr_t>(home.m_objects[0]), 1);
    EXPECT_EQ(reinterpret_cast<intptr_t>(home.m_objects[1]), 7);
}
