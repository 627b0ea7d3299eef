// The full-screen ad frequency: plays and seconds since the reset on the fixed clock, the reset
// after a long background and after a shown ad, the stored per-mode table, the banner refresh,
// and the result screen's choice between showing and preparing an ad.
#include "AdsFixture.h"

#include "core/app/GameApplication.h"
#include "core/app/UserData.h"
#include "core/game/GameOverDef.h"
#include "engine/base/Dictionary.h"
#include "engine/storage/JsonValues.h"

namespace adstest {
namespace {

// Plays rounds through the board hooks, moves the fixed clock by hand and asks the result screens'
// hook whether a full-screen ad is due. Plays and seconds since the reset decide that together, so
// the tests hold one of them back to show that both are needed. Further tests clear the counters
// through foreground returns and host answers, or feed a per-mode table through the store and the
// refresh callback. An object made anew from the store stands for the next start.
class AdSettingTest : public AdsFixture {
protected:
    static AdSetting* ads() { return Sharer::shareApp()->shareAdSetting(); }
    // What the result screens ask, through the hook they use.
    static bool due(int mode = 1) { return GameOver::hooks().fullScreenAdDue(mode); }
    static void play(int rounds) {
        for (int i = 0; i < rounds; ++i) BoardHooks::services().addAdPlays(1);
    }
};

TEST_F(AdSettingTest, AFullScreenAdNeedsThreeRoundsAndThirtySecondsSinceTheReset) {
    ASSERT_NE(ads(), nullptr);
    play(2);
    // Time alone is not enough: 300 s is ten times the needed 30, yet 2 plays stay short of 3.
    later(300);
    EXPECT_FALSE(due()) << "two rounds and five minutes";
    play(1);
    EXPECT_TRUE(due()) << "the third round's result";

    // The reset starts both counts again. With 3 plays, 29 s fails and the next second passes, so
    // 30 s itself is enough.
    ads()->resetMutableData();
    play(3);
    later(29);
    EXPECT_FALSE(due()) << "three quick rounds within 30 s of the reset";
    later(1);
    EXPECT_TRUE(due());

    // The sibling-product switches replace the thresholds for every mode.
    ads()->resetMutableData();
    // These are static and outlive the test body; the fixture's resetConstants puts them back.
    // With 5 plays and 1 s needed, four plays fail and the fifth passes.
    AdSetting::constAdDefaultPlays = 5;
    AdSetting::constAdDefaultTime = 1;
    play(4);
    later(1);
    EXPECT_FALSE(due(0));
    play(1);
    EXPECT_TRUE(due(5));

    // This counter holds what the hook adds, not clock time: a second has passed since the reset,
    // yet the value is 12.5 and not 13.5.
    BoardHooks::services().addAdTime(12.5f);
    EXPECT_FLOAT_EQ(ads()->getMutableTime(), 12.5f);
}

TEST_F(AdSettingTest, CountersResetAfterMoreThan1800SecondsAwayAndAfterAShownAd) {
    play(3);
    later(1800);
    Sharer::shareApp()->enterForeground();
    EXPECT_EQ(ads()->getMutablePlays(), 3) << "exactly 1800 s keeps the counters";
    // The first return did not restart the measured time: this second brings it to 1801 s, and the
    // counters clear.
    later(1);
    Sharer::shareApp()->enterForeground();
    EXPECT_EQ(ads()->getMutablePlays(), 0);
    EXPECT_EQ(ads()->getResetTime(), engine::Clock::nowSeconds());

    play(3);
    HostNatives::nativeOnAdsResult(4, false, 1);
    HostNatives::nativeOnAdsResult(4, true, 0);
    EXPECT_EQ(ads()->getMutablePlays(), 3) << "only a full-screen ad that was shown resets";
    HostNatives::nativeOnAdsResult(4, true, 1);
    EXPECT_EQ(ads()->getMutablePlays(), 0);
}

TEST_F(AdSettingTest, PlaysNeverGoBelowZero) {
    play(2);
    ads()->addMutablePlays(-5);
    EXPECT_EQ(ads()->getMutablePlays(), 0);
    ads()->setMutablePlays(-1);
    EXPECT_EQ(ads()->getMutablePlays(), 0);
}

// Values are judged field by field: the first entry loses its 0 plays to the default 3 but keeps
// its 300 s. 1 and 10 plays are accepted, 0 and 11 are not; 30 s is accepted, 29 is not. A list of
// five is dropped whole, so its 5 plays do not show up.
TEST_F(AdSettingTest, TheStoredPerModeTableKeepsDefaultsForValuesOutOfRange) {
    const std::string five = R"({"error":0,"list":[{"plays":5},{},{},{},{}]})";
    const std::string six =
        R"({"error":0,"list":[{"plays":0,"time":300,"aao":false},{"plays":10,"time":250},{"plays":1,"time":30},)"
        R"("x",{"plays":11,"time":29},{"plays":-3,"time":-1}]})";
    struct Case {
        const char* name;
        std::string stored;
        int plays[6];
        float times[6];
        bool aao0;
    } cases[] = {
        {"nothing stored", "", {3, 3, 3, 3, 3, 3}, {30, 30, 30, 30, 30, 30}, true},
        {"damaged text", "{\"list\":[", {3, 3, 3, 3, 3, 3}, {30, 30, 30, 30, 30, 30}, true},
        {"five entries", five, {3, 3, 3, 3, 3, 3}, {30, 30, 30, 30, 30, 30}, true},
        {"six entries", six, {3, 10, 1, 3, 3, 3}, {30, 250, 30, 30, 30, 30}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store()->setStringForKey(AdSetting::kStoreKey, c.stored);
        // Made after the store is set, because the object takes the table from there when it is
        // created. It comes from new without autorelease, so the test must release it.
        AdSetting* fresh = new AdSetting();
        for (int m = 0; m < AdSetting::kModeCount; ++m) {
            EXPECT_EQ(fresh->getModePlays(m), c.plays[m]) << "mode " << m;
            EXPECT_FLOAT_EQ(fresh->getModeTime(m), c.times[m]) << "mode " << m;
        }
        EXPECT_EQ(fresh->getModeAndOr(0), c.aao0);
        fresh->release();
    }
}

TEST_F(AdSettingTest, OnlyAGoodAnswerIsStoredAndApplied) {
    engine::Dictionary* failed = engine::JsonValues::dictionaryFromJson(R"({"error":1,"list":[{},{},{},{},{},{}]})");
    ads()->onRefreshCallBack("sendGetAdSetting", failed);
    ads()->onRefreshCallBack("sendGetAdSetting", nullptr);
    EXPECT_EQ(store()->getStringForKey(AdSetting::kStoreKey, "none"), "none");

    engine::Dictionary* good =
        engine::JsonValues::dictionaryFromJson(R"({"error":0,"list":[{"plays":4,"time":60},{},{},{},{},{}]})");
    ads()->onRefreshCallBack("sendGetAdSetting", good);
    EXPECT_EQ(ads()->getModePlays(0), 4);
    AdSetting* next = new AdSetting();
    EXPECT_EQ(next->getModePlays(0), 4) << "the answer is read back at the next start";
    EXPECT_FLOAT_EQ(next->getModeTime(0), 60.f);
    next->release();
}

TEST_F(AdSettingTest, AShownBannerIsRefreshedUntilItIsHidden) {
    Helper* helper = Sharer::shareApp()->shareHelper();
    host().clearCalls();
    helper->showAd(true, false, 10);
    ASSERT_EQ(callCount("showBannerAd"), 1u);
    // The clock moves a second ahead of each second of frames, so the banner's own 10 s
    // spacing has passed when the timer fires.
    auto seconds = [](int n) {
        // Clock first, frames second: when the frames of round 10 run, the clock has already
        // gained the 10 s.
        for (int i = 0; i < n; ++i) {
            later(1);
            frames(60);
        }
    };
    seconds(10);
    EXPECT_EQ(callCount("showBannerAd"), 2u) << "the refresh after 10 s asks for the banner again";
    helper->showAd(false, false, 10);
    // Counted after the hide call, so a request made by the hide itself would not matter. The 25 s
    // that follow leave room for two more refreshes.
    const size_t afterHide = callCount("showBannerAd");
    seconds(25);
    EXPECT_EQ(callCount("showBannerAd"), afterHide) << "a hidden banner stops the timer";
}

TEST_F(AdSettingTest, TheResultScreenShowsAFullScreenAdOnlyWhenTheRuleAllows) {
    if (!m_bScreen) GTEST_SKIP() << "no EGL display";
    // No exit ads: they would stand in for some of the full-screen ones.
    store()->setStringForKey(EnteringAdData::kTimeConfKey, "");
    GameOverDef record;
    record.mode = 1;
    record.subMode = 0;
    record.canPlayOn = false;
    auto popup = [&] {
        host().clearCalls();
        GameOver* result = GameOver::create(&record);
        ASSERT_NE(result, nullptr);
        result->popupAd();
    };
    play(2);
    later(60);
    popup();
    EXPECT_EQ(callCount("showFullScreenAd"), 0u);
    EXPECT_EQ(callCount("prepareAd"), 1u) << "the next ad is prepared instead";
    // Preparing an ad left the count at 2, so one more play reaches 3; the 60 s have passed
    // already.
    play(1);
    popup();
    EXPECT_EQ(callCount("showFullScreenAd"), 1u);
}

}  // namespace
}  // namespace adstest
