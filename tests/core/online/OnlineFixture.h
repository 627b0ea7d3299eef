// The online suites' world: the local services program in-process on a free port with the
// content each test writes, the game pointed at it, a store and writable folder of its own, a
// recording host with installs, network state and query codes, the game's 720 x 1280 frame on a
// headless surface, and helpers that run frames until the network work has settled.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/app/AppConstants.h"
#include "core/app/Analytics.h"
#include "core/app/Helper.h"
#include "core/app/HostNatives.h"
#include "core/app/LocalizedString.h"
#include "core/app/NativeUtils.h"
#include "core/app/Sharer.h"
#include "core/app/UserData.h"
#include "core/front/FrontHooks.h"
#include "core/game/BoardHooks.h"
#include "core/game/GameOver.h"
#include "core/game/GameScore.h"
#include "core/net/VHttpRequest.h"
#include "core/online/RecommendCloudConfig.h"
#include "core/online/RecommendManager.h"
#include "core/online/RecommendRequest.h"
#include "core/online/RecommendSwitch.h"
#include "core/util/ReportUtil.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "support/ScreenTestKit.h"
#include "support/TempFolder.h"
#include "tools/services/CloudConfigModule.h"
#include "tools/services/PictureModule.h"
#include "tools/services/ServicesServer.h"

namespace onlinetest {

using namespace screentest;

// A card of the given section's shape: its picture on the local services, a window from 2016
// to 2099 and generous show limits, unless the test changes them.
inline std::string card(int id, int priority, const std::string& picture, const std::string& extra = "") {
    // The text in extra goes after the default members, so a key given there, such as end_time or
    // reward_num, stands twice in the object and the tests count on the later one winning. The
    // function has no server at hand and so writes {base} for the host part of the picture's
    // address. The id runs through the card: card(31, 1, "a.png") has the package
    // com.example.app31 and the title "Card 31", which tests use to mark it installed or to
    // recognise it.
    return "{\"id\":" + std::to_string(id) + ",\"pkg_name\":\"com.example.app" + std::to_string(id) +
           "\",\"priority\":" + std::to_string(priority) + ",\"title\":\"Card " + std::to_string(id) +
           "\",\"sub_title\":\"Sub " + std::to_string(id) + "\",\"icon_url\":\"{base}pictures/" + picture +
           "\",\"jump_url\":\"com.example.app" + std::to_string(id) +
           "\",\"jump_type\":1,\"reward_type\":2,\"reward_num\":100,\"show_times\":3,\"total_show_times\":5," +
           "\"start_time\":\"2016-1-1 0:0:0\",\"end_time\":\"2099-12-31 23:59:59\"" + (extra.empty() ? "" : "," + extra) +
           "}";
}

// The content file of the local services: the given sections and three pictures.
inline std::string content(const std::string& sections) {
    // The sections are pasted as raw members of the data object, so the caller joins them with
    // commas and leaves none at either end. A card's picture has to be one of the three names here
    // to be served.
    return "{\"cloud_configs\":{\"code\":0,\"data\":{" + sections +
           "}},\"pictures\":{\"a.png\":{\"width\":64,\"height\":64,\"color\":[200,40,40],\"mark\":\"note\"},"
           "\"b.png\":{\"width\":64,\"height\":64,\"color\":[40,200,40],\"mark\":\"gift\"},"
           "\"c.png\":{\"width\":64,\"height\":64,\"color\":[40,40,200],\"mark\":\"star\"}}}";
}

// Tests derive from this class and call fetch or the server's script in their bodies. A subclass
// with its own SetUp has to run this one first, because m_bScreen, m_server and the host's methods
// are set there.
class OnlineFixture : public ::testing::Test {
protected:
    static constexpr const char* kRoute = services::CloudConfigModule::kRoute;
    static constexpr const char* kPictures = services::PictureModule::kRoute;

    void SetUp() override {
        // HTTP clients that honour this variable then bypass a proxy set in the environment, which
        // could not reach a server on this machine's loopback address.
        setenv("no_proxy", "*", 1);
        // Without a shared context there is no surface to draw on. The suites still run, with the
        // director and the clock prepared by hand below, and a test that needs a screen checks
        // this flag.
        m_bScreen = sharedContext() != nullptr;
        if (m_bScreen) {
            beginScreenTest();
            useGameView("online");
        } else {
            director()->reset();
            engine::Clock::setFixedMillis(kNow);
        }
        // The test framework builds a new fixture object for each test, so m_store is a new folder
        // each time and counters saved by one test do not reach the next.
        useTestFolders(m_store.path(), gameSearchPaths(MARIVEL_RES_DIR, MARIVEL_LOCALIZATIONS_DIR, {}, true));
        registerHost();
        // The lambda keeps a pointer to this fixture, which dies with the test, so TearDown has to
        // take the sender away again.
        ReportUtil::setSender([this](int channel, const std::string& query) { m_reports.push_back({channel, query}); });
        Analytics::reset();
        Analytics::setSink(m_events);
        // Hooks are process-wide and may be left from an earlier test. The resets come before the
        // installs, as the other order would wipe what was just installed.
        BoardHooks::reset();
        GameOver::resetHooks();
        Sharer::resetHooks();
        HostNatives::resetHooks();
        FrontHooks::reset();
        GameScore::installHooks();
        Helper::installHooks();
        RecommendManager::installHooks();
        RecommendSwitch::getInstance()->reset();
        m_server = services::ServicesServer::createWithAllModules();
        // Port 0 lets the system pick a free port, so the base address can be read only once the
        // server has started.
        ASSERT_TRUE(m_server->start(0));
        CloudConfigAddress::setHosts(m_server->baseUrl(), m_server->baseUrl());
        m_pScene = engine::Scene::create();
        director()->runWithScene(m_pScene);
        frames(1);
    }

    // The network work is waited for while the server still answers, and only then is the server
    // stopped. EXPECT is used rather than ASSERT so that a timeout is reported and the cleanup
    // below still runs.
    void TearDown() override {
        EXPECT_TRUE(settle()) << "network work outlived its test";
        m_server->stop();
        director()->reset();
        engine::PoolManager::drain();
        BoardHooks::reset();
        GameOver::resetHooks();
        Sharer::resetHooks();
        HostNatives::resetHooks();
        FrontHooks::reset();
        Sharer::purge();
        // Purging the shared objects can leave more autoreleased ones behind, so the pool is
        // drained a second time.
        engine::PoolManager::drain();
        Analytics::reset();
        ReportUtil::setSender(nullptr);
        CloudConfigAddress::setHosts("", "");
        // The branch matches the one in SetUp: what beginScreenTest prepared is undone by
        // endScreenTest, and the plain path drops its singletons and the fixed clock itself.
        if (m_bScreen) {
            endScreenTest();
        } else {
            engine::UserDefault::destroyInstance();
            engine::FileUtils::destroyInstance();
            engine::HostBridge::setCurrent(nullptr);
            engine::Clock::useSystemClock();
        }
    }

    // Methods are found by class, name and JNI signature, where "(ILjava/lang/String;)V" takes an
    // int and a string and returns nothing. The lambdas that capture the fixture read its members
    // at the time of the call, so a test can change m_installed or m_nVideoReady halfway and the
    // next query sees it.
    void registerHost() {
        auto& h = host();
        h.registerMethod(kHostClass, "reportOrShowEnd", "(ILjava/lang/String;)V",
                         [](const std::vector<engine::HostValue>&) { return engine::HostValue(); });
        h.registerMethod(kHostClass, "showQVPicksAd", "(Z)V", [](const std::vector<engine::HostValue>&) { return engine::HostValue(); });
        h.registerMethod(kHostClass, "socialShare", "(ILjava/lang/String;Ljava/lang/String;)Z",
                         [](const std::vector<engine::HostValue>&) { return engine::HostValue(true); });
        h.registerMethod(kHostClass, "openUrl", "(Ljava/lang/String;)Z",
                         [](const std::vector<engine::HostValue>&) { return engine::HostValue(true); });
        h.registerMethod(kHostClass, "doAction", "(I)I", [this](const std::vector<engine::HostValue>& args) {
            return engine::HostValue(args[0].asInt() == 31 ? m_nVideoReady : 0);
        });
        h.registerMethod(kHostClass, "doAction2", "(I)Ljava/lang/String;", [this](const std::vector<engine::HostValue>& args) {
            switch (args[0].asInt()) {
                case 11: return engine::HostValue("460");
                // The answer holds "&" and "=", the characters that divide fields in a query
                // string, so a caller that pastes it unescaped would add a field x.
                case 12: return engine::HostValue("CN&x=1");
                case 13: return engine::HostValue("13");
                case 14: return engine::HostValue("abc");
                case 15: return engine::HostValue("4.0.7");
                case 16: return engine::HostValue(m_sNetwork);
                case 17: return engine::HostValue("10.0.0.1");
                default: return engine::HostValue("");
            }
        });
        h.registerMethod(kHostClass, "doAction3", "(ILjava/lang/String;)Ljava/lang/String;",
                         [this](const std::vector<engine::HostValue>& args) {
            const int code = args[0].asInt();
            // Code 10 carries a package name and is answered "1" when the test has put that
            // package in m_installed, otherwise "0".
            if (code == 10) return engine::HostValue(m_installed.count(args[1].asText()) ? "1" : "0");
            if (code == 22) return engine::HostValue(m_sVideoOffer);
            return engine::HostValue("");
        });
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->stepFrame(kDt);
    }
    // A touch in design points through the GL view, as the host's touches come: began, moved, ended.
    enum class Phase { Began, Moved, Ended };
    static void touch(Phase phase, const engine::Point& p) {
        // Design points count y upwards and the view's touches count it downwards, so y is
        // flipped: a point at kDesignH lands on 0, the top edge. Both axes use the width's scale,
        // which keeps the proportions. The touch id is 1 in the three phases so that they belong
        // to one finger.
        const std::vector<float> xs{p.x * kFrameW / kDesignW};
        const std::vector<float> ys{(kDesignH - p.y) * kFrameW / kDesignW};
        engine::GLView* view = director()->getOpenGLView();
        if (phase == Phase::Began) view->handleTouchesBegin({1}, xs, ys);
        if (phase == Phase::Moved) view->handleTouchesMove({1}, xs, ys);
        if (phase == Phase::Ended) view->handleTouchesEnd({1}, xs, ys);
    }
    static void tap(const engine::Point& p) {
        touch(Phase::Began, p);
        touch(Phase::Ended, p);
    }
    static engine::Point centreOf(engine::Node* node) {
        const engine::Size s = node->getContentSize();
        // The centre is taken in the node's own space and then converted, so the parents'
        // positions and scales count: a node of 100 x 40 converts (50, 20).
        return node->convertToWorldSpace(engine::Point(s.width / 2.f, s.height / 2.f));
    }
    static bool pumpUntil(const std::function<bool()>& done) { return pumpFramesUntil(done); }
    // The four conditions have to hold at the same moment. Testing them one after another could
    // miss work that a finished step starts, such as the pictures that follow a configuration.
    static bool settle() {
        return pumpUntil([] {
            return VHttpRequest::liveWorkerCount() == 0 && VHttpRequest::polledRequestCount() == 0 &&
                   !RecommendCloudConfig::getInstance()->isRequesting() && !RecommendRequest::getInstance()->isRunning();
        });
    }
    // The configuration fetched from the local services, and every card picture with it.
    void fetch(const std::string& sections) {
        // A failed ASSERT in here returns from fetch, not from the test that called it; the test
        // goes on and is marked as failed.
        std::string error;
        ASSERT_TRUE(m_server->setContent(content(sections), &error)) << error;
        ASSERT_EQ(RecommendCloudConfig::getInstance()->sendGetRecommendConfigInfo(), 1);
        ASSERT_TRUE(settle());
    }
    std::vector<std::string> reportsOn(int channel) const {
        std::vector<std::string> out;
        for (const auto& [c, q] : m_reports) {
            if (c == channel) out.push_back(q);
        }
        return out;
    }
    int doActionCount(int code) const {
        int n = 0;
        // The comparison adds 1 for a call with the wanted code and 0 for another one. Calls are
        // counted from the start of the host's record, so a test compares with a known earlier
        // count.
        for (const auto& call : host().callsOf(kHostClass, "doAction")) n += call.args[0].asInt() == code;
        return n;
    }
    static engine::InProcessHostBridge& host() { return engine::InProcessHostBridge::shared(); }
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    static RecommendManager* cards() { return RecommendManager::getInstance(); }
    static UserData* user() { return Sharer::shareApp()->shareUserData(); }

    TempFolder m_store;
    bool m_bScreen = false;
    std::unique_ptr<services::ServicesServer> m_server;
    engine::Scene* m_pScene = nullptr;
    std::shared_ptr<EventLog> m_events = std::make_shared<EventLog>();
    std::vector<std::pair<int, std::string>> m_reports;
    // Package names the host reports as installed; empty at the start, so no card is passed over
    // for that reason until a test adds one.
    std::set<std::string> m_installed;
    std::string m_sNetwork = "3";
    std::string m_sVideoOffer;
    int m_nVideoReady = 0;
};

}  // namespace onlinetest
