// The game as it launches: a 720 x 1280 frame (design 640 wide, no-border), the generated
// resources, a store and writable folder in a temporary folder, a fixed clock, a seeded random
// source, the recording host, the platform facade plugged in, and the real launch sequence.
// Touches go through the GL view in design points.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/Analytics.h"
#include "core/app/GameApplication.h"
#include "core/app/Helper.h"
#include "core/app/HostNatives.h"
#include "core/app/NativeUtils.h"
#include "core/app/Sharer.h"
#include "core/front/AwardLayer.h"
#include "core/front/FrontHooks.h"
#include "core/front/GameModeSelectLayer.h"
#include "core/front/GameSubList.h"
#include "core/front/HomeLayer.h"
#include "core/game/BoardHooks.h"
#include "core/game/BoardTables.h"
#include "core/game/GameLayer.h"
#include "core/game/GameOver.h"
#include "core/game/Sound.h"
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
#include "engine/text/LabelTTF.h"
#include "engine/widgets/MenuItemSprite.h"
#include "support/ScreenTestKit.h"
#include "support/TempFolder.h"

namespace hometest {

using namespace screentest;

constexpr long kSeed = 20261231;
inline engine::InProcessHostBridge& host() { return engine::InProcessHostBridge::shared(); }

class HomeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!sharedContext()) GTEST_SKIP() << "no EGL display can be created on this machine";
        beginScreenTest();
        useTestFolders(m_store.path(), gameSearchPaths(MARIVEL_RES_DIR, MARIVEL_LOCALIZATIONS_DIR));
        Analytics::reset();
        BoardHooks::reset();
        FrontHooks::reset();
        HostNatives::resetHooks();
        Sharer::resetHooks();
        Helper::resetHooks();
        GameApplication::resetLaunchHooks();
        GameOver::resetHooks();
        HomeLayer::firstIn = 0;
    }

    // The round's end is recorded instead of shown; set after the application installs its own.
    void standInForTheResult() {
        BoardHooks::handOver().createResult = [this](const GameOverDef& r, ResultEntry) -> engine::Node* {
            m_results.push_back(r);
            return engine::Node::create();
        };
        // Stands in for the Play On panel when no Play On is offered: straight to the result.
        BoardHooks::handOver().playOnPanel = [](GameLayer* b, const GameOverDef& r, bool, float) { b->toResult(b, r); };
    }

    // The launch sequence with the facade plugged in, on the 720 x 1280 frame. Unless the day's
    // award is due, it counts as given today, so no award card covers the home screen.
    engine::Scene* launch(bool awardDue = false) {
        if (!awardDue) markAwardGiven();
        m_app.reset(new GameApplication());
        Helper::installHooks();
        standInForTheResult();
        engine::GLView* view = engine::GLView::create("home");
        view->setFrameSize(kFrameW, kFrameH);
        m_app->applicationDidFinishLaunching(view);
        engine::Random::seed(kSeed);
        frames(1);
        return director()->getRunningScene();
    }

    // The whole game again on the same store, as after the process was closed.
    engine::Scene* restart(bool awardDue = false) {
        director()->reset();
        engine::PoolManager::drain();
        m_app.reset();
        engine::PoolManager::drain();
        engine::UserDefault::destroyInstance();
        FrontHooks::reset();
        HomeLayer::firstIn = 0;
        return launch(awardDue);
    }

    static void markAwardGiven() {
        engine::UserDefault::getInstance()->setIntegerForKey(AwardLayer::kDateKey,
                                                             AwardLayer::dayKey(engine::Clock::localTime()));
        engine::UserDefault::getInstance()->flush();
    }

    void TearDown() override {
        if (!sharedContext()) return;
        director()->reset();
        engine::PoolManager::drain();
        m_app.reset();
        engine::PoolManager::drain();
        BoardHooks::reset();
        FrontHooks::reset();
        HostNatives::resetHooks();
        Sharer::resetHooks();
        Helper::resetHooks();
        GameApplication::resetLaunchHooks();
        GameOver::resetHooks();
        endScreenTest();
        engine::UserDefault::setStoreFolder("");
        kRows = kCols = 4;
    }

    static engine::Scene* scene() { return director()->getRunningScene(); }
    static HomeLayer* home() {
        return scene() ? dynamic_cast<HomeLayer*>(scene()->getChildByTag(HomeLayer::kTag)) : nullptr;
    }
    static GameLayer* board() {
        return scene() ? dynamic_cast<GameLayer*>(scene()->getChildByTag(kTagBoard)) : nullptr;
    }
    static GameModeSelectLayer* bar() {
        return scene() ? dynamic_cast<GameModeSelectLayer*>(scene()->getChildByTag(GameModeSelectLayer::kTag)) : nullptr;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->stepFrame(kDt);
    }
    static void seconds(float s) { frames(static_cast<int>(s * 60.f + 0.5f)); }
    static engine::GLView* view() { return director()->getOpenGLView(); }
    // Touches in design points (origin bottom-left); the view takes frame pixels from the top.
    static void tap(const engine::Point& p) {
        const float x = p.x * kFrameW / kDesignW;
        const float y = (kDesignH - p.y) * kFrameW / kDesignW;
        view()->handleTouchesBegin({1}, {x}, {y});
        view()->handleTouchesEnd({1}, {x}, {y});
    }
    // A point inside a node, off its centre (where a label may sit), in world space.
    static engine::Point inside(engine::Node* node, float fx = 0.2f, float fy = 0.2f) {
        const engine::Size& s = node->getContentSize();
        return node->convertToWorldSpace(engine::Point(s.width * fx, s.height * fy));
    }
    static void backKey() { HostNatives::nativeBroadcastSpecialKeyUp(HostNatives::kBackKey); }
    static size_t childrenTagged(int tag) {
        size_t n = 0;
        for (engine::Node* child : scene()->getChildren()) n += child->getTag() == tag ? 1 : 0;
        return n;
    }
    static std::vector<int> doActions() {
        std::vector<int> out;
        for (const auto& call : host().callsOf("com/velkorstudio/utils/NativeUtils", "doAction")) {
            if (!call.args.empty()) out.push_back(call.args[0].asInt());
        }
        return out;
    }

    TempFolder m_store;
    std::unique_ptr<GameApplication> m_app;
    std::vector<GameOverDef> m_results;
};

}  // namespace hometest
