// One frame of a board-sized scene through the director and the scene renderer on the headless
// surface: 24 tiles in a batch, a bitmap score label, a progress bar and a snow emitter.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/base/Random.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSnow.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/LabelBMFont.h"

using namespace engine;

namespace {

// Times director steps over a scene that is built once and then kept for the life of the process.
// The first call to boardScene creates the context, view, renderer hookup and nodes, and runs the
// scene in; later calls return the same context. Repeated benchmark runs therefore continue the
// same scene instead of restarting it.
constexpr int kWidth = 405;
constexpr int kHeight = 720;

HeadlessGLContext* boardScene() {
    // The static owns the context because the renderer is handed a raw pointer to it. The lambda
    // runs once, so a failed creation is remembered as null and not retried.
    static std::unique_ptr<HeadlessGLContext> s_context = [] {
        std::unique_ptr<HeadlessGLContext> context = HeadlessGLContext::create(kWidth, kHeight);
        if (!context) return context;
        // Seeded before anything is built, so that draws from Random repeat from run to run.
        Random::seed(7);
        const std::string res = MARIVEL_RES_DIR;
        FileUtils::getInstance()->setSearchPaths({res + "/res/textures", res + "/res/fonts"});
        Director* director = Director::getInstance();
        GLView* view = GLView::create("bench");
        view->setFrameSize(kWidth, kHeight);
        // The design height is 640 / 405 * 720, about 1137.8, the same aspect as the frame, so
        // NoBorder has nothing to crop. This has to precede getWinSize below, which sizes the
        // layout.
        view->setDesignResolutionSize(640.f, 640.f / kWidth * kHeight, ResolutionPolicy::NoBorder);
        director->setOpenGLView(view);
        SceneRenderer::getInstance()->install(context.get());

        Scene* scene = Scene::create();
        Size win = director->getWinSize();
        float w = win.width / 4.f, h = win.height / 4.f;
        SpriteBatchNode* tiles = SpriteBatchNode::create("whiteBlock.png", 32);
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 4; ++col) {
                // Children of a batch node must share its texture, so each tile borrows it.
                Sprite* tile = Sprite::createWithTexture(tiles->getTexture());
                tile->setTextureRect(Rect(0, 0, w - 2.f, h - 2.f));
                tile->setAnchorPoint(Point::ZERO);
                // Row 0 starts one tile height below the screen and row 5 at its top edge, so rows
                // 1 to 4 are the visible ones. With w = 160 a tile spans x 1 to 159 and the next
                // starts at 161, a gap of 2.
                tile->setPosition(Point(col * w + 1.f, row * h - h + 1.f));
                if ((row + col) % 3 == 0) tile->setColor(Color3B(32, 32, 32));
                tiles->addChild(tile);
            }
        scene->addChild(tiles);
        SpriteBatchNode* font = SpriteBatchNode::create("score_font.png", 16);
        LabelBMFont* score = LabelBMFont::create("1234", "score_font.fnt");
        // The score is optional: if either part fails to load, the scene runs without it and the
        // counters describe that smaller scene.
        if (font && score) {
            score->setPosition(Point(win.width / 2.f, win.height - 120.f));
            score->setColor(Color3B(252, 62, 57));
            font->addChild(score);
            scene->addChild(font);
        }
        LayerColor* bar = LayerColor::create(Color4B(249, 231, 24, 255), win.width * 0.6f, 12.f);
        bar->setPosition(Point(0.f, win.height - 12.f));
        scene->addChild(bar);
        ParticleSnow* snow = ParticleSnow::createWithTotalParticles(120);
        snow->setPosition(Point(win.width / 2.f, win.height));
        scene->addChild(snow);
        director->runWithScene(scene);
        // Let the scene enter and the snow fill in before measuring.
        for (int i = 0; i < 120; ++i) director->stepFrame(1.f / 60.f);
        return context;
    }();
    return s_context.get();
}

void BM_BoardSceneFrame(benchmark::State& state) {
    if (!boardScene()) {
        state.SkipWithError("no EGL display");
        return;
    }
    Director* director = Director::getInstance();
    for (auto _ : state) director->stepFrame(1.f / 60.f);
    // These figures describe the last frame stepped, not an average over the run.
    const FrameStats& stats = SceneRenderer::getInstance()->getLastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["texture_binds"] = stats.textureBinds;
    state.counters["vertices"] = stats.vertices;
}
BENCHMARK(BM_BoardSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
