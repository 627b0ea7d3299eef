// The game as it launches (720 x 1280 frame, design 640 wide, generated resources, a store in a
// temporary folder, fixed clock, seeded random source, recording host), with the colour-theme
// page opened the way the host opens it. Touches go through the GL view in design points.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app/GameApplication.h"
#include "core/app/Helper.h"
#include "core/app/HostNatives.h"
#include "core/app/Sharer.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/front/AwardLayer.h"
#include "core/front/FrontHooks.h"
#include "core/front/HomeLayer.h"
#include "core/front/ThemeLayer.h"
#include "core/game/BoardHooks.h"
#include "core/game/BoardTables.h"
#include "core/game/GameLayer.h"
#include "core/game/GameOver.h"
#include "core/ui/SpriteButton.h"
#include "core/ui/TableViewExt.h"
#include "core/util/Tools.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/host/HostBridge.h"
#include "engine/host/InProcessHostBridge.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/FontLibrary.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/TableViewCell.h"
#include "support/ScreenTestKit.h"
#include "support/TempFolder.h"

namespace themetest {

using namespace screentest;

constexpr long kSeed = 20261231;
inline engine::InProcessHostBridge& host() { return engine::InProcessHostBridge::shared(); }
inline engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
inline int colourValue(const engine::Color3B& c) { return Tools::convertColorToInt(c.r, c.g, c.b); }

class ThemeFixture : public ::testing::Test {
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
        resetHooks();
        endScreenTest();
        engine::UserDefault::setStoreFolder("");
        kRows = kCols = 4;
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

    // The launch sequence with the facade plugged in, on the 720 x 1280 frame; drawn when asked.
    void launch(bool draw = false) {
        if (draw) engine::SceneRenderer::getInstance()->install(sharedContext());
        // The day's award counts as given, so no award card covers the page.
        store()->setIntegerForKey(AwardLayer::kDateKey, AwardLayer::dayKey(engine::Clock::localTime()));
        store()->flush();
        m_app.reset(new GameApplication());
        Helper::installHooks();
        BoardHooks::handOver().createResult = [](const GameOverDef&, ResultEntry) -> engine::Node* {
            return engine::Node::create();
        };
        engine::GLView* view = engine::GLView::create("themes");
        view->setFrameSize(kFrameW, kFrameH);
        m_app->applicationDidFinishLaunching(view);
        engine::Random::seed(kSeed);
        frames(1);
    }

    // The host's "open the themes": a new home screen with the page sliding in over it.
    ThemeLayer* openPage(bool waitForSlide = true) {
        HostNatives::gotoThemeManager();
        frames(1);
        if (waitForSlide) seconds(ThemeLayer::kSlideDuration + 0.05f);
        return page();
    }

    static engine::Scene* scene() { return director()->getRunningScene(); }
    static ThemeLayer* page() {
        if (!scene()) return nullptr;
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* p = dynamic_cast<ThemeLayer*>(child)) return p;
        }
        return nullptr;
    }
    static HomeLayer* home() {
        return scene() ? dynamic_cast<HomeLayer*>(scene()->getChildByTag(HomeLayer::kTag)) : nullptr;
    }
    static GameLayer* board() {
        return scene() ? dynamic_cast<GameLayer*>(scene()->getChildByTag(kTagBoard)) : nullptr;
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

    // A shown palette cell, or null.
    static engine::TableViewCell* cell(unsigned int index) {
        ThemeLayer* p = page();
        return p && p->getPalette() ? p->getPalette()->cellAtIndex(index) : nullptr;
    }
    // The point of a cell's circle given as fractions of it, on the screen.
    static engine::Point onCell(unsigned int index, float fx = 0.5f, float fy = 0.5f) {
        engine::TableViewCell* c = cell(index);
        if (!c) return engine::Point(-1.f, -1.f);
        return c->convertToWorldSpace(engine::Point(90.f * fx, 90.f * fy));
    }
    // Scrolls the palette (no touch) so that the cell shows in the middle of the screen.
    static void bringIntoView(unsigned int index) {
        TableViewExt* palette = page()->getPalette();
        const float y = kDesignW / 2.f - 50.f - (ThemeLayer::kPaletteCells - 1 - index) * 100.f;
        palette->setContentOffset(engine::Point(0.f, y), false);
        frames(1);
    }
    static bool checkShown(unsigned int index) {
        engine::TableViewCell* c = cell(index);
        engine::Node* check = c ? c->getChildByTag(ThemeLayer::kCheckTag) : nullptr;
        return check && check->isVisible();
    }
    static std::vector<engine::Color3B> stripColours() {
        std::vector<engine::Color3B> out;
        for (int k = 0; k < 10; ++k) {
            engine::Sprite* s = page()->getStripSprite(k);
            if (s && s->isVisible()) out.push_back(s->getColor());
        }
        return out;
    }
    static std::vector<engine::Color3B> colouredPreviewTiles() {
        std::vector<engine::Color3B> out;
        for (engine::Sprite* t : page()->getTiles()) {
            if (t->getTag() == ThemeLayer::kPreviewColouredTag) out.push_back(t->getColor());
        }
        return out;
    }
    // Reports the page sent on the settings channel.
    static std::vector<std::string> redDotReports() {
        std::vector<std::string> out;
        for (const auto& call : host().callsOf(kHostClass, "reportOrShowEnd")) {
            if (call.args.size() == 2 && call.args[0].asInt() == 12) out.push_back(call.args[1].asText());
        }
        return out;
    }
    // The drawn colour at a design point (the surface is a quarter of the frame's pixels).
    static engine::Color4B pixelAt(const engine::Point& p) {
        std::vector<uint8_t> rgba;
        const int x = static_cast<int>(p.x * kSurfaceW / kDesignW);
        const int y = static_cast<int>(p.y * kSurfaceW / kDesignW);
        if (!engine::Renderer::getInstance()->readPixels(x, y, 1, 1, rgba) || rgba.size() < 4) return {1, 2, 3, 4};
        return engine::Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
    }

    TempFolder m_store;
    std::unique_ptr<GameApplication> m_app;
};

}  // namespace themetest
