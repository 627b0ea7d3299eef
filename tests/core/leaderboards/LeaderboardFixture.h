// The game as it launches (720 x 1280 frame, design 640 wide, generated resources, a store in a
// temporary folder, fixed clock, recording host and analytics), with the leaderboard pages opened
// over the home screen the way the desktop runner opens them. Touches go through the GL view.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/Analytics.h"
#include "core/app/AnalyticsSink.h"
#include "core/app/GameApplication.h"
#include "core/app/Helper.h"
#include "core/app/HostNatives.h"
#include "core/app/Sharer.h"
#include "core/front/AwardLayer.h"
#include "core/front/FrontHooks.h"
#include "core/front/HomeLayer.h"
#include "core/front/LeaderboardData.h"
#include "core/game/BoardHooks.h"
#include "core/game/GameOver.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/host/InProcessHostBridge.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "support/ScreenTestKit.h"
#include "support/TempFolder.h"

namespace leaderboardtest {

using namespace screentest;

inline engine::InProcessHostBridge& host() { return engine::InProcessHostBridge::shared(); }
inline engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

class RecordingSink : public AnalyticsSink {
public:
    void record(const AnalyticsEvent& event) override { m_events.push_back(event); }
    std::vector<AnalyticsEvent> m_events;
};

class LeaderboardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!sharedContext()) GTEST_SKIP() << "no EGL display can be created on this machine";
        beginScreenTest();
        useTestFolders(m_store.path(), gameSearchPaths(MARIVEL_RES_DIR, MARIVEL_LOCALIZATIONS_DIR));
        resetHooks();
        HomeLayer::firstIn = 0;
        LeaderboardData::purge();
        m_sink = std::make_shared<RecordingSink>();
        m_previousSink = Analytics::setSink(m_sink);
    }

    void TearDown() override {
        if (!sharedContext()) return;
        Analytics::setSink(m_previousSink);
        director()->reset();
        engine::PoolManager::drain();
        m_app.reset();
        engine::PoolManager::drain();
        LeaderboardData::purge();
        resetHooks();
        endScreenTest();
        engine::UserDefault::setStoreFolder("");
    }

    static void resetHooks() {
        BoardHooks::reset();
        FrontHooks::reset();
        HostNatives::resetHooks();
        Sharer::resetHooks();
        Helper::resetHooks();
        GameApplication::resetLaunchHooks();
        GameOver::resetHooks();
    }

    void launch(bool draw = false) {
        if (draw) engine::SceneRenderer::getInstance()->install(sharedContext());
        store()->setIntegerForKey(AwardLayer::kDateKey, AwardLayer::dayKey(engine::Clock::localTime()));
        store()->flush();
        m_app.reset(new GameApplication());
        Helper::installHooks();
        BoardHooks::handOver().createResult = [](const GameOverDef&, ResultEntry) -> engine::Node* {
            return engine::Node::create();
        };
        engine::GLView* view = engine::GLView::create("leaderboards");
        view->setFrameSize(kFrameW, kFrameH);
        m_app->applicationDidFinishLaunching(view);
        frames(1);
    }

    // The home screen in place of the start-up screen, as the runner's pages find it.
    static HomeLayer* freshHome() {
        HomeLayer::gotoHome(false);
        frames(2);
        return home();
    }
    static engine::Scene* scene() { return director()->getRunningScene(); }
    static HomeLayer* home() {
        return scene() ? dynamic_cast<HomeLayer*>(scene()->getChildByTag(HomeLayer::kTag)) : nullptr;
    }
    template <class T>
    static T* pageOf() {
        if (!scene()) return nullptr;
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* p = dynamic_cast<T*>(child)) return p;
        }
        return nullptr;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->stepFrame(kDt);
    }
    static void seconds(float s) { frames(static_cast<int>(s * 60.f + 0.5f)); }
    static engine::GLView* view() { return director()->getOpenGLView(); }
    static float frameX(const engine::Point& p) { return p.x * kFrameW / kDesignW; }
    static float frameY(const engine::Point& p) { return (kDesignH - p.y) * kFrameW / kDesignW; }
    static void tap(const engine::Point& p) {
        view()->handleTouchesBegin({1}, {frameX(p)}, {frameY(p)});
        frames(1);
        view()->handleTouchesEnd({1}, {frameX(p)}, {frameY(p)});
        frames(2);
    }
    static void drag(const engine::Point& from, const engine::Point& to, int steps = 10) {
        view()->handleTouchesBegin({2}, {frameX(from)}, {frameY(from)});
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            const engine::Point p = from + (to - from) * (static_cast<float>(i) / steps);
            view()->handleTouchesMove({2}, {frameX(p)}, {frameY(p)});
            frames(1);
        }
        view()->handleTouchesEnd({2}, {frameX(to)}, {frameY(to)});
        frames(1);
    }
    static void backKey() { HostNatives::nativeBroadcastSpecialKeyUp(HostNatives::kBackKey); }

    std::vector<AnalyticsEvent> eventsNamed(const std::string& name) const {
        std::vector<AnalyticsEvent> out;
        for (const AnalyticsEvent& e : m_sink->m_events) {
            if (e.name == name) out.push_back(e);
        }
        return out;
    }

    TempFolder m_store;
    std::unique_ptr<GameApplication> m_app;
    std::shared_ptr<RecordingSink> m_sink;
    std::shared_ptr<AnalyticsSink> m_previousSink;
};

}  // namespace leaderboardtest
