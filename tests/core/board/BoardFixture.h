// A board as the game sets it up: a 720 x 1280 frame, design 640 wide with the no-border policy,
// the generated resources, a store in a temporary folder, a fixed clock, a seeded random source,
// a recording host, and the board's outward slots recorded. Touches go through the GL view.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/app/Analytics.h"
#include "core/app/Sharer.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/game/BoardHooks.h"
#include "core/game/BoardTables.h"
#include "core/game/GameArcade.h"
#include "core/game/GameLayer.h"
#include "core/game/GameOverDef.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/SpriteFontLabel.h"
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
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/FontLibrary.h"
#include "support/ScreenTestKit.h"
#include "support/TempFolder.h"

namespace boardtest {

using namespace screentest;

constexpr long kSeed = 20261231;

// What the board handed on, in order.
struct HandOvers {
    struct Panel {
        GameOverDef record;
        bool offer = false;
        float delay = 0.f;
    };
    std::vector<Panel> panels;
    std::vector<GameOverDef> results;
    std::vector<ResultEntry> entries;
    int touchNotes = 0;     // playTouchEffect(true)
    int clicks = 0;         // playTouchEffect(false)
    int errors = 0;
};

// FNV-1a over what a scripted run shows, frame by frame; the golden tests pin its value.
struct RunHash {
    uint64_t value = 1469598103934665603ULL;
    void mix(const void* data, size_t n) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) value = (value ^ bytes[i]) * 1099511628211ULL;
    }
    // A speed or other real, to four decimals.
    void mixReal(float v) {
        const int32_t q = static_cast<int32_t>(v * 10000.f);
        mix(&q, sizeof q);
    }
    // What a scrolling board shows in a frame: every tile's tag and place on the board (in
    // sixteenths of a point), the score text and the speed.
    void mixScrollingBoard(GameArcade* board) {
        for (engine::Sprite* tile : board->getActiveTiles()) {
            const int32_t v[3] = {tile->getTag(), static_cast<int32_t>(tile->getPositionX() * 16.f),
                                  static_cast<int32_t>(board->convert(tile->getPosition()).y * 16.f)};
            mix(v, sizeof v);
        }
        const std::string text = board->getScoreText();
        mix(text.data(), text.size());
        mixReal(board->getSpeed());
    }
};

class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!sharedContext()) GTEST_SKIP() << "no EGL display can be created on this machine";
        beginScreenTest();
        engine::Random::seed(kSeed);
        useGameView("board");
        useTestFolders(m_store.path(), gameSearchPaths(MARIVEL_RES_DIR, MARIVEL_LOCALIZATIONS_DIR));
        host().registerMethod("com/velkorstudio/utils/NativeUtils", "reportOrShowEnd", "(ILjava/lang/String;)V",
                              [](const std::vector<engine::HostValue>&) { return engine::HostValue(); });
        Analytics::reset();
        BoardHooks::reset();
        recordHandOvers();
        m_pScene = engine::Scene::create();
        director()->runWithScene(m_pScene);
        frames(1);
    }

    void TearDown() override {
        if (!sharedContext()) return;
        director()->reset();
        engine::PoolManager::drain();
        BoardHooks::reset();
        Sharer::purge();
        engine::PoolManager::drain();
        endScreenTest();
        kRows = kCols = 4;
    }

    void recordHandOvers() {
        HandOvers* h = &m_handOvers;
        BoardHooks::sounds().playTouchEffect = [h](bool note) { note ? ++h->touchNotes : ++h->clicks; };
        BoardHooks::sounds().playErrorEffect = [h] { ++h->errors; };
        BoardHooks::handOver().playOnPanel = [h](GameLayer*, const GameOverDef& r, bool offer, float delay) {
            h->panels.push_back({r, offer, delay});
        };
        BoardHooks::handOver().createResult = [this, h](const GameOverDef& r, ResultEntry entry) -> engine::Node* {
            h->results.push_back(r);
            h->entries.push_back(entry);
            if (m_resultScreen) m_resultScreen(r);
            return engine::Node::create();
        };
    }

    // As the home screen does it: scene tagged with the mode, board at 899, reloaded.
    GameLayer* startBoard(int mode, int sub) {
        m_pScene->setTag(mode);
        GameLayer* board = GameLayer::create(mode, sub);
        if (!board) return nullptr;
        m_pScene->addChild(board, 0, kTagBoard);
        board->reload();
        frames(1);
        return board;
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->stepFrame(kDt);
    }
    static engine::GLView* view() { return director()->getOpenGLView(); }
    // Touches in design points (origin bottom-left); the view takes frame pixels from the top.
    static void down(const engine::Point& p) {
        view()->handleTouchesBegin({1}, {p.x * kFrameW / kDesignW}, {(kDesignH - p.y) * kFrameW / kDesignW});
    }
    static void up(const engine::Point& p) {
        view()->handleTouchesEnd({1}, {p.x * kFrameW / kDesignW}, {(kDesignH - p.y) * kFrameW / kDesignW});
    }
    static void tap(const engine::Point& p) {
        down(p);
        up(p);
    }
    // A tile's centre (plus an offset in design points) in world space.
    static engine::Point centreOf(GameLayer* board, engine::Sprite* tile, float dx = 0.f, float dy = 0.f) {
        return board->getTilesNode()->convertToWorldSpace(tile->getPosition() + engine::Point(dx, dy));
    }
    // Taps the lowest black tile; false when there is none.
    static bool hitNext(GameLayer* board) {
        engine::Sprite* tile = board->getTouchableTile(0);
        if (!tile) return false;
        tap(centreOf(board, tile));
        return true;
    }
    // Taps the lowest touchable tile once it is in the lower part of the board (the scrolling
    // boards); false when none is there yet.
    static bool hitWhenLow(GameLayer* board) {
        engine::Sprite* tile = board->getTouchableTile(0);
        if (!tile) return false;
        const engine::Point c = centreOf(board, tile);
        if (c.y > 0.45f * kDesignH || c.y < 0.f) return false;
        tap(c);
        return true;
    }
    static engine::Sprite* whiteTileInHitRow(GameLayer* board) {
        engine::Sprite* black = board->getTouchableTile(0);
        for (engine::Sprite* t : board->getActiveTiles()) {
            if (t->getTag() == kTileWhite && t->getPositionY() == black->getPositionY()) return t;
        }
        return nullptr;
    }
    static engine::InProcessHostBridge& host() { return engine::InProcessHostBridge::shared(); }
    std::vector<std::string> reports() const {
        std::vector<std::string> out;
        for (const auto& call : host().callsOf("com/velkorstudio/utils/NativeUtils", "reportOrShowEnd")) {
            if (call.args.size() == 2 && call.args[0].asInt() == 10) out.push_back(call.args[1].asText());
        }
        return out;
    }
    size_t childrenTagged(int tag) const {
        size_t n = 0;
        for (engine::Node* child : m_pScene->getChildren()) n += child->getTag() == tag ? 1 : 0;
        return n;
    }

    TempFolder m_store;
    engine::Scene* m_pScene = nullptr;
    HandOvers m_handOvers;
    std::function<void(const GameOverDef&)> m_resultScreen;    // stands in for the result screen's own work
};

}  // namespace boardtest
