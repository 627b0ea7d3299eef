// The Play On panel and the result screen as the game sets them up: a 720 x 1280 frame, design
// 640 wide with the no-border policy, the generated resources, a store in a temporary folder, a
// fixed clock, a recording host and analytics, the board's hand-overs wired to the real screens.
// Touches go through the GL view.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app/Analytics.h"
#include "core/app/AnalyticsSink.h"
#include "core/app/LocalizedString.h"
#include "core/app/NotificationNames.h"
#include "core/app/Sharer.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/app/UserData.h"
#include "core/game/BoardHooks.h"
#include "core/game/BoardTables.h"
#include "core/game/GameLayer.h"
#include "core/game/GameOver.h"
#include "core/game/GameOverDef.h"
#include "core/game/GameScore.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/host/HostBridge.h"
#include "engine/host/InProcessHostBridge.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/FontLibrary.h"
#include "support/ResultRound.h"
#include "support/ScreenTestKit.h"
#include "support/TempFolder.h"

namespace resulttest {

using namespace screentest;

// Sets up and tears down one live scene per test and gives the tests ways to drive it and look at
// the outcome. SetUp puts recorders and counters where the game would reach the platform or
// another screen, then runs an empty scene. Tests add a board or a result screen to that scene,
// step frames by hand, tap or press back, and read the store, the host's call log and the
// counters. Time moves only through stepped frames, so an action's effects may need a few frames
// before they can be checked.
class ResultFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here ends SetUp early, but gtest still runs TearDown, which therefore makes the
        // same check.
        if (!sharedContext()) GTEST_SKIP() << "no EGL display can be created on this machine";
        beginScreenTest();
        engine::Random::seed(7);
        useGameView("result");
        useTestFolders(m_store.path(), gameSearchPaths(MARIVEL_RES_DIR, MARIVEL_LOCALIZATIONS_DIR));
        const auto nothing = [](const std::vector<engine::HostValue>&) { return engine::HostValue(); };
        host().registerMethod(kHostClass, "reportOrShowEnd", "(ILjava/lang/String;)V", nothing);
        host().registerMethod(kHostClass, "showQVPicksAd", "(Z)V", nothing);
        // Code 31 is answered from m_nVideoReady at the time of the call, so a test may change the
        // reply after SetUp. Other codes, and a call without arguments, get 0.
        host().registerMethod(kHostClass, "doAction", "(I)I", [this](const std::vector<engine::HostValue>& args) {
            const int code = args.empty() ? 0 : args[0].asInt();
            return engine::HostValue(code == 31 ? m_nVideoReady : 0);
        });
        Analytics::reset();
        Analytics::setSink(m_events);
        // The resets come before the hooks are assigned below, since a reset afterwards would drop
        // them again.
        BoardHooks::reset();
        GameOver::resetHooks();
        Sharer::resetHooks();
        GameScore::installHooks();
        Sharer::hooks().createGiftDialog = [this](int kind) -> engine::Node* {
            m_giftKinds.push_back(kind);
            return engine::Node::create();
        };
        // Leaving is only counted. The scene keeps running, so a test can still inspect it after
        // the exit.
        GameOver::hooks().goHome = [this](engine::Scene*) { ++m_nHomes; };
        GameOver::hooks().revealWelcome = [this](engine::Node*) { ++m_nWelcomes; };
        m_pScene = engine::Scene::create();
        director()->runWithScene(m_pScene);
        frames(1);
    }

    void TearDown() override {
        if (!sharedContext()) return;
        director()->reset();
        // Nodes let go by the director's reset are destroyed here, while the hooks and the shared
        // app still exist. The second drain takes what the later clean-up released.
        engine::PoolManager::drain();
        BoardHooks::reset();
        GameOver::resetHooks();
        Sharer::resetHooks();
        Sharer::purge();
        engine::PoolManager::drain();
        Analytics::reset();
        endScreenTest();
        // The grid size is global and would otherwise carry over into the next test.
        kRows = kCols = 4;
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->stepFrame(kDt);
    }
    static engine::GLView* view() { return director()->getOpenGLView(); }
    // Turns a design point into frame pixels with y counted from the top. Both axes use the
    // width's scale: x 320 becomes 320 * 720 / 640 = 360. Begin and end arrive with no frame
    // between them.
    static void tap(const engine::Point& p) {
        view()->handleTouchesBegin({1}, {p.x * kFrameW / kDesignW}, {(kDesignH - p.y) * kFrameW / kDesignW});
        view()->handleTouchesEnd({1}, {p.x * kFrameW / kDesignW}, {(kDesignH - p.y) * kFrameW / kDesignW});
    }
    // The centre of a node's content, in world space.
    static engine::Point centreOf(const engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(engine::Point(s.width / 2.f, s.height / 2.f));
    }
    static void tapNode(const engine::Node* node) { tap(centreOf(node)); }
    static void pressBack() {
        UniqueNotificationCenter::getInstance()->postNotification(kNotificationPressBackKey);
    }
    static engine::InProcessHostBridge& host() { return engine::InProcessHostBridge::shared(); }
    static UserData* user() { return Sharer::shareApp()->shareUserData(); }
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    static std::string tr(const std::string& key) {
        return Sharer::shareApp()->shareLocalizedString()->localizedStringForKey(key);
    }
    // Codes in call order since the host's log was last cleared.
    std::vector<int> actions() const {
        std::vector<int> out;
        for (const auto& call : host().callsOf(kHostClass, "doAction")) out.push_back(call.args[0].asInt());
        return out;
    }
    int actionCount(int code) const {
        int n = 0;
        for (int a : actions()) n += a == code ? 1 : 0;
        return n;
    }
    // Null when nothing carries the tag or the node there is of another type.
    GameOver* resultInScene() const { return dynamic_cast<GameOver*>(m_pScene->getChildByTag(kTagGameOver)); }

    // A board that hands its end over for the record's mode (the scene's tag is the mode).
    GameLayer* startBoard(int sceneMode, int classicSub = 0) {
        m_pScene->setTag(sceneMode);
        GameLayer* board = GameLayer::create(0, classicSub);
        if (!board) return nullptr;
        m_pScene->addChild(board, 0, kTagBoard);
        board->reload();
        frames(1);
        return board;
    }
    static GameOverDef roundOf(int mode, int sub, int score) { return resultRound(mode, sub, score); }

    TempFolder m_store;
    // Borrowed: the director runs the scene, and the pointer is not usable after the reset in
    // TearDown.
    engine::Scene* m_pScene = nullptr;
    std::shared_ptr<EventLog> m_events = std::make_shared<EventLog>();
    std::vector<int> m_giftKinds;
    int m_nVideoReady = 0;
    int m_nHomes = 0;
    int m_nWelcomes = 0;
};

}  // namespace resulttest
