// The registry: sound settings, low-memory flag, start-up change of the tap sound, background and
// foreground, the ad-counter reset, retry counters, the "new_best" event, text helpers and the
// hooks it installs in other modules.
#include <string>
#include <vector>

#include "AppCoreFixture.h"
#include "core/app/LocalizedString.h"
#include "core/app/NotificationNames.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/app/UserData.h"
#include "core/game/GameOverDef.h"
#include "core/net/HttpBase.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Number.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using engine::HostValue;

namespace {

// The Java class path under which the fake host files its calls; registerMethod and callsOf must
// be given the same text.
const std::string kHost = "com/velkorstudio/utils/NativeUtils";

class SharerTest : public AppCoreFixture {
protected:
    static Sharer* app() { return Sharer::shareApp(); }
    // Each step is a fixed 1/60 s, so delays are counted in frames and do not depend on how fast
    // the machine runs: 6 frames are 0.1 s and 12 are 0.2 s.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->stepFrame(1.f / 60.f);
    }
};

// Counts the registry's posts on the engine's centre.
class Listener : public engine::Ref {
public:
    // The posted object is ignored; only the number of calls matters to the test.
    void onPost(engine::Ref*) { ++m_nPosts; }
    int m_nPosts = 0;
};

}  // namespace

// Setting a value equal to the current one must leave the store untouched, which is why both keys
// are still missing after the first two setters. The restart then shows that the changed values
// come back from the store and not from memory.
TEST_F(SharerTest, SoundSettingsDefaultAndWriteOnlyChanges) {
    EXPECT_EQ(app()->getMusicSettingType(), 0);
    EXPECT_EQ(app()->getSoundSettingType(), 1);
    app()->setSoundSettingType(1);
    app()->setMusicSettingType(0);
    EXPECT_FALSE(store()->hasKey("SOUND"));
    EXPECT_FALSE(store()->hasKey("MUSIC"));
    app()->setSoundSettingType(2);
    app()->setMusicSettingType(1);
    restart();
    EXPECT_EQ(app()->getSoundSettingType(), 2);
    EXPECT_EQ(app()->getMusicSettingType(), 1);
}

// The argument is in kilobytes: 1024 * 1024 = 1048576 is one gigabyte and still counts as low, one
// more does not.
TEST_F(SharerTest, LowDeviceAtOrBelowOneGigabyte) {
    EXPECT_TRUE(Sharer::isLowMemory(1048576));
    EXPECT_FALSE(Sharer::isLowMemory(1048577));
    EXPECT_TRUE(Sharer::isLowMemory(0));  // unreadable
}

// The change to sound 3 is tied to the stored flag IS_MODIFY_SOUND. Once it is set, a later start
// leaves the player's own choice alone, here sound 1.
TEST_F(SharerTest, NewerSystemsSwitchToTheTypewriterOncePerInstallation) {
    bool newer = true;
    // Captured by reference, so assigning newer further down changes what the installed hook
    // answers.
    Sharer::hooks().isOverAndroid5 = [&newer] { return newer; };
    app()->startSchedule();
    EXPECT_EQ(app()->getSoundSettingType(), 3);
    EXPECT_TRUE(store()->getBoolForKey("IS_MODIFY_SOUND"));
    app()->setSoundSettingType(1);
    restart();
    app()->startSchedule();
    EXPECT_EQ(app()->getSoundSettingType(), 1);

    // With the flag removed, only the answer about the system version can still hold the change
    // back.
    store()->deleteValueForKey("IS_MODIFY_SOUND");
    newer = false;
    app()->startSchedule();
    EXPECT_EQ(app()->getSoundSettingType(), 1);
}

// The three hooks write into one list, so the comparison checks their order as well as the fact
// that each ran.
TEST_F(SharerTest, WarmUpRunsOnceAfterTheDelayAndStartsAnalytics) {
    std::vector<std::string> steps;
    Sharer::hooks().isOverAndroid5 = [] { return false; };
    Sharer::hooks().preloadEffects = [&] { steps.push_back("effects"); };
    Sharer::hooks().preloadScoreFont = [&] { steps.push_back("font"); };
    Sharer::hooks().gameCenterSignIn = [&](bool asked) { steps.push_back(asked ? "sign-in asked" : "sign-in silent"); };
    app()->shareUserData()->setAutoLogined(true);
    // Opened before the schedule starts, so that lines logged during the warm-up are caught too.
    engine::ScopedLogCapture capture;
    app()->startSchedule();
    frames(6);  // 0.1 s
    EXPECT_TRUE(steps.empty());
    // This makes 18 frames, or 0.3 s, in all. The warm-up therefore has to fall after 0.1 s and by
    // 0.3 s.
    frames(12);
    EXPECT_EQ(steps, (std::vector<std::string>{"effects", "font", "sign-in silent"}));
    EXPECT_TRUE(Analytics::isStarted());
    // Stops the test here if nothing was recorded, since front() on an empty list is undefined.
    ASSERT_FALSE(events().empty());
    EXPECT_EQ(events().front().kind, "start");
    EXPECT_EQ(events().front().name, "Google_Store");
    // Half a second more must add no step; a schedule that repeated would show up as a fourth
    // entry.
    frames(30);
    EXPECT_EQ(steps.size(), 3u);
    EXPECT_EQ(capture.count("5d1f0c3a9b7e42a6c8d01e57"), 0u);
}

// One listener is registered under both names, so its single counter reads 1 after the first post
// and 2 after the second.
TEST_F(SharerTest, BackgroundAndForegroundPostOnTheEnginesCentre) {
    Listener listener;
    auto* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(&listener, callfuncO_selector(Listener::onPost), kNotificationDidEnterBackground, nullptr);
    centre->addObserver(&listener, callfuncO_selector(Listener::onPost), kNotificationDidEnterForeground, nullptr);
    app()->enterBackground();
    EXPECT_EQ(listener.m_nPosts, 1);
    app()->enterForeground();
    EXPECT_EQ(listener.m_nPosts, 2);
    // The listener lives on the stack, so it has to leave the centre before the test returns; a
    // later post would otherwise call a dead object.
    centre->removeAllObservers(&listener);
}

// The limit is exclusive: an absence of exactly 1800 seconds keeps the counters and 1801 clears
// them.
TEST_F(SharerTest, AdCountersResetOnlyAfterMoreThan1800Seconds) {
    struct Case {
        int secondsAway;
        bool reset;
    } cases[] = {{0, false}, {1800, false}, {1801, true}, {86400, true}};
    for (const Case& c : cases) {
        const time_t lastReset = engine::Clock::nowSeconds() - c.secondsAway;
        int resets = 0;
        // Both hooks are replaced on every turn: the time is captured by value and the counter by
        // reference, so each case starts again from zero resets.
        Sharer::hooks().adCountersResetTime = [lastReset] { return lastReset; };
        Sharer::hooks().resetAdCounters = [&resets] { ++resets; };
        app()->enterForeground();
        EXPECT_EQ(resets, c.reset ? 1 : 0) << c.secondsAway;
    }
}

// Saving a retry adds one to a counter kept per mode. The report sends that counter plus the round
// just finished and then sets it back to zero: two saved retries are reported as try_time 3.
TEST_F(SharerTest, RetryCountersAndTheNewBestEvent) {
    GameOverDef rush;
    rush.mode = kGameModeRush;
    rush.subMode = 1;
    rush.score = 7250;
    rush.playedOn = true;
    app()->saveRetryTime(rush);
    app()->saveRetryTime(rush);
    EXPECT_EQ(store()->getIntegerForKey("try_time_rush_reverse"), 2);
    app()->reportUmengNewBest(rush);
    // The default of -1 tells a stored 0 apart from a key that was removed.
    EXPECT_EQ(store()->getIntegerForKey("try_time_rush_reverse", -1), 0);

    GameOverDef dress;
    dress.mode = kGameModeArcade;
    // With this flag the round is counted under its own key, "The Dress Mode", and not under the
    // arcade key of its mode.
    dress.skipPlayOn = true;
    dress.score = 40;
    app()->saveRetryTime(dress);
    app()->reportUmengNewBest(dress);

    GameOverDef event;
    event.mode = kGameModeShift;
    event.score = 12;
    app()->reportUmengNewBest(event);

    std::vector<AnalyticsEvent> bests;
    // Other events may be in the log as well, so only those named "new_best" are kept, in the
    // order they were sent.
    for (const AnalyticsEvent& e : events())
        if (e.name == "new_best") bests.push_back(e);
    // The lines below index the list directly, so a wrong count has to stop the test here.
    ASSERT_EQ(bests.size(), 3u);
    using Values = std::map<std::string, std::string>;
    // A rush score is sent divided by 1000, so 7250 becomes 7.250000, while the arcade score of 40
    // below goes out undivided.
    EXPECT_EQ(bests[0].values,
              (Values{{"score", "7.250000"}, {"try_time", "3"}, {"is_used_play_on", "1"}, {"mode", "Rush-Reverse"}}));
    EXPECT_EQ(bests[1].values, (Values{{"score", "40.000000"},
                                       {"try_time", "2"},
                                       {"is_used_play_on", "0"},
                                       {"mode", "The Dress Mode"}}));
    EXPECT_EQ(store()->getIntegerForKey("The Dress Mode", -1), 0);
    // A mode without a name of its own is reported as "mode_" and its number, followed by the
    // sub-mode name.
    EXPECT_EQ(bests[2].values.at("mode"), "mode_9-cloud");
}

// A text shorter than six characters gives the fallback colour. One of full length is read pair by
// pair, and each pair counts only up to its first character that is not a hex digit: in "zz1g80",
// "zz" gives 0, "1g" gives 1 and "80" gives 128.
TEST_F(SharerTest, ParseColorAndSplit) {
    const engine::Color3B fallback(1, 2, 3);
    EXPECT_EQ(Sharer::parseColor("ff8000", fallback), engine::Color3B(255, 128, 0));
    EXPECT_EQ(Sharer::parseColor("FF8000", fallback), engine::Color3B(255, 128, 0));
    EXPECT_EQ(Sharer::parseColor("f", fallback), fallback);
    EXPECT_EQ(Sharer::parseColor("", fallback), fallback);
    EXPECT_EQ(Sharer::parseColor("fff", fallback), fallback);
    EXPECT_EQ(Sharer::parseColor("zz1g80", fallback), engine::Color3B(0, 1, 128));

    using Pieces = std::vector<std::string>;
    EXPECT_EQ(Sharer::split("a,,b", ","), (Pieces{"a", "", "b"}));
    // An empty text has no pieces at all, whereas "a," below has two, the second of them empty.
    EXPECT_EQ(Sharer::split("", ","), Pieces{});
    EXPECT_EQ(Sharer::split("a,", ","), (Pieces{"a", ""}));
    EXPECT_EQ(Sharer::split("a::b", "::"), (Pieces{"a", "b"}));
    // An empty separator returns the text whole; searching for it would match everywhere.
    EXPECT_EQ(Sharer::split("ab", ""), (Pieces{"ab"}));
}

// Asking twice must give the same object. Services that come from a factory answer null until a
// factory is set, so callers have to be ready for that.
TEST_F(SharerTest, ServicesAreMadeOnceAndLaterModulesPlugInThroughFactories) {
    EXPECT_EQ(app()->shareUserData(), app()->shareUserData());
    EXPECT_EQ(app()->shareLocalizedString(), app()->shareLocalizedString());
    EXPECT_EQ(app()->shareFileGetter(), app()->shareFileGetter());
    EXPECT_EQ(app()->shareUniqueNotificationCenter(), UniqueNotificationCenter::getInstance());

    engine::ScopedLogCapture capture;
    EXPECT_EQ(app()->shareHelper(), nullptr);
    EXPECT_EQ(app()->shareAdSetting(), nullptr);
    EXPECT_EQ(app()->shareVAds(), nullptr);
    EXPECT_EQ(app()->shareNetwork(), nullptr);
    EXPECT_EQ(app()->shareNetworkBase(), nullptr);

    // A service's reference is held by the registry until purge.
    int made = 0;
    HttpBase* network = nullptr;
    Sharer::setNetworkFactory([&]() {
        ++made;
        network = HttpBase::create();
        // The create call leaves its reference to the autorelease pool, so the factory takes one
        // more for the registry to hold.
        network->retain();
        // Both fields point to the same object; the test only ever uses it through the HttpBase
        // pointer.
        return Sharer::ServiceSlot<HttpNetwork, HttpBase>{reinterpret_cast<HttpNetwork*>(network), network};
    });
    EXPECT_EQ(app()->shareNetworkBase(), network);
    EXPECT_EQ(app()->shareNetworkBase(), network);
    EXPECT_EQ(made, 1);
    // Draining drops the pool's reference. The single one left is the reference the factory took,
    // which shows that the registry neither lost it nor added another.
    engine::PoolManager::drain();
    EXPECT_EQ(network->getReferenceCount(), 1u);
    // The factory captures this test's locals by reference, so it is removed before they go out of
    // scope.
    Sharer::setNetworkFactory(nullptr);
}

// Before the hooks are installed these modules do not know the registry. Each part below calls one
// of them and looks for the effect on the other side: a host call, an analytics event, a
// translated text.
TEST_F(SharerTest, InstalledHooksReachTheHostAnalyticsAndTheStringTable) {
    Sharer::installHooks();
    ReportUtil::reportVidioAD(0, 2, 3);
    const auto reports = host().callsOf(kHost, "reportOrShowEnd");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].args[0].asInt(), ReportUtil::kChannelVideoAd);
    // The text is not in argument order: the call passes area 0, ad 2 and action 3, but the action
    // is written before the ad.
    EXPECT_EQ(reports[0].args[1].asText(), "&area=0&action=3&ad_video=2");

    ReportUtil::reportVidioAD(0, 2, 2);  // action 2 also sends an event
    bool sawEvent = false;
    for (const AnalyticsEvent& e : events()) sawEvent = sawEvent || (e.name == "video_ad_show" && e.label == "2");
    EXPECT_TRUE(sawEvent);

    // No notice client linked in: the locator answers null and nothing crashes.
    EXPECT_EQ(HttpBase::shareNetwork(), nullptr);

    // The maintenance popup's texts come from the active language's table.
    engine::FileUtils::getInstance()->addSearchPath(MARIVEL_LOCALIZATIONS_DIR);
    store()->setIntegerForKey(LocalizedString::kLanguageKey, 3);
    // The popup is a lambda without captures, so it can reach this text only because the variable
    // is static.
    static std::string s_title;
    HttpBase::setMaintenancePopup(
        [](const std::string& title, const std::string&, const std::string&, int) { s_title = title; });
    engine::RefPtr<HttpBase> base(HttpBase::create());
    engine::Dictionary* answer = engine::Dictionary::create();
    answer->setObject(engine::Integer::create(60), "reconnect");
    base->onServerBroken(answer);
    // The title is in the language selected above by number 3, which shows that the installed
    // lookup reads the table and does not hand back the key.
    EXPECT_EQ(s_title, "Oups");
}

TEST_F(SharerTest, VideoNativeShowsTheGiftDialogLaterInTheRunningScene) {
    Sharer::installHooks();
    int kinds = 0;
    Sharer::hooks().createGiftDialog = [&kinds](int kind) -> engine::Node* {
        // Starts at 0 and is set only here, so the later check for 3 proves both that the hook ran
        // and which kind it was given.
        kinds = kind;
        engine::Node* dialog = engine::Node::create();
        dialog->setTag(4242);
        return dialog;
    };
    // The dialog is added to the running scene, so there has to be one before the native call.
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    frames(1);
    // The fake host says yes to action code 31 and no to every other code.
    host().registerMethod(kHost, "doAction", "(I)I", [](const std::vector<HostValue>& args) {
        return HostValue(args[0].asInt() == 31 ? 1 : 0);
    });
    HostNatives::addTiles(1);
    frames(12);  // 0.2 s
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Nothing may appear within the first 0.2 s; the next 12 frames bring the total to 0.4 s, by
    // which time the dialog must be there.
    EXPECT_EQ(scene->getChildByTag(4242), nullptr);
    frames(12);
    engine::Node* dialog = scene->getChildByTag(4242);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getZOrder(), 10);
    EXPECT_EQ(kinds, 3);
}
