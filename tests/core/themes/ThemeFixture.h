// The launched game with a seeded random source, with the colour-theme page opened the way the
// host opens it.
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
#include "support/LaunchedGame.h"

namespace themetest {

using namespace screentest;

constexpr long kSeed = 20261231;
inline engine::InProcessHostBridge& host() { return engine::InProcessHostBridge::shared(); }
inline engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
inline int colourValue(const engine::Color3B& c) { return Tools::convertColorToInt(c.r, c.g, c.b); }

class ThemeFixture : public LaunchedGameFixture {
protected:
    void TearDown() override {
        LaunchedGameFixture::TearDown();
        kRows = kCols = 4;
    }
    void launched() override { engine::Random::seed(kSeed); }
    void launch(bool draw = false) { LaunchedGameFixture::launch("themes", draw); }

    // The host's "open the themes": a new home screen with the page sliding in over it.
    ThemeLayer* openPage(bool waitForSlide = true) {
        HostNatives::gotoThemeManager();
        frames(1);
        if (waitForSlide) seconds(ThemeLayer::kSlideDuration + 0.05f);
        return page();
    }

    static ThemeLayer* page() { return pageOf<ThemeLayer>(); }
    static GameLayer* board() {
        return scene() ? dynamic_cast<GameLayer*>(scene()->getChildByTag(kTagBoard)) : nullptr;
    }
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

};

}  // namespace themetest
