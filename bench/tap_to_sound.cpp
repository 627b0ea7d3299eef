// Tap to first sample on the real Classic board: the touch reaches the board, which plays the
// song's next piano note through the sound module, and the null device is pulled at 48 kHz in
// 256-frame blocks, as a phone's audio callback would take them.
//
// Each iteration is one tap. Before it, every voice is stopped and one block mixed, so the tap's
// own note is the only sound. The touch is dispatched before the frame (as the window's events
// are), the director runs the frame of the tap, and then blocks are pulled until the first
// non-zero sample (and the first at -40 dBFS, where the note's own attack is heard). A block that
// the device had just begun when the frame ended is waited out, so a tap's time is that block
// plus the sample's place in the blocks after it; the worst figures are the worst single taps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game/BoardTables.h"
#include "core/game/GameLayer.h"
#include "core/game/GameMode.h"
#include "core/game/Sound.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/host/HostBridge.h"
#include "engine/host/InProcessHostBridge.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "support/BenchGame.h"

using namespace engine;

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 256;
constexpr int kWidth = 405;
constexpr int kHeight = 720;
constexpr float kDt = 1.f / 60.f;
constexpr int kAudible = 328;       // -40 dBFS
constexpr int kGiveUpBlocks = 64;

struct Game {
    std::unique_ptr<HeadlessGLContext> context;     // the board's pictures need one; nothing is drawn
    bool ready = false;
    Scene* scene = nullptr;
    std::vector<int16_t> block = std::vector<int16_t>(static_cast<size_t>(kBlock) * 2);
};

GameLayer* runningBoard(Game& g) {
    return dynamic_cast<GameLayer*>(g.scene->getChildByTag(kTagBoard));
}

// A fresh Classic board when there is none or the last one ended.
GameLayer* boardInPlay(Game& g) {
    GameLayer* board = runningBoard(g);
    if (board && !board->isEnded() && board->getTouchableTile(0)) return board;
    if (board) g.scene->removeChildByTag(kTagBoard);
    for (Node* child : std::vector<Node*>(g.scene->getChildren())) child->removeFromParent();
    board = GameLayer::create(kGameModeClassic, 1);
    if (!board) return nullptr;
    g.scene->addChild(board, 0, kTagBoard);
    board->reload();
    Director::getInstance()->stepFrame(kDt);
    return board;
}

Game& game() {
    static Game s_game = [] {
        Game g;
        g.context = HeadlessGLContext::create(kWidth, kHeight);
        if (!g.context) return g;
        bench::quietFixedWorld();
        bench::useTemporaryWritable("tap");
        bench::useGameResources();
        SceneRenderer::installPathResolvers();
        HostBridge::setCurrent(&InProcessHostBridge::shared());
        if (SoundEngine::init(SoundBackend::Null, kRate, kBlock) != SoundBackend::Null) return g;
        Sound::installHooks();
        Sound::initNewVersion();
        Sound::preload(0);
        // No drawing: the frame's logic and the sound are what is measured.
        Director* director = Director::getInstance();
        GLView* view = GLView::create("bench");
        view->setFrameSize(kWidth, kHeight);
        view->setDesignResolutionSize(640.f, 640.f / kWidth * kHeight, ResolutionPolicy::NoBorder);
        director->setOpenGLView(view);
        director->setDrawHook([](Scene*) {});
        g.scene = Scene::create();
        g.scene->setTag(kGameModeClassic);
        director->runWithScene(g.scene);
        director->stepFrame(kDt);
        g.ready = boardInPlay(g) != nullptr;
        return g;
    }();
    return s_game;
}

void BM_BoardTapToSound(benchmark::State& state) {
    Game& g = game();
    if (!g.ready) {
        state.SkipWithError("no Classic board (no EGL display, or no resources)");
        return;
    }
    SoundEngine* sound = SoundEngine::getInstance();
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    double taps = 0, blocksFirst = 0, blocksAudible = 0, offsetFirst = 0, audibleFrames = 0;
    int worstBlocks = 0, lost = 0, worstAudible = 0;
    double worstMs = 0;
    for (auto _ : state) {
        GameLayer* board = boardInPlay(g);
        Sprite* tile = board ? board->getTouchableTile(0) : nullptr;
        if (!tile) {
            state.SkipWithError("no black tile to tap");
            return;
        }
        // Let the last scroll settle, with the mixer running as a device would.
        for (int i = 0; i < 12; ++i) {
            director->stepFrame(kDt);
            sound->pullBlock(g.block.data(), kBlock);
        }
        sound->stopAllEffects();
        sound->pullBlock(g.block.data(), kBlock);
        tile = board->getTouchableTile(0);
        if (!tile) continue;
        float x = 0.f, y = 0.f;
        bench::designToFrame(board->getTilesNode()->convertToWorldSpace(tile->getPosition()), x, y);
        const size_t effectsBefore = sound->getRecorder().size();
        view->handleTouchesBegin({5}, {x}, {y});
        view->handleTouchesEnd({5}, {x}, {y});
        director->stepFrame(kDt);
        if (sound->getRecorder().size() == effectsBefore) {
            ++lost;         // the tap did not reach a note (the round ended on it)
            continue;
        }
        int first = -1, audible = -1;
        for (int b = 0; b < kGiveUpBlocks && audible < 0; ++b) {
            sound->pullBlock(g.block.data(), kBlock);
            for (int i = 0; i < kBlock && audible < 0; ++i) {
                const int m = std::max(std::abs(static_cast<int>(g.block[2 * i])),
                                       std::abs(static_cast<int>(g.block[2 * i + 1])));
                if (first < 0 && m > 0) first = b * kBlock + i;
                if (m >= kAudible) audible = b * kBlock + i;
            }
        }
        if (first < 0 || audible < 0) {
            ++lost;
            continue;
        }
        taps += 1;
        blocksFirst += first / kBlock + 1;
        blocksAudible += audible / kBlock + 1;
        offsetFirst += first % kBlock;
        audibleFrames += audible;
        worstBlocks = std::max(worstBlocks, first / kBlock + 1);
        worstAudible = std::max(worstAudible, audible);
        // The device may have just begun a block as the frame ended: that block is waited out.
        worstMs = std::max(worstMs, (kBlock + first) * 1000.0 / kRate);
    }
    if (taps == 0) {
        state.SkipWithError("no tap was heard");
        return;
    }
    state.counters["taps_heard"] = taps;
    state.counters["taps_lost"] = lost;
    state.counters["blocks_to_first_sample"] = blocksFirst / taps;
    state.counters["worst_blocks_to_first_sample"] = worstBlocks;
    state.counters["first_sample_into_block"] = offsetFirst / taps;
    state.counters["worst_ms_to_first_sample"] = worstMs;
    state.counters["blocks_to_minus40dB"] = blocksAudible / taps;
    state.counters["mean_ms_to_minus40dB"] = (kBlock + audibleFrames / taps) * 1000.0 / kRate;
    state.counters["worst_ms_to_minus40dB"] = (kBlock + worstAudible) * 1000.0 / kRate;
    state.counters["block_ms"] = kBlock * 1000.0 / kRate;
}
BENCHMARK(BM_BoardTapToSound)->Iterations(200);

}  // namespace
