// The game as it launches for a screen test: the 720 x 1280 frame (design 640 wide), the
// generated resources, a store in a temporary folder, the fixed clock, the recording host and
// the platform facade plugged in, with the day's award counted as given so no card covers the
// page under test. Touches go through the GL view in design points (origin bottom-left).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/app/GameApplication.h"
#include "core/app/Helper.h"
#include "core/app/HostNatives.h"
#include "core/app/Sharer.h"
#include "core/front/AwardLayer.h"
#include "core/front/FrontHooks.h"
#include "core/front/HomeLayer.h"
#include "core/game/BoardHooks.h"
#include "core/game/GameOver.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "support/ScreenTestKit.h"
#include "support/TempFolder.h"

namespace screentest {

class LaunchedGameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!sharedContext()) GTEST_SKIP() << "no EGL display can be created on this machine";
        beginScreenTest();
        useTestFolders(m_store.path(), gameSearchPaths(MARIVEL_RES_DIR, MARIVEL_LOCALIZATIONS_DIR));
        resetHooks();
        HomeLayer::firstIn = 0;
    }

    void TearDown() override {
        if (!sharedContext()) return;
        director()->reset();
        engine::PoolManager::drain();
        m_app.reset();
        engine::PoolManager::drain();
        dropState();
        resetHooks();
        endScreenTest();
        engine::UserDefault::setStoreFolder("");
    }

    // What a suite keeps beside the game, dropped once the game has gone.
    virtual void dropState() {}
    // Runs after the launch sequence, before its first frame.
    virtual void launched() {}

    static void resetHooks() {
        BoardHooks::reset();
        FrontHooks::reset();
        HostNatives::resetHooks();
        Sharer::resetHooks();
        Helper::resetHooks();
        GameApplication::resetLaunchHooks();
        GameOver::resetHooks();
    }

    // The launch sequence on the view of that name; drawn when asked. A round's end hands over
    // to an empty node instead of the result screen.
    void launch(const char* viewName, bool draw) {
        if (draw) engine::SceneRenderer::getInstance()->install(sharedContext());
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setIntegerForKey(AwardLayer::kDateKey, AwardLayer::dayKey(engine::Clock::localTime()));
        store->flush();
        m_app.reset(new GameApplication());
        Helper::installHooks();
        BoardHooks::handOver().createResult = [](const GameOverDef&, ResultEntry) -> engine::Node* {
            return engine::Node::create();
        };
        engine::GLView* view = engine::GLView::create(viewName);
        view->setFrameSize(kFrameW, kFrameH);
        m_app->applicationDidFinishLaunching(view);
        launched();
        frames(1);
    }

    static engine::Scene* scene() { return director()->getRunningScene(); }
    static HomeLayer* home() {
        return scene() ? dynamic_cast<HomeLayer*>(scene()->getChildByTag(HomeLayer::kTag)) : nullptr;
    }
    // The first child of the running scene of that class, or null.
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

    // Design points (origin bottom-left) to the frame pixels the view takes (origin top-left).
    static float frameX(const engine::Point& p) { return p.x * kFrameW / kDesignW; }
    static float frameY(const engine::Point& p) { return (kDesignH - p.y) * kFrameW / kDesignW; }
    static void tap(const engine::Point& p) {
        view()->handleTouchesBegin({1}, {frameX(p)}, {frameY(p)});
        view()->handleTouchesEnd({1}, {frameX(p)}, {frameY(p)});
        frames(2);
    }
    // A finger dragged in steps, one frame apart.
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

    TempFolder m_store;
    std::unique_ptr<GameApplication> m_app;
};

}  // namespace screentest
