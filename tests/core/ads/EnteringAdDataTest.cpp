// The exit-ad decision by country group on a seeded random source, and the entering ad's
// state machine across runs, days, plays, skips and closes, with its promoted-game choice.
#include "AdsFixture.h"

#include "core/app/NativeUtils.h"

namespace adstest {
namespace {

// Writes configuration texts into the store, starts a run and checks what the new object decides
// and which host calls it made. The first tests cover the exit ad, whose "timeconf" items supply a
// divisor per country group, two percentages and the choice of the ad unit. The later ones take
// the entering ad through its checks, where counters kept in the store carry over from run to run.
// Days pass when a test moves the fixed clock, and draws repeat because the random source is
// seeded.
class EnteringAdDataTest : public AdsFixture {
protected:
    // A "timeconf" text of the items given, the rest 0.
    static std::string timeConf(std::vector<long long> items) {
        // Pads or cuts to 13 items: {1,1,30,0,70} becomes "1,1,30,0,70,0,0,0,0,0,0,0,0".
        items.resize(13, 0);
        std::string text;
        for (long long item : items) text += (text.empty() ? "" : ",") + std::to_string(item);
        return text;
    }
    // A new run: the configuration is made again from the store.
    static EnteringAdData* run() {
        // The store stays, so what an earlier run saved is read back. Calls are cleared before the
        // object is made, so that the calls of its creation are the ones counted. A pointer from
        // an earlier run must not be used after this.
        EnteringAdData::destroyInstance();
        host().clearCalls();
        return EnteringAdData::instance();
    }
    static EnteringAdData* withNet(const std::string& net) {
        store()->setStringForKey(EnteringAdData::kNetKey, net);
        return run();
    }
    static std::string country(const char* code) { return code; }
};

TEST_F(EnteringAdDataTest, EachCountryGroupDrawsWithItsOwnDivisor) {
    struct Case {
        const char* country;
        int item;
    } cases[] = {
        {"tr", 5}, {"br", 6}, {"ru", 7}, {"ua", 7}, {"mx", 7}, {"co", 7}, {"ar", 7}, {"gb", 8},
        {"au", 8}, {"ca", 8}, {"fr", 8}, {"kr", 8}, {"us", 9}, {"de", 3}, {"", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        m_sCountry = c.country;
        // Only the group's divisor is 1 (a sure draw); every other one is 0, which never draws.
        std::vector<long long> items = {0, 0, 30, 0, 70, 0, 0, 0, 0, 0};
        // For "tr" this gives 0,0,30,0,70,1,0,0,0,0: a draw with another group's divisor would
        // find 0 and come out off.
        items[static_cast<size_t>(c.item)] = 1;
        store()->setStringForKey(EnteringAdData::kTimeConfKey, timeConf(items));
        EnteringAdData* data = run();
        EXPECT_TRUE(data->isExitAdOn());
        EXPECT_EQ(data->getExitAdPercent(), 70) << "the percentage of item 4 outside China";
        EXPECT_EQ(callCount("prepareExitAds"), 0u) << "Helper prepares an exit ad that replaces full-screen ones";

        items[static_cast<size_t>(c.item)] = 0;
        store()->setStringForKey(EnteringAdData::kTimeConfKey, timeConf(items));
        data = run();
        EXPECT_FALSE(data->isExitAdOn()) << "a divisor of 0 fails closed";
        EXPECT_EQ(data->getExitAdPercent(), 30);
        // The stamp in item 12 is padded to 0 and so counts as aged, which selects the later unit.
        EXPECT_EQ(textsOf("configerExitAds"), Strings{EnteringAdData::settings().laterExitUnit});
        EXPECT_EQ(callCount("prepareExitAds"), 1u);
    }
}

TEST_F(EnteringAdDataTest, ADivisorOfThreeSwitchesExitAdsOnForAboutOneStartInThree) {
    store()->setStringForKey(EnteringAdData::kTimeConfKey, timeConf({0, 5, 30, 3, 40}));
    int on = 0;
    for (long seed = 1; seed <= 300; ++seed) {
        engine::Random::seed(seed);
        on += run()->isExitAdOn() ? 1 : 0;
    }
    // About 100 of 300 are expected; the margin of 30 is more than three standard deviations, and
    // the fixed seeds make the count repeatable.
    EXPECT_GT(on, 70);
    EXPECT_LT(on, 130);
    engine::Random::seed(11);
    const bool first = run()->isExitAdOn();
    engine::Random::seed(11);
    EXPECT_EQ(run()->isExitAdOn(), first) << "the same seed, the same decision";
}

TEST_F(EnteringAdDataTest, ChinaGetsTheMakersUnitUnlessItsSwitchAllowsExitAds) {
    m_sCountry = "cn";
    // Item 0 is China's switch and item 1 its divisor. The divisors here are 1 but the switch is
    // 0, so the ad stays off. A zero stamp gives other countries the later unit; China gets the
    // maker's.
    store()->setStringForKey(EnteringAdData::kTimeConfKey, timeConf({0, 1, 30, 1, 70, 1, 1, 1, 1, 1}));
    EnteringAdData* data = run();
    EXPECT_FALSE(data->isExitAdOn());
    EXPECT_EQ(textsOf("configerExitAds"), Strings{EnteringAdData::settings().makerExitUnit});
    EXPECT_EQ(callCount("prepareExitAds"), 1u);

    store()->setStringForKey(EnteringAdData::kTimeConfKey, timeConf({1, 1, 30, 0, 70}));
    data = run();
    EXPECT_TRUE(data->isExitAdOn());
    EXPECT_EQ(data->getExitAdPercent(), 30) << "China keeps item 2";
}

TEST_F(EnteringAdDataTest, ShortDamagedOrEmptyTimeConfNeverBreaksTheLaunch) {
    store()->setStringForKey(EnteringAdData::kTimeConfKey, "");
    EnteringAdData* data = run();
    EXPECT_FALSE(data->isExitAdOn());
    EXPECT_EQ(callCount("configerExitAds"), 0u) << "an empty text configures nothing";
    EXPECT_EQ(callCount("prepareExitAds"), 0u);

    for (const char* text : {"1,2,3", "0,5,x,3,30,40,50,40,4,4,0,0,0", ",,,,,,,,,,", "99999999999999999999,1,1,1,1,1,1,1,1"}) {
        SCOPED_TRACE(text);
        store()->setStringForKey(EnteringAdData::kTimeConfKey, text);
        data = run();
        // One bad item discards the whole text: the second text has a readable 3 at item 3 and the
        // last a 1, yet 5 comes back. The last one fails because its first number is too large for
        // a long long.
        EXPECT_EQ(data->timeConf(3), 5) << "read as the fallback text";
        EXPECT_EQ(data->timeConf(7), 40);
        EXPECT_EQ(callCount("configerExitAds"), 1u);
    }
    store()->setStringForKey(EnteringAdData::kTimeConfKey, timeConf({0, -4, 30, -1, 0, -2, -3, -5, -6, -7}));
    for (const char* code : {"cn", "tr", "us", "de"}) {
        m_sCountry = code;
        EXPECT_FALSE(run()->isExitAdOn()) << code << ": a negative divisor fails closed";
    }
}

TEST_F(EnteringAdDataTest, TheExitUnitFollowsTheConfigurationsAgeAndItsChoice) {
    // Read once from the fixed clock, so the ages are exact: 100 s, -5000 s and 182801 s. The last
    // case has no stamp, but an ad that is on takes its unit by item 10 instead.
    const long long now = engine::Clock::nowSeconds();
    struct Case {
        const char* name;
        std::vector<long long> items;
        std::string unit;
    } cases[] = {
        {"fresh stamp", {0, 0, 30, 0, 70, 0, 0, 0, 0, 0, 0, 0, now - 100}, EnteringAdData::settings().makerExitUnit},
        {"stamp in the future", {0, 0, 30, 0, 70, 0, 0, 0, 0, 0, 0, 0, now + 5000}, EnteringAdData::settings().makerExitUnit},
        {"aged stamp", {0, 0, 30, 0, 70, 0, 0, 0, 0, 0, 0, 0, now - 182801}, EnteringAdData::settings().laterExitUnit},
        {"on, item 10 = 2", {0, 0, 30, 1, 70, 0, 0, 0, 0, 0, 2, 1234567890},
         EnteringAdData::settings().publisherPrefix + "1234567890"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store()->setStringForKey(EnteringAdData::kTimeConfKey, timeConf(c.items));
        run();
        EXPECT_EQ(textsOf("configerExitAds"), Strings{c.unit});
    }
    // Items 10 = 1 and any other value pick between two units with equal chance.
    const EnteringAdData::Settings& s = EnteringAdData::settings();
    for (long long choice : {1LL, 0LL}) {
        store()->setStringForKey(EnteringAdData::kTimeConfKey, timeConf({0, 0, 30, 1, 70, 0, 0, 0, 0, 0, choice, 42}));
        std::set<std::string> units;
        // Divisor 1 keeps the ad on for every seed, so the draw that varies is the one between the
        // units. Forty seeds make it practically certain that both turn up, and comparing sets
        // also catches a third.
        for (long seed = 1; seed <= 40; ++seed) {
            engine::Random::seed(seed);
            run();
            units.insert(textsOf("configerExitAds").at(0));
        }
        const std::set<std::string> expected = choice == 1 ? std::set<std::string>{s.alternativeUnits[1], s.publisherPrefix + "42"}
                                                           : std::set<std::string>{s.alternativeUnits[0], s.alternativeUnits[1]};
        EXPECT_EQ(units, expected) << "item 10 = " << choice;
    }
}

TEST_F(EnteringAdDataTest, PlaysBeforeAShowSkipsAfterItAndTheDailyLimitAcrossRunsAndDays) {
    // On, no clearing after an exit, 3 a day, 3 plays before a show, 1 skip after it.
    EnteringAdData* data = withNet("1,0,3,3,1,3,3");
    // Each check counts as a play, so the first two stay below the 3 plays needed.
    EXPECT_FALSE(data->getNeedShow(false));
    EXPECT_FALSE(data->getNeedShow(false));
    EXPECT_TRUE(data->getNeedShow(false)) << "the third check shows";
    EXPECT_EQ(data->getIndex(), 0) << "the sibling product first";
    EXPECT_EQ(store()->getStringForKey(EnteringAdData::kLocalKey, ""), "0,0,1,2,1,0,0,1,0,0,31");
    EXPECT_FALSE(data->getNeedShow(false)) << "once per run";

    data = run();
    EXPECT_FALSE(data->getNeedShow(false)) << "the skip after a show";
    EXPECT_TRUE(data->getNeedShow(false)) << "plays stay counted: the next check shows";
    data = run();
    EXPECT_FALSE(data->getNeedShow(false));
    EXPECT_TRUE(data->getNeedShow(false));
    EXPECT_EQ(data->local(EnteringAdData::kLocalShownToday), 3);
    data = run();
    EXPECT_FALSE(data->getNeedShow(false));
    // The skip explains just the first refusal in this run; this one comes from the limit of 3
    // shows.
    EXPECT_FALSE(data->getNeedShow(false)) << "three a day";

    later(EnteringAdData::kDaySeconds);
    data = run();
    EXPECT_FALSE(data->getNeedShow(false)) << "a new day counts plays afresh";
    EXPECT_EQ(data->local(EnteringAdData::kLocalShownToday), 0);
    EXPECT_EQ(data->local(EnteringAdData::kLocalPlays), 1);
    EXPECT_EQ(data->local(EnteringAdData::kLocalDay), 1) << "31 December, then 1 January";

    // One play needed, no skip and no show yet today: what refuses is the switch in item 0. The
    // run made here replaces the object behind data, hence instance() below.
    withNet("0,0,3,1,0,3,3");
    EXPECT_FALSE(EnteringAdData::instance()->getNeedShow(false)) << "switched off";
}

TEST_F(EnteringAdDataTest, AnExitBlocksTheDayUnlessTheNetConfigurationClearsIt) {
    EnteringAdData* data = withNet("1,0,3,1,0,3,3");
    // Passing true reports an exit: the check refuses and writes kExitedToday over today's show
    // count, which the next run finds in the store.
    EXPECT_FALSE(data->getNeedShow(true));
    EXPECT_EQ(data->local(EnteringAdData::kLocalShownToday), EnteringAdData::kExitedToday);
    EXPECT_FALSE(run()->getNeedShow(false));

    withNet("1,1,3,1,0,3,3");
    EXPECT_TRUE(EnteringAdData::instance()->getNeedShow(false)) << "item 1 = 1 clears the exit mark";
}

TEST_F(EnteringAdDataTest, ThreeClosesPauseTheAdForTheConfiguredDaysPlusOne) {
    later(3600);   // 01:00 on the first
    // The pause is stored from midnight of the day; starting at 01:00 tells that moment apart from
    // the time of the close.
    const time_t midnight = engine::Clock::nowSeconds() - 3600;
    // Nine shows a day, one play and no skip keep the other rules out of the way. Each close needs
    // a new run because the ad shows once per run.
    store()->setStringForKey(EnteringAdData::kNetKey, "1,0,9,1,0,3,3");
    for (int close = 1; close <= 3; ++close) {
        EnteringAdData* data = run();
        ASSERT_TRUE(data->getNeedShow(false)) << "close " << close;
        data->noteClosed();
        EXPECT_EQ(data->local(EnteringAdData::kLocalPauseStart), close < 3 ? 0 : midnight);
    }
    // 01:00 plus four days less one hour is exactly midnight plus 4 days, still within the pause;
    // the next second ends it. Four is the configured 3 plus one.
    later(4 * EnteringAdData::kDaySeconds - 3600);
    EXPECT_FALSE(run()->getNeedShow(false)) << "four days after the pause began: still paused";
    later(1);
    EnteringAdData* data = run();
    EXPECT_TRUE(data->getNeedShow(false)) << "a new period";
    EXPECT_EQ(data->local(EnteringAdData::kLocalCloses), 0);

    data->noteClosed();
    data->noteClicked();
    EXPECT_EQ(data->local(EnteringAdData::kLocalCloses), 0) << "a tap on the picture forgives the closes";
    EXPECT_EQ(data->local(EnteringAdData::kLocalPauseStart), 0);
}

TEST_F(EnteringAdDataTest, TheGameChoiceSkipsInstalledGamesAndTheOneShownLast) {
    const EnteringAdData::Settings& s = EnteringAdData::settings();
    // In local, a 1 at item 7 marks the game at index 0 as shown last, and the choice goes to the
    // other one. When the other is installed, the same game comes again and the daily limit rises
    // from 3 to 4.
    struct Case {
        const char* name;
        std::set<std::string> installed;
        const char* local;
        int index;
        int perDay;
    } cases[] = {
        {"nothing installed", {}, "", 0, 3},
        {"the sibling was shown last", {}, "0,0,0,0,0,0,0,1,0,0,0", 1, 3},
        {"the sibling installed", {s.packages[0]}, "", 1, 3},
        {"only the one shown last is free", {s.packages[1]}, "0,0,0,0,0,0,0,1,0,0,0", 0, 4},
        {"both installed", {s.packages[0], s.packages[1]}, "", EnteringAdData::kNoneAvailable, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_installed = c.installed;
        store()->setStringForKey(EnteringAdData::kLocalKey, c.local);
        EnteringAdData* data = run();
        // kNoneAvailable has to be negative, since the sign of index tells a chosen game from
        // none.
        EXPECT_EQ(data->getIsCanShow(), c.index >= 0);
        EXPECT_EQ(data->getIndex(), c.index);
        EXPECT_EQ(data->netConf(EnteringAdData::kNetPerDay), c.perDay);
        if (c.index >= 0) {
            EXPECT_EQ(data->getMarketUrl(), s.marketUrls[c.index]);
            EXPECT_EQ(data->getPicPath(), s.pictures[c.index]);
        } else {
            EXPECT_FALSE(data->showEnteringAD(m_pScene, true));
        }
    }
}

TEST_F(EnteringAdDataTest, TheHostsTextIsCheckedAndStoredAndDamagedStateReadsAsDefaults) {
    struct Case {
        const char* name;
        const char* net;
        int expected[7];
    } cases[] = {
        {"more than seven numbers", "0,1,5,2,1,4,6,8,9", {0, 1, 5, 2, 1, 4, 6}},
        {"short", "0,1", {0, 1, 3, 1, 0, 3, 3}},
        {"empty pieces", "0,,1,,5", {0, 1, 5, 1, 0, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This host call carries the net configuration, and instance() then holds the new values
        // without a call of run().
        HostNatives::nativeReportSignatureResult(c.net);
        EnteringAdData* data = EnteringAdData::instance();
        // Items past the seventh are dropped, missing ones take the defaults, and empty pieces are
        // skipped instead of read as 0: "0,,1,,5" gives 0, 1, 5 and then defaults. The store keeps
        // the text as it came.
        for (int i = 0; i < EnteringAdData::kNetCount; ++i) EXPECT_EQ(data->netConf(i), c.expected[i]) << "item " << i;
        EXPECT_EQ(store()->getStringForKey(EnteringAdData::kNetKey, ""), c.net);
    }
    HostNatives::nativeReportSignatureResult("1,zero,3");
    EXPECT_EQ(store()->getStringForKey(EnteringAdData::kNetKey, ""), "0,,1,,5") << "a damaged text is refused";
    // The refused text leaves the values in use alone too: item 2 is still the 5 of the last case.
    EXPECT_EQ(EnteringAdData::instance()->netConf(EnteringAdData::kNetPerDay), 5);

    store()->setStringForKey(EnteringAdData::kNetKey, "1;0;3");
    store()->setStringForKey(EnteringAdData::kLocalKey, "0,0,x,4");
    EnteringAdData* data = run();
    EXPECT_EQ(data->netConf(EnteringAdData::kNetPerDay), 3) << "a damaged stored text reads as the default";
    EXPECT_EQ(data->local(EnteringAdData::kLocalPlays), 0);
    EXPECT_EQ(EnteringAdData::split1(",a,,b,", ','), (Strings{"a", "b"}));

    // A run can prepare an exit ad by itself, so its calls are cleared to count the one from
    // addTiles alone.
    host().clearCalls();
    HostNatives::addTiles(-1);
    EXPECT_EQ(callCount("prepareExitAds"), 1u) << "the host's exit-ad signal finds the configuration";
}

}  // namespace
}  // namespace adstest
