// The desktop host's changing answers: installs from the host file, the flag and the store visit
// that opening a card's app is, and the rewarded video's notes.
#include <gtest/gtest.h>

#include "desktop/HostActions.h"
#include "engine/storage/UserDefault.h"
#include "support/TempFolder.h"

namespace {

// Plays the game's part against HostActions. install() hooks it into an in-process bridge with the
// host file's text and a list of packages already present; after that, calls on the bridge both
// answer and queue steps. The test then takes the steps one at a time with nextStep(), which gives
// None once the queue is empty. What a call sets going may show in later answers only after its
// steps have been taken.
constexpr const char* kHost = "com/velkorstudio/utils/NativeUtils";
constexpr const char* kText3 = "(ILjava/lang/String;)Ljava/lang/String;";

// A target is either a bare package name or a link whose id parameter holds one, read up to the
// next &. The parameter's whole name must match, or "grid=com.a.b" would pass for "id=com.a.b"; an
// id that is not shaped like a package name gives "".
TEST(HostActions, PackagesComeFromNamesAndStoreLinksOnly) {
    struct Case {
        const char* target;
        const char* package;
    } cases[] = {
        {"com.example.app", "com.example.app"},
        {"market://details?id=com.example.app&referrer=x", "com.example.app"},
        {"https://store.example/details?id=com.a.b", "com.a.b"},
        {"https://store.example/details?grid=com.a.b", ""},
        {"market://details?id=../../etc", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(desktop::HostActions::packageOf(c.target), c.package) << c.target;
}

TEST(HostActions, AnOpenedAppIsInstalledAfterItsStoreVisitWhenTheFlagIsOn) {
    // The steps are the same with the flag on or off; only the last installed() answer differs.
    for (bool flag : {true, false}) {
        SCOPED_TRACE(flag);
        engine::InProcessHostBridge bridge;
        desktop::HostActions actions;
        // The file also has its own doAction3 rule, with "1" for code 24, to show that install()
        // adds to such a rule and does not replace it.
        const std::string file = std::string(R"({"installed":["com.x.old"],"install_on_open":)") + (flag ? "true" : "false") +
                                 R"(,"methods":{"com/velkorstudio/utils/NativeUtils":{"doAction3(ILjava/lang/String;)Ljava/lang/String;":{"arg":0,"cases":{"24":"1"},"default":""},"doAction(I)I":0}}})";
        actions.install(bridge, file, {"com.x.given"});
        // Code 10 asks whether a package is installed, and the answer is the text "1" or "0".
        auto installed = [&](const char* package) {
            return bridge.call(kHost, "doAction3", kText3, {engine::HostValue(10), engine::HostValue(package)}).asText();
        };
        EXPECT_EQ(installed("com.x.old"), "1");
        EXPECT_EQ(installed("com.x.given"), "1");
        EXPECT_EQ(installed("com.x.new"), "0");
        EXPECT_EQ(bridge.call(kHost, "doAction3", kText3, {engine::HostValue(24), engine::HostValue("")}).asText(), "1")
            << "other codes keep the file's answers";

        // Code 99 opens the package's app, which queues two steps, GoAway and ComeBack, and
        // installs nothing yet.
        bridge.call(kHost, "doAction3", kText3, {engine::HostValue(99), engine::HostValue("com.x.new")});
        EXPECT_EQ(installed("com.x.new"), "0") << "installed only once the player is in the store";
        EXPECT_EQ(actions.nextStep(), desktop::HostActions::Step::GoAway);
        EXPECT_EQ(actions.nextStep(), desktop::HostActions::Step::ComeBack);
        EXPECT_EQ(actions.nextStep(), desktop::HostActions::Step::None);
        EXPECT_EQ(installed("com.x.new"), flag ? "1" : "0");

        bridge.call(kHost, "doAction", "(I)I", {engine::HostValue(30)});
        EXPECT_EQ(actions.nextStep(), desktop::HostActions::Step::PayVideo);
        EXPECT_EQ(actions.nextStep(), desktop::HostActions::Step::None);
    }
}

// The whole locale or its language part picks the offer: zh_TW finds its own entry, de_DE falls
// back to "de", and fr_FR or an empty locale ends at "en".
TEST(HostActions, TheVideoOfferSpeaksTheDevicesLanguage) {
    const std::string offers = R"("video_offer":{"en":{"title":"Watch"},"de":{"title":"Ansehen"},"zh_TW":{"title":"看"}})";
    struct Case {
        const char* locale;
        const char* title;
    } cases[] = {{"de_DE", "Ansehen"}, {"zh_TW", "看"}, {"fr_FR", "Watch"}, {"", "Watch"}};
    for (const Case& c : cases) {
        engine::InProcessHostBridge bridge;
        desktop::HostActions actions;
        actions.install(bridge, std::string(R"({"device":{"locale":")") + c.locale + "\"}," + offers + "}", {});
        const std::string json = bridge.call(kHost, "doAction3", kText3, {engine::HostValue(22), engine::HostValue("")}).asText();
        EXPECT_EQ(json, std::string(R"({"title":")") + c.title + "\"}") << c.locale;
    }
}

TEST(HostActions, TheHostsStoreTextsAreWrittenBeforeTheGameStarts) {
    TempFolder folder;
    // This has to come before install(), which writes the texts to the store, so that they land in
    // the test's own folder.
    engine::UserDefault::setStoreFolder(folder.path());
    engine::InProcessHostBridge bridge;
    desktop::HostActions actions;
    actions.install(bridge, R"({"store":{"timeconf":"0,5,30,3,30,40,50,40,4,4,0,0,0","bad":7}})", {});
    engine::UserDefault* store = engine::UserDefault::getInstance();
    EXPECT_EQ(store->getStringForKey("timeconf", ""), "0,5,30,3,30,40,50,40,4,4,0,0,0");
    EXPECT_FALSE(store->hasKey("bad")) << "only texts";
    // The store is shared by the whole process, so it is closed before its folder goes and a later
    // test opens a fresh one.
    engine::UserDefault::destroyInstance();
}

// Two different ad calls queue one AdShown each, and the third nextStep() shows that neither is
// reported twice.
TEST(HostActions, EveryFullScreenAdShownIsReportedBackOnce) {
    engine::InProcessHostBridge bridge;
    desktop::HostActions actions;
    actions.install(bridge, "{}", {});
    bridge.call(kHost, "showFullScreenAd", "(IZI)V", {engine::HostValue(4), engine::HostValue(true), engine::HostValue(0)});
    bridge.call(kHost, "showExitAds", "(Z)V", {engine::HostValue(true)});
    EXPECT_EQ(actions.nextStep(), desktop::HostActions::Step::AdShown);
    EXPECT_EQ(actions.nextStep(), desktop::HostActions::Step::AdShown);
    EXPECT_EQ(actions.nextStep(), desktop::HostActions::Step::None);
}

}  // namespace
