// The launch sequence, the daily reset of the daily bests, and background and foreground.
#include <string>
#include <vector>

#include "AppCoreFixture.h"
#include "core/app/NativeUtils.h"
#include "core/battle/PlayerManager.h"
#include "core/game/GameDelegate.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using engine::HostValue;

namespace {

const std::string kHost = "com/velkorstudio/utils/NativeUtils";

// The base fixture fixes the clock at noon UTC, and it moves only when a test advances it, so the
// day changes below are exact sums.
class GameApplicationTest : public AppCoreFixture {
protected:
    static engine::GLView* surface(float w, float h) {
        engine::GLView* view = engine::GLView::create("test");
        view->setFrameSize(w, h);
        return view;
    }
    // Launches and then steps one frame, so the tests look at the state after the first frame. A
    // failed assertion leaves only this helper; the calling test goes on.
    static void launch(GameApplication& app, float w = 1080.f, float h = 1920.f) {
        ASSERT_TRUE(app.applicationDidFinishLaunching(surface(w, h)));
        engine::Director::getInstance()->stepFrame(1.f / 60.f);
    }
    static void expectEveryDailyBestZero() {
        for (int k = 0; k < GameDelegate::kKeyCount; ++k) {
            SCOPED_TRACE(kDailyBestKeys[k]);
            // Classic times and Rush speeds are floats, every other score an int.
            const bool real = k <= 4 || (k >= 15 && k <= 19) || k == 38;
            // The kind is read from the committed file, so it shows how the key was really
            // written: index 4 must be a float, 5 an int, 38 a float again.
            EXPECT_EQ(storedKind(kDailyBestKeys[k]), real ? "float" : "int");
            // The default of -1 tells a missing key from a stored zero.
            EXPECT_EQ(store()->getFloatForKey(kDailyBestKeys[k], -1.f), 0.f);
        }
    }
};

}  // namespace

TEST_F(GameApplicationTest, FirstLaunchIsANewUserAndTheSecondOnTheSameDayKeepsDailyBests) {
    {
        // The inner block destroys the first application before the second run begins, as happens
        // between two real launches.
        GameApplication app;
        launch(app);
        EXPECT_TRUE(store()->getBoolForKey("is_new_user"));
        EXPECT_EQ(store()->getIntegerForKey("daily_best_date"), GameApplication::dayStamp(engine::Clock::localTime()));
        expectEveryDailyBestZero();
        store()->setFloatForKey("new_daily_best_classic_15", 14.5f);
        store()->setIntegerForKey("new_daily_best_arcade_plus_Bomb", 77);
        // Both scores must be in the file, because restart() drops the store and reads it again
        // from there.
        store()->flush();
    }
    restart();
    engine::Director::getInstance()->reset();
    // Noon plus six hours is 18:00 on the same date, so the day stamp does not change.
    engine::Clock::advanceMillis(6 * 3600 * 1000LL);  // still the same day
    GameApplication again;
    launch(again);
    // With true as the default, a missing key would fail here; the second launch must have stored
    // false.
    EXPECT_FALSE(store()->getBoolForKey("is_new_user", true));
    EXPECT_FLOAT_EQ(store()->getFloatForKey("new_daily_best_classic_15"), 14.5f);
    EXPECT_EQ(store()->getIntegerForKey("new_daily_best_arcade_plus_Bomb"), 77);
}

TEST_F(GameApplicationTest, ReturningAfterMidnightZeroesEveryDailyBest) {
    GameApplication app;
    launch(app);
    // Writes an int even under the keys that normally hold floats, so the kind check at the end
    // proves that the reset rewrote each key with its own kind.
    for (int k = 0; k < GameDelegate::kKeyCount; ++k) store()->setIntegerForKey(kDailyBestKeys[k], 5);

    // Midnight passes in the foreground: nothing happens until the game comes back.
    engine::Clock::advanceMillis(12 * 3600 * 1000LL + 60 * 1000LL);
    // The clock now reads 00:01 on the next day, yet a running frame must leave the scores at 5.
    engine::Director::getInstance()->stepFrame(1.f / 60.f);
    EXPECT_EQ(store()->getIntegerForKey("new_daily_best_zen"), 5);

    app.applicationDidEnterBackground();
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    // The round trip through the background is the only thing that happened since the check for 5,
    // so the reset belongs to it.
    expectEveryDailyBestZero();
    EXPECT_EQ(store()->getIntegerForKey("daily_best_date"), GameApplication::dayStamp(engine::Clock::localTime()));
}

TEST_F(GameApplicationTest, DesignSizeIs640WideWithTheFramesAspect) {
    struct Case {
        float w, h;
        float designHeight;
    } cases[] = {{1080.f, 1920.f, 1137.78f}, {1920.f, 1080.f, 360.f}, {720.f, 1280.f, 1137.78f}};
    // The expected height is 640 * h / w: 640 * 1920 / 1080 = 1137.78 for both portrait frames,
    // and 640 * 1080 / 1920 = 360 for the landscape one.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        // SetUp runs once for the whole loop, so the director, and at the end of each pass the
        // registry, are cleared by hand between cases.
        engine::Director::getInstance()->reset();
        GameApplication app;
        launch(app, c.w, c.h);
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, 640.f);
        EXPECT_NEAR(view->getDesignResolutionSize().height, c.designHeight, 0.01f);
        EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::NoBorder);
        Sharer::purge();
    }
}

// Each hook notes its name and also checks what the launch has done so far, which pins the order
// of steps that have no hook of their own.
TEST_F(GameApplicationTest, LaunchStepsRunInOrderAndTellTheHost) {
    std::vector<std::string> steps;
    GameApplication::LaunchHooks& hooks = GameApplication::launchHooks();
    // Runs before the launch has decided whether the user is new.
    hooks.updateCloudRestrictedPartyCfg = [&] {
        steps.push_back("party");
        EXPECT_FALSE(store()->hasKey("is_new_user"));
    };
    // By now the daily bests have been dated.
    hooks.sendRecommendConfigRequest = [&] {
        steps.push_back("recommend");
        EXPECT_TRUE(store()->hasKey("daily_best_date"));
    };
    // The scene is asked for before the host gets its doAction call.
    hooks.createHomeScene = [&]() -> engine::Scene* {
        steps.push_back("home");
        EXPECT_TRUE(host().callsOf(kHost, "doAction").empty());
        return engine::Scene::create();
    };
    // Comes after the host has been told the language through doAction3.
    hooks.initBattleProfile = [&] {
        steps.push_back("battle");
        EXPECT_EQ(host().callsOf(kHost, "doAction3").size(), 1u);
    };
    // Stored before the launch, which turns language type 10 into the code "ja" that the host must
    // receive below.
    store()->setIntegerForKey("constLanguageTypeKey", 10);
    engine::FileUtils::getInstance()->addSearchPath(MARIVEL_LOCALIZATIONS_DIR);

    GameApplication app;
    launch(app);
    EXPECT_EQ(steps, (std::vector<std::string>{"party", "recommend", "home", "battle"}));
    const auto actions = host().callsOf(kHost, "doAction");
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].args[0].asInt(), 6);
    const auto texts = host().callsOf(kHost, "doAction3");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].args[0].asInt(), 21);
    EXPECT_EQ(texts[0].args[1].asText(), "ja");
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
}

TEST_F(GameApplicationTest, TheLaunchLoadsTheBattleProfile) {
    // The id is kept as text and has twelve digits, more than 32 bits can hold, so the profile has
    // to parse it into a 64-bit number.
    store()->setStringForKey("user_id", "123456789012");
    store()->setStringForKey("user_name", "Ada");
    store()->setIntegerForKey("user_cup_count", 140);
    store()->setIntegerForKey("user_life_count", 3);
    store()->flush();
    // A profile left by an earlier test would hide the load; without one, the values must come
    // from the store filled above.
    PlayerManager::destroyInstance();

    GameApplication app;
    launch(app);
    PlayerManager* profile = PlayerManager::getInstance();
    EXPECT_EQ(profile->getUserId(), 123456789012LL);
    EXPECT_EQ(profile->getUserName(), "Ada");
    EXPECT_EQ(profile->getCup(), 140);
    EXPECT_EQ(profile->getEnergy(), 3);
    // The fixture's TearDown does not touch PlayerManager, so the profile is dropped here to keep
    // these values out of later tests.
    PlayerManager::destroyInstance();
}

TEST_F(GameApplicationTest, SearchPathsFollowInOrder) {
    GameApplication app;
    launch(app);
    const std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
    ASSERT_GE(paths.size(), 7u);
    // Other paths may stand before these seven, so only the end of the list is compared. The size
    // assertion above keeps paths.end() - 7 inside the vector.
    const std::vector<std::string> tail(paths.end() - 7, paths.end());
    for (int i = 0; i < 7; ++i) {
        // Only the end of each path is compared, since a folder may precede it; entry 0 must end
        // in res/sounds/.
        const std::string expected = std::string(GameApplication::kSearchPaths[i]) + "/";
        EXPECT_EQ(tail[i].substr(tail[i].size() - expected.size()), expected) << tail[i];
    }
    EXPECT_STREQ(GameApplication::kSearchPaths[0], "res/sounds");
    EXPECT_STREQ(GameApplication::kSearchPaths[6], "share");
}

TEST_F(GameApplicationTest, DefaultCloudStepAsksTheHostForTheTimedEventConfiguration) {
    GameApplication app;
    launch(app);
    // The fixture cleared the launch hooks and this test sets none, so the requests come from the
    // default steps.
    const auto asks = host().callsOf(kHost, "getCloudCfgString");
    // The timed event configuration first; then the home scene's first-screen test switch.
    ASSERT_EQ(asks.size(), 2u);
    EXPECT_EQ(asks[0].args[0].asText(), "restricted_party_cfg");
    EXPECT_EQ(asks[1].args[0].asText(), "abtest_main_swith");
}

TEST_F(GameApplicationTest, InstallRewardsOnlyWhileHomeOrAResultShows) {
    int awards = 0;
    GameApplication::launchHooks().addCardAward = [&awards] { ++awards; };
    GameApplication app;
    launch(app);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    // The scene has no child with either tag yet, so this round trip must not award anything.
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_EQ(awards, 0);

    // A child of the running scene with either tag is enough for an award. Each screen is removed
    // before the next is added, so each round trip counts one tag, two awards in all.
    for (int tag : {98, 835}) {
        engine::Node* screen = engine::Node::create();
        scene->addChild(screen, 0, tag);
        app.applicationDidEnterBackground();
        app.applicationWillEnterForeground();
        scene->removeChild(screen, true);
    }
    EXPECT_EQ(awards, 2);
}

TEST_F(GameApplicationTest, EndOfTheApplicationReleasesTheRegistry) {
    {
        GameApplication app;
        launch(app);
        // Shows that the registry exists while the application lives, so the check after the block
        // cannot pass just because there never was one.
        EXPECT_TRUE(Sharer::hasInstance());
    }
    EXPECT_FALSE(Sharer::hasInstance());
}

TEST_F(GameApplicationTest, GoingToTheBackgroundCommitsTheStore) {
    GameApplication app;
    launch(app);
    store()->setIntegerForKey("lastplay_0", 1);
    // committedKind does not flush, whereas storedKind would commit the value itself and leave
    // nothing to test.
    ASSERT_EQ(committedKind("lastplay_0"), "");   // written, not yet committed
    app.applicationDidEnterBackground();
    // A non-empty kind means the row is now in the file, read there before the game returns to the
    // foreground.
    EXPECT_NE(committedKind("lastplay_0"), "");
    app.applicationWillEnterForeground();
}
