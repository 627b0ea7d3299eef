// Leaderboards by index, links and package names (hostile ones never reach the host), the
// device requests, the host's results arriving through the natives, and the timed event text.
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "HelperFixture.h"
#include "core/app/LocalizedString.h"
#include "engine/base/Log.h"

using namespace helpertest;

namespace {

using Strings = std::vector<std::string>;

class HelperServicesTest : public HelperFixture {};

}  // namespace

TEST_F(HelperServicesTest, LeaderboardsGoByReportIndexAndOtherIndexesSendNothing) {
    Helper* h = helper();
    // Indexes 0 to 38 have a leaderboard. 39 and -1 are the nearest values outside, and the two
    // integer limits catch a range check that overflows.
    struct Case {
        int index;
        Strings host;
    } cases[] = {
        {0, {"submitScore(\"MarivelBoard000000\",1234L)", "showLeaderboard(\"MarivelBoard000000\")"}},
        {17, {"submitScore(\"MarivelBoard000017\",1234L)", "showLeaderboard(\"MarivelBoard000017\")"}},
        {38, {"submitScore(\"MarivelBoard000038\",1234L)", "showLeaderboard(\"MarivelBoard000038\")"}},
        {39, {}},
        {-1, {}},
        {INT_MAX, {}},
        {INT_MIN, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        host().clearCalls();
        // The facade is shared by all cases, so a mark left by index 38 would otherwise still be
        // set at 39 and spoil the check below. The second clear drops whatever this call may have
        // sent.
        h->signedInResultCallBack(true);   // clears a waiting mark
        host().clearCalls();
        h->submitScore(c.index, 1234);
        h->showLeaderBoard(c.index);
        EXPECT_EQ(hostCalls(), c.host);
        EXPECT_EQ(h->isWaitingSignInResult(), !c.host.empty()) << "only a request sent waits for the sign-in result";
        // A valid identifier has 12 letters and a six-digit index, 18 characters in all; for other
        // indexes the text is empty.
        EXPECT_EQ(Helper::leaderboardId(c.index).size(), c.host.empty() ? 0u : 18u);
    }
    host().clearCalls();
    h->showLeaderBoards();
    EXPECT_EQ(hostCalls(), Strings{"showLeaderboards()"});
    // The last case in the loop sent nothing and left no mark, so this one comes from
    // showLeaderBoards().
    EXPECT_TRUE(h->isWaitingSignInResult());
}

TEST_F(HelperServicesTest, HostileLinksAndPackageNamesNeverReachTheHost) {
    Helper* h = helper();
    // Each entry has to fail both as a link and as a package name, since the loop tries it in both
    // roles. The list mixes unwanted schemes, links with a space, line break or backslash, and
    // names with an empty part, a leading digit, a single part or a forbidden character.
    const char* const hostile[] = {
        "",
        "javascript:alert(1)",
        "file:///data/data/com.velkorstudio.marivel/shared_prefs",
        "intent://scan#Intent;scheme=zxing;end",
        "content://settings/secure",
        "http://exa mple.com/",
        "https://example.com/\nSet-Cookie: a=b",
        "market://details?id=com.x\\..",
        "../../../../etc/passwd",
        "com.example;rm -rf /",
        "com..example",
        "1com.example",
        "example",
        "com.example.",
        "com.exa%6Dple",
    };
    // The capture starts before the loop and covers all of it, so the count below is a total over
    // every entry.
    engine::ScopedLogCapture logs;
    for (const char* text : hostile) {
        SCOPED_TRACE(text);
        host().clearCalls();
        EXPECT_FALSE(h->openUrl(text));
        h->openGameDetail(text);
        EXPECT_FALSE(h->checkInstalled(text));
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(hostCalls().empty()) << hostCalls().front();
    }
    // Fifteen entries with three requests each make 45 lines; a request that logged twice or not
    // at all would change the total.
    EXPECT_EQ(logs.count(), 3 * (sizeof hostile / sizeof hostile[0])) << "each refusal is logged once";

    // The product's own and well-formed links do reach it.
    host().clearCalls();
    h->openUrl("https://example.com/page?a=1");
    h->openGameDetail("com.example.game_2");
    h->checkInstalled("com.example.game_2");
    // rateMe() and openMoreGameUrl() take no text: their links come from the facade's own
    // settings.
    h->rateMe();
    h->openMoreGameUrl();
    EXPECT_EQ(hostCalls(), (Strings{
                               "openUrl(\"https://example.com/page?a=1\")",
                               "openUrl(\"market://details?id=com.example.game_2\")",
                               "checkInstalled(\"com.example.game_2\")",
                               "openUrl(\"market://details?id=com.velkorstudio.marivel\")",
                               "openUrl(\"market://search?q=pub:VelkorStudio\")",
                           }));

    // A store id set to something hostile is refused too.
    Helper::settings().storePackage = "com.x&referrer=evil";
    host().clearCalls();
    h->rateMe();
    EXPECT_TRUE(hostCalls().empty());
}

TEST_F(HelperServicesTest, DeviceRequestsUseTheirHostCodes) {
    Helper* h = helper();
    int videoAnswer = 1;
    // The handler refers to videoAnswer, so changing the variable changes the host's next answer
    // without registering again. Codes other than 31 get 0.
    host().registerMethod(NativeUtils::kHostClass, "doAction", "(I)I",
                          [&](const std::vector<engine::HostValue>& args) {
                              return engine::HostValue(args[0].asInt() == 31 ? videoAnswer : 0);
                          });
    host().registerMethod(NativeUtils::kHostClass, "doAction2", "(I)Ljava/lang/String;",
                          [](const std::vector<engine::HostValue>&) { return engine::HostValue("dev-42"); });
    EXPECT_TRUE(h->canShowVideo());
    videoAnswer = 2;
    // Only the answer 1 has been taken as yes so far; 2 is not zero and still means no.
    EXPECT_FALSE(h->canShowVideo());
    EXPECT_EQ(h->getUniqueID(), "dev-42");
    // The argument does not reach the host, which gets code 20 and the current language name
    // instead.
    h->loadMoFang("ignored");
    h->socialShare(kSharePhotos, "title", "text");
    // The activity share goes through the same socialShare method under code 9, with the picture's
    // path in the place of the text.
    h->socialShareActivity("", "/tmp/shot.jpg");
    h->registerPush(false, "channel");
    h->isOverAndroid5();
    h->checkUpdate();
    h->reportOrShowEnd(12, "tab=1");
    EXPECT_EQ(hostCalls(), (Strings{
                               "doAction(31)",
                               "doAction(31)",
                               "doAction2(18)",
                               "doAction3(20,\"" + Sharer::shareApp()->shareLocalizedString()->getLanguageName() + "\")",
                               "socialShare(6,\"title\",\"text\")",
                               "socialShare(9,\"\",\"/tmp/shot.jpg\")",
                               "registerPush(false,\"channel\")",
                               "isOverAndroid5()",
                               "checkUpdate()",
                               "reportOrShowEnd(12,\"tab=1\")",
                           }));
    host().clearCalls();
    // These requests have fixed answers or do nothing. The list is cleared first so that the check
    // at the end proves that none of them asks the host.
    EXPECT_EQ(h->getDeviceId(), "");
    EXPECT_TRUE(h->isHighQualityDevice());
    EXPECT_EQ(h->getNetWorkStatus(), 0);
    EXPECT_TRUE(h->registerApp("x"));
    h->vibrator(100);
    // A null argument is accepted and ignored.
    h->saveImageFinished(nullptr);
    EXPECT_TRUE(hostCalls().empty());
}

TEST_F(HelperServicesTest, TheHostsResultsReachTheFacadeThroughTheNatives) {
    int resets = 0;
    Sharer::hooks().resetAdCounters = [&] { ++resets; };
    Strings configs;
    Helper::hooks().setEnteringAdConfig = [&](const std::string& text, bool fromNet) {
        configs.push_back(text + (fromNet ? " net" : " local"));
    };

    // The registry makes the facade on the first result.
    HostNatives::nativeOnAdsResult(4, true, 1);
    EXPECT_EQ(resets, 1) << "a full-screen ad shown restarts the ad counters";
    HostNatives::nativeOnAdsResult(4, false, 1);
    HostNatives::nativeOnAdsResult(4, true, 0);
    HostNatives::nativeOnAdsResult(4, true, 2);
    EXPECT_EQ(resets, 1);

    // The text is handed on unchanged, without being parsed here, and marked as coming from the
    // net.
    HostNatives::nativeReportSignatureResult("1,0,3,1,0,3,3");
    EXPECT_EQ(configs, Strings{"1,0,3,1,0,3,3 net"});

    Helper* h = helper();
    h->gameCenterSignIn(true);
    // A success through the native does the same as signedInResultCallBack(true): it clears the
    // waiting mark and turns automatic sign-in on.
    HostNatives::nativeReportGameSerivesResult(true);
    EXPECT_FALSE(h->isWaitingSignInResult());
    EXPECT_TRUE(user()->autoLogined());

    HostNatives::nativePushMessageReceived(3, "hello");

    // The registry's start-up hooks go to the facade too.
    host().clearCalls();
    // Calling an empty std::function throws, so the test stops here if the registry has not filled
    // the hook.
    ASSERT_TRUE(Sharer::hooks().gameCenterSignIn);
    Sharer::hooks().gameCenterSignIn(false);
    EXPECT_EQ(hostCalls(), Strings{"gameServicesSignIn(false)"});
    // The mark is seen on h, which shows that the hook uses the registry's facade and not another
    // one.
    EXPECT_TRUE(h->isWaitingSignInResult());
    ASSERT_TRUE(Sharer::hooks().isOverAndroid5);
    // The method is registered only now, after the hook was installed; the host is asked at the
    // time of the call, and its true comes back through the facade.
    host().registerMethod(NativeUtils::kHostClass, "isOverAndroid5", "()Z",
                          [](const std::vector<engine::HostValue>&) { return engine::HostValue(true); });
    EXPECT_TRUE(Sharer::hooks().isOverAndroid5());

    // Without the later modules the results are dropped quietly.
    Sharer::resetHooks();
    Helper::resetHooks();
    HostNatives::nativeOnAdsResult(4, true, 1);
    HostNatives::nativeReportSignatureResult("x");
    EXPECT_EQ(resets, 1);
}

TEST_F(HelperServicesTest, TheTimedEventTextFillsWindowsAndSwitch) {
    // Both hooks write to one list, so the order between windows and update is checked as well:
    // the windows come first.
    Strings seen;
    Helper::hooks().addRestrictedTime = [&](int64_t from, int64_t to) {
        seen.push_back("window " + std::to_string(from) + " " + std::to_string(to));
    };
    Helper::hooks().updateRestrictedParty = [&](bool on, int64_t start, int64_t end, const std::string& desc) {
        seen.push_back(std::string("update ") + (on ? "on " : "off ") + std::to_string(start) + " " +
                       std::to_string(end) + " '" + desc + "'");
    };
    Helper* h = helper();
    struct Case {
        // Null, empty or broken text and a top-level array cause no call at all. An empty object
        // is valid, so it still sends one update with the switch off, zero times and no
        // description.
        const char* text;
        // Times are read in pairs: 100, 200, 300 gives one window and drops the odd 300, and 1,
        // "b", 5, 6 loses its first pair but keeps 5 to 6. A start of "1500" counts as a number
        // and "x" becomes 0. The switch is stricter: the number 2 is on, the text "1" is off.
        Strings seen;
    } cases[] = {
        {nullptr, {}},
        {"", {}},
        {"not json {", {}},
        {"[1,2]", {}},
        {"{}", {"update off 0 0 ''"}},
        {R"({"restricted_conf":{"switch_restricted_party":1,"start_restricted_time":"1500","end_restricted_time":"x",
             "restricted_party_desc":"Party","restricted_time":[100,200,300]}})",
         {"window 100 200", "update on 1500 0 'Party'"}},
        {R"({"restricted_conf":{"switch_restricted_party":"1","restricted_time":[1,"b",5,6]}})",
         {"window 5 6", "update off 0 0 ''"}},
        {R"({"restricted_conf":{"switch_restricted_party":2,"restricted_time":"100,200"}})", {"update on 0 0 ''"}},
    };
    for (const Case& c : cases) {
        // A null pointer cannot be streamed as text, so the trace gets a name for it.
        SCOPED_TRACE(c.text ? c.text : "(null)");
        // The hooks keep a reference to this list, so it is emptied for each case and not
        // replaced.
        seen.clear();
        h->parseRestrictedPartyJson(c.text);
        EXPECT_EQ(seen, c.seen);
    }
}
