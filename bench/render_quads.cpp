// One board frame on the headless surface: 24 tiles, 10 glyphs and a progress bar.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/render/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

// Feeds prebuilt quads straight to the renderer, with no director or nodes involved. scene()
// creates the context, textures and quads on first use, and both benchmarks replay them through
// drawFrame. They differ in where swapBuffers falls: inside the timed loop or after it.
constexpr int kWidth = 320;
constexpr int kHeight = 480;

struct Scene {
    std::unique_ptr<HeadlessGLContext> context;
    Texture2D* tiles = nullptr;
    Texture2D* glyphs = nullptr;
    std::vector<Quad> board;
    std::vector<Quad> text;
    Quad bar;
};

// Makes an axis-aligned quad from its lower-left corner, with y pointing up. The v coordinate runs
// the other way: the top edge at y + h gets v = 0 and the bottom edge gets 1.
Quad quad(float x, float y, float w, float h, Color4B c) {
    Quad q;
    q.tl = {x, y + h, 0.f, 0.f, c};
    q.tr = {x + w, y + h, 1.f, 0.f, c};
    q.bl = {x, y, 0.f, 1.f, c};
    q.br = {x + w, y, 1.f, 1.f, c};
    return q;
}

// The object is built once and stays allocated until the process ends. Without a context it comes
// back with null textures and no quads, so callers must check context before drawing.
Scene* scene() {
    static Scene* s_scene = [] {
        auto* s = new Scene();
        s->context = HeadlessGLContext::create(kWidth, kHeight);
        if (!s->context) return s;
        std::vector<uint8_t> white(2 * 2 * 4, 255), page(64 * 64 * 4, 180);
        // Textures can be created only once a GL context exists, hence after the check above.
        s->tiles = Texture2D::createWithData(white.data(), 2, 2, true);
        s->glyphs = Texture2D::createWithData(page.data(), 64, 64, true);
        // The struct holds plain pointers, so it takes its own reference to keep both textures
        // alive between frames.
        s->tiles->retain();
        s->glyphs->retain();
        // Four columns by six rows, as the board scrolls.
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 4; ++col)
                s->board.push_back(quad(col * 80.f, row * 80.f, 79.f, 79.f,
                                        (row + col) % 3 ? Color4B(255, 255, 255, 255) : Color4B(20, 20, 20, 255)));
        for (int i = 0; i < 10; ++i) s->text.push_back(quad(40.f + i * 24.f, 440.f, 22.f, 30.f, Color4B(255, 0, 0, 255)));
        // The bar fills y 470 to 480, starting where the glyphs end (440 + 30).
        s->bar = quad(0.f, 470.f, 200.f, 10.f, Color4B(255, 200, 0, 255));
        Renderer::getInstance()->setSurface(kWidth, kHeight, s->context->getFramebuffer());
        return s;
    }();
    return s_scene;
}

// Submission order is paint order: glyphs and bar overlap the top tile row, so they must follow
// it. Grouping by texture also keeps changes between the 35 quads to two.
void drawFrame(Scene* s) {
    Renderer* r = Renderer::getInstance();
    r->beginFrame();
    r->clear(Color4F(0.9f, 0.9f, 0.9f, 1.f));
    for (const Quad& q : s->board) r->drawQuad(q, s->tiles->getName());
    for (const Quad& q : s->text) r->drawQuad(q, s->glyphs->getName());
    r->drawQuad(s->bar, 0);
    r->endFrame();
}

// Call after the timed loop, since it reads the stats left by the latest frame.
void reportCounters(benchmark::State& state) {
    const FrameStats& stats = Renderer::getInstance()->getStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["texture_binds"] = stats.textureBinds;
    state.counters["vertices"] = stats.vertices;
}

// The whole frame, waited for on llvmpipe (what a headless screenshot costs).
void BM_BoardFrame(benchmark::State& state) {
    Scene* s = scene();
    if (!s->context) {
        state.SkipWithError("no EGL display");
        return;
    }
    for (auto _ : state) {
        drawFrame(s);
        s->context->swapBuffers();
    }
    reportCounters(state);
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMicrosecond);

// Only the renderer's own work: batching and submitting, without waiting for the rasterizer.
void BM_BoardFrameSubmit(benchmark::State& state) {
    Scene* s = scene();
    if (!s->context) {
        state.SkipWithError("no EGL display");
        return;
    }
    for (auto _ : state) drawFrame(s);
    // The loop has ended and timing has stopped, so presenting the last frame is not measured.
    s->context->swapBuffers();
    reportCounters(state);
}
BENCHMARK(BM_BoardFrameSubmit)->Unit(benchmark::kMicrosecond);

}  // namespace
