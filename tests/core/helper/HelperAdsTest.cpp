// Ads through the facade: what each request sends the host, the banner's ten-second hold, and
// the choice between an exit ad and an ordinary full-screen ad.
#include <functional>
#include <string>
#include <vector>

#include "HelperFixture.h"

using namespace helpertest;

namespace {

using Strings = std::vector<std::string>;

// The quotes are part of the text because describe() puts them round text arguments, so an
// identifier can be joined straight into an expected call.
const char kUnitA[] = "\"ca-app-pub-4618203957148260/3518207469\"";
const char kUnitB[] = "\"ca-app-pub-4618203957148260/7290415836\"";

// Exit-ad hooks standing in for the entering-ad configuration.
struct ExitAds {
    bool on = false;
    int percent = 0;
    bool prepared = false;
    Strings events;
    // The hooks capture this and read the fields when called, so a test can change on or percent
    // later without installing again. The object has to stay in place for as long as requests are
    // made.
    void install() {
        Helper::hooks().exitAdOn = [this] { return on; };
        Helper::hooks().exitAdPercent = [this] { return percent; };
        Helper::hooks().exitAdPrepared = [this] { return prepared; };
        Helper::hooks().setExitAdPrepared = [this](bool p) {
            // The flag is stored as well as logged, so the next exitAdPrepared call sees it and a
            // later prepareAd can choose by it.
            prepared = p;
            events.push_back(p ? "prepared" : "used");
        };
    }
};

class HelperAdsTest : public HelperFixture {};

}  // namespace

TEST_F(HelperAdsTest, MakingTheFacadeConfiguresAdsAndRegistersForPush) {
    int enteringAdData = 0;
    Helper::hooks().makeEnteringAdData = [&] { ++enteringAdData; };
    // The hook must be set before this line, because making the facade is what calls it.
    // shareHelper() is called directly since the fixture's helper() would clear the construction
    // calls checked below.
    Sharer::shareApp()->shareHelper();
    EXPECT_EQ(hostCalls(), (Strings{
                               std::string("configerAds(4,") + kUnitA + ",2," + kUnitB + ",0)",
                               std::string("configerAds(4,") + kUnitA + ",2," + kUnitB + ",1)",
                               "prepareQVPicksAd()",
                               "registerPush(true,\"Google_Store\")",
                           }));
    EXPECT_EQ(enteringAdData, 1);
    EXPECT_FALSE(Sharer::shareApp()->shareHelper()->getIsBannerShow());
    EXPECT_EQ(Sharer::shareApp()->shareHelper()->getAdType(), 4);
}

TEST_F(HelperAdsTest, EachAdRequestReachesTheHostWithItsCodes) {
    struct Case {
        const char* what;
        bool adsOn;
        std::function<void(Helper*)> request;
        // Expected calls in order, in the form describe() gives them; an empty list means that
        // nothing may be sent.
        Strings host;
        Strings timer;   // refresh timer starts and stops
    } cases[] = {
        {"show the banner", true, [](Helper* h) { h->showAd(true, false, 3); }, {"showBannerAd(4,true,3)"}, {"on 3 0"}},
        {"hide a shown banner", true,
         [](Helper* h) {
             // The third argument goes both to the host and to the timer as its seconds: 3 gives
             // "showBannerAd(4,true,3)" and "on 3 0".
             h->showAd(true, false, 3);
             h->showAd(false, false, 5);
         },
         {"showBannerAd(4,true,3)", "showBannerAd(4,false,5)"}, {"on 3 0", "off 5 0"}},
        {"hide with no banner: passed on, timer untouched", true, [](Helper* h) { h->showAd(false, false, 0); },
         {"showBannerAd(4,false,0)"}, {}},
        {"full screen", true, [](Helper* h) { h->showAd(true, true, 2); }, {"showFullScreenAd(4,true,2)"}, {}},
        {"prepare", true, [](Helper* h) { h->prepareAd(true, 2); }, {"prepareAd(4,true,2)"}, {}},
        {"ad type 1", true,
         [](Helper* h) {
             h->setAdType(1);
             h->showAd(true, true, 0);
             // The host's first argument is the ad type set above, not the 2 passed here. That 2
             // arrives third and the 1 last, while 99 appears nowhere. Type 1 sends one identifier
             // twice, where type 4 sends two different ones.
             h->configerAds(2, 99, 1);
         },
         {"showFullScreenAd(1,true,0)", std::string("configerAds(1,") + kUnitA + ",2," + kUnitA + ",1)"}, {}},
        {"ad type 2 and 3 identifiers", true,
         [](Helper* h) {
             h->setAdType(2);
             h->configerAds(2, 0, 0);
             h->setAdType(3);
             h->configerAds(2, 0, 0);
         },
         {"configerAds(2,\"1583920467,1839204657283940165\",2,\"1583920467,1839204657283940165\",0)",
          "configerAds(3,\"9c3e51a07b4d28f6e1a95c0d37b8e264\",2,\"9c3e51a07b4d28f6e1a95c0d37b8e264\",0)"},
         {}},
        {"unknown ad types configure nothing", true,
         [](Helper* h) {
             // These values lie on both sides of the types 1 to 4 that have identifiers.
             for (int type : {0, 5, -1}) {
                 h->setAdType(type);
                 h->configerAds(2, 0, 0);
             }
         },
         {}, {}},
        {"ads off: banner show, full screen and prepare send nothing", false,
         [](Helper* h) {
             h->showAd(true, false, 3);
             h->showAd(true, true, 3);
             h->prepareAd(true, 3);
         },
         {}, {}},
        {"ads off: a hide still reaches the host", false,
         [](Helper* h) { h->showAd(false, false, 0); }, {"showBannerAd(4,false,0)"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new facade for each case brings back ad type 4 and no banner shown. Clearing m_bMade
        // makes helper() discard the new construction calls too; otherwise they would appear in
        // the case's list.
        Sharer::purge();
        m_bMade = false;
        // The last banner time outlives the facade and the clock stands still here, so without
        // this reset a banner shown in one case would hold back the next one.
        Helper::resetLastBannerTime();
        Strings timer;
        // The hook is set again in each round because it refers to that round's own timer list.
        Helper::hooks().startAdRefreshTimer = [&](bool on, int seconds, int mode) {
            timer.push_back(std::string(on ? "on " : "off ") + std::to_string(seconds) + " " + std::to_string(mode));
        };
        user()->setEnableAd(c.adsOn);
        Helper* h = helper();
        c.request(h);
        EXPECT_EQ(hostCalls(), c.host);
        EXPECT_EQ(timer, c.timer);
    }
}

// The fixture's clock is fixed, so time passes only through advanceMillis and the limits can be
// tested exactly.
TEST_F(HelperAdsTest, BannerRequestsWithinTenSecondsAreHeldUntilAHide) {
    Helper* h = helper();
    h->showAd(true, false, 1);
    engine::Clock::advanceMillis(9000);
    h->showAd(true, false, 1);
    EXPECT_EQ(host().callsOf(NativeUtils::kHostClass, "showBannerAd").size(), 1u) << "9 s later: held back";
    engine::Clock::advanceMillis(1000);
    // This is 10 s after the first request but only 1 s after the held one. It passes because a
    // held request does not restart the hold.
    h->showAd(true, false, 1);
    EXPECT_EQ(host().callsOf(NativeUtils::kHostClass, "showBannerAd").size(), 2u) << "10 s later: passed on";

    host().clearCalls();
    // Two seconds into the new hold a show alone would be kept back; the hide before it is what
    // lets it through.
    engine::Clock::advanceMillis(2000);
    h->showAd(false, false, 1);
    h->showAd(true, false, 1);
    EXPECT_EQ(hostCalls(), (Strings{"showBannerAd(4,false,1)", "showBannerAd(4,true,1)"})) << "a hide resets the hold";
    EXPECT_TRUE(h->getIsBannerShow());

    host().clearCalls();
    // One hour back makes the elapsed time negative. If that counted as less than ten seconds, the
    // banner would stay away until the clock had caught up.
    engine::Clock::advanceMillis(-3600 * 1000);
    h->showAd(true, false, 1);
    EXPECT_EQ(hostCalls(), Strings{"showBannerAd(4,true,1)"}) << "a clock set back does not hold the banner off";

    // The hold is shared by every caller, not kept per facade.
    host().clearCalls();
    Sharer::purge();
    m_bMade = false;
    // No time has passed since the last banner was sent, so the new facade's first show is held.
    // helper() has already removed the construction calls, so the empty list speaks for the show
    // alone.
    helper()->showAd(true, false, 1);
    EXPECT_TRUE(hostCalls().empty());
}

TEST_F(HelperAdsTest, FullScreenRequestsChooseTheExitAdBySwitchAndPercentage) {
    ExitAds exit;
    exit.install();
    Helper* h = helper();
    struct Case {
        bool on;
        int percent;
        size_t exitAds;   // of 50 requests
    } cases[] = {{false, 100, 0}, {true, 0, 0}, {true, 100, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "switch " << c.on << ", " << c.percent << "%");
        exit.on = c.on;
        exit.percent = c.percent;
        exit.events.clear();
        host().clearCalls();
        // All 50 requests fall in the same moment and each is passed on, so the banner's hold does
        // not apply to full-screen ads.
        for (int i = 0; i < 50; ++i) h->showAd(true, true, 4);
        EXPECT_EQ(host().callsOf(NativeUtils::kHostClass, "showExitAds").size(), c.exitAds);
        EXPECT_EQ(host().callsOf(NativeUtils::kHostClass, "showFullScreenAd").size(), 50 - c.exitAds);
        // Nothing is prepared in this loop, so the list can hold only "used" entries, one for each
        // exit ad.
        EXPECT_EQ(exit.events.size(), c.exitAds) << "each exit ad shown is marked used";
        EXPECT_TRUE(host().callsOf(NativeUtils::kHostClass, "showBannerAd").empty()) << "the banner is not changed";
    }

    // In between, the seeded draw gives both kinds.
    exit.on = true;
    exit.percent = 50;
    host().clearCalls();
    // SetUp seeds the generator, so the draws repeat from run to run. Only the presence of both
    // kinds is checked, which leaves the exact split free.
    for (int i = 0; i < 50; ++i) h->showAd(true, true, 4);
    EXPECT_GT(host().callsOf(NativeUtils::kHostClass, "showExitAds").size(), 0u);
    EXPECT_GT(host().callsOf(NativeUtils::kHostClass, "showFullScreenAd").size(), 0u);
}

TEST_F(HelperAdsTest, AfterEachExitAdTheNextPreparationLoadsAFreshOne) {
    ExitAds exit;
    exit.install();
    exit.on = true;
    exit.percent = 100;
    Helper* h = helper();
    // The first call finds no exit ad prepared and loads one; the second finds it ready and
    // prepares an ordinary ad instead. Showing the exit ad clears the mark, so the third call
    // loads another.
    h->prepareAd(true, 2);
    h->prepareAd(true, 2);
    h->showAd(true, true, 2);
    h->prepareAd(false, 3);
    EXPECT_EQ(hostCalls(), (Strings{"prepareExitAds()", "prepareAd(4,true,2)", "showExitAds(true)", "prepareExitAds()"}));
    EXPECT_EQ(exit.events, (Strings{"prepared", "used", "prepared"}));

    // Without the entering-ad configuration, the ordinary ads are used.
    Helper::resetHooks();
    host().clearCalls();
    h->prepareAd(true, 2);
    h->showAd(true, true, 2);
    EXPECT_EQ(hostCalls(), (Strings{"prepareAd(4,true,2)", "showFullScreenAd(4,true,2)"}));
}
