// One frame of an Arcade board in play (its tiles, score label and progress bar), updated and drawn
// three ways in one run: by our renderer on the EGL pbuffer, by SDL2's own 2D renderer on its GL ES
// 2 back end drawing the same nodes, and not drawn at all (the game's logic alone).
//
// Every iteration is one frame: the lowest black tile is tapped once it is low on the board (so
// the round never ends), then the director runs the frame (scheduler, actions, the board's scroll,
// then the draw hook), then glFinish waits for llvmpipe to finish the picture. The SDL hook walks
// the same scene in the same visit order and draws each sprite with SDL_RenderCopyF (colour and
// alpha mods, flips through SDL_RenderCopyExF) and each colour layer with SDL_RenderFillRectF, from
// SDL textures made at set-up from our textures' own pixels; there is no text in SDL_Render, so the
// score label's glyphs are such sprites on the font page. Both sides blend premultiplied alpha.
//
// Draw calls and texture binds of both sides are counted the same way, by the GL call counter
// (support/GlCallCounter.h) that every glDrawArrays/glDrawElements/glBindTexture of the process
// goes through; our renderer's own counters are reported beside them as a check.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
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
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "support/GlCallCounter.h"

using namespace engine;

namespace {

// The runner's default window: 405 x 720 pixels, 640 design points wide.
constexpr int kWidth = 405;
constexpr int kHeight = 720;
constexpr float kDesignWidth = 640.f;
constexpr float kDt = 1.f / 60.f;
constexpr double kFrameBudgetUs = 1e6 / 60.0;
constexpr int kTouchId = 3;

// ---- the board ----

struct Board {
    std::unique_ptr<HeadlessGLContext> context;
    GameLayer* layer = nullptr;     // held by the running scene
    std::string writable;
    int taps = 0;
};

void designToFrame(const Point& p, float& x, float& y) {
    const GLView* view = Director::getInstance()->getOpenGLView();
    const Point origin = view->convertFramePointToDesign(0.f, 0.f);
    const Point unit = view->convertFramePointToDesign(1.f, 1.f);
    x = (p.x - origin.x) / (unit.x - origin.x);
    y = (p.y - origin.y) / (unit.y - origin.y);
}

// Taps the lowest black tile once it has come down to the lower part of the board; before the
// first hit (nothing scrolls yet) it taps at once.
void autoplay(Board& b) {
    Sprite* tile = b.layer->getTouchableTile(0);
    if (!tile || b.layer->isEnded()) return;
    const Point c = b.layer->getTilesNode()->convertToWorldSpace(tile->getPosition());
    if (b.layer->isStarted() && c.y > 0.4f * Director::getInstance()->getWinSize().height) return;
    float x = 0.f, y = 0.f;
    designToFrame(c, x, y);
    GLView* view = Director::getInstance()->getOpenGLView();
    view->handleTouchesBegin({kTouchId}, {x}, {y});
    view->handleTouchesEnd({kTouchId}, {x}, {y});
    ++b.taps;
}

void pullSound() {
    static std::vector<int16_t> s_block(static_cast<size_t>(SoundEngine::kBlockFrames) * 2);
    SoundEngine::getInstance()->pullBlock(s_block.data());
}

Board* board() {
    static Board* s_board = [] {
        auto* b = new Board();
        b->context = HeadlessGLContext::create(kWidth, kHeight);
        if (!b->context) return b;
        // The game logs a debug line at every hit; like a release build's, the bench's log keeps
        // warnings and errors only, so the frame is not timed writing to the console.
        setLogSink([](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Warning) std::fprintf(stderr, "%s\n", line.c_str());
        });
        Clock::setFixedMillis(1798675200000LL);
        Random::seed(20261231);
        char folder[] = "/tmp/marivel-bench-board-XXXXXX";
        b->writable = mkdtemp(folder) ? std::string(folder) + "/" : std::string("/tmp/");
        FileUtils* files = FileUtils::getInstance();
        files->setWritablePath(b->writable);
        UserDefault::setStoreFolder(b->writable);
        const std::string res = std::string(MARIVEL_RES_DIR) + "/res/";
        files->setSearchPaths({res + "textures", res + "fonts", res + "sounds", res + "sounds/piano",
                               MARIVEL_LOCALIZATIONS_DIR});
        HostBridge::setCurrent(&InProcessHostBridge::shared());
        Director* director = Director::getInstance();
        GLView* view = GLView::create("bench");
        view->setFrameSize(kWidth, kHeight);
        view->setDesignResolutionSize(kDesignWidth, kDesignWidth / kWidth * kHeight, ResolutionPolicy::NoBorder);
        director->setOpenGLView(view);
        SceneRenderer::getInstance()->install(b->context.get());
        // The piano plays each hit's note, as in the game; the null device is pulled once a frame.
        SoundEngine::init(SoundBackend::Null);
        Sound::installHooks();
        Sound::initNewVersion();
        Scene* scene = Scene::create();
        scene->setTag(kGameModeArcade);
        director->runWithScene(scene);
        b->layer = GameLayer::create(kGameModeArcade, 0);
        if (!b->layer) return b;
        scene->addChild(b->layer, 0, kTagBoard);
        b->layer->reload();
        // Into the round, up to speed.
        for (int i = 0; i < 600; ++i) {
            autoplay(*b);
            director->stepFrame(kDt);
            pullSound();
        }
        return b;
    }();
    return s_board;
}

bool ready(benchmark::State& state) {
    Board* b = board();
    if (!b->context) {
        state.SkipWithError("no EGL display");
        return false;
    }
    if (!b->layer || b->layer->isEnded()) {
        state.SkipWithError("no Arcade board in play");
        return false;
    }
    return true;
}

// Runs frames until the benchmark has enough; the sound block is pulled outside the timing.
// Reports the wall time of a frame and its share of the 16.67 ms budget.
template <typename AfterFrame>
void runFrames(benchmark::State& state, AfterFrame afterFrame) {
    Board* b = board();
    Director* director = Director::getInstance();
    int frame = 0;
    double wallUs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        autoplay(*b);
        director->stepFrame(kDt);
        afterFrame();
        wallUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        if (++frame % 60 == 0) {
            state.PauseTiming();
            pullSound();
            state.ResumeTiming();
        }
    }
    if (b->layer->isEnded()) state.SkipWithError("the round ended during the run");
    const double us = wallUs / static_cast<double>(state.iterations());
    state.counters["frame_us"] = us;
    state.counters["budget_percent"] = us * 100.0 / kFrameBudgetUs;
}

void perFrame(benchmark::State& state, const char* name, double total) {
    state.counters[name] = benchmark::Counter(total / static_cast<double>(state.iterations()));
}

// ---- our renderer ----

void BM_BoardFrame_Engine(benchmark::State& state) {
    if (!ready(state)) return;
    Board* b = board();
    b->context->makeCurrent();
    SceneRenderer::getInstance()->install(b->context.get());
    SceneRenderer* scene = SceneRenderer::getInstance();
    double ownDraws = 0, ownBinds = 0, vertices = 0;
    const GlCallCounts before = glCallCounts();
    runFrames(state, [&] {
        glFinish();
        const FrameStats& stats = scene->getLastFrameStats();
        ownDraws += stats.drawCalls;
        ownBinds += stats.textureBinds;
        vertices += stats.vertices;
    });
    const GlCallCounts after = glCallCounts();
    perFrame(state, "draw_calls", static_cast<double>(after.drawCalls - before.drawCalls));
    perFrame(state, "texture_binds", static_cast<double>(after.textureBinds - before.textureBinds));
    perFrame(state, "uploads", static_cast<double>(after.textureUploads - before.textureUploads));
    perFrame(state, "own_draw_calls", ownDraws);
    perFrame(state, "own_texture_binds", ownBinds);
    perFrame(state, "vertices", vertices);
}
BENCHMARK(BM_BoardFrame_Engine)->Unit(benchmark::kMicrosecond);

// ---- SDL_Render drawing the same nodes ----

struct SdlSide {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_GLContext glContext = nullptr;
    SDL_BlendMode premultiplied = SDL_BLENDMODE_BLEND;
    std::map<unsigned int, SDL_Texture*> textures;      // by our texture's GL name
    float designHeight = 0.f;
    unsigned long skipped = 0;                          // sprites whose texture SDL does not have
    unsigned long drawn = 0;
    std::string error;
};

// Our texture's pixels (premultiplied RGBA, rows as uploaded), read through a framebuffer.
bool readTexture(Texture2D* texture, std::vector<uint8_t>& rgba) {
    GLuint fbo = 0;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        rgba.resize(static_cast<size_t>(texture->getPixelsWide()) * texture->getPixelsHigh() * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, texture->getPixelsWide(), texture->getPixelsHigh(), GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &fbo);
    return ok;
}

void collectTextures(Node* node, std::map<unsigned int, Texture2D*>& out) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        if (sprite->getTexture()) out[sprite->getTexture()->getName()] = sprite->getTexture();
    }
    for (Node* child : node->getChildren()) collectTextures(child, out);
}

SdlSide* sdlSide() {
    static SdlSide* s_side = [] {
        auto* s = new SdlSide();
        Board* b = board();
        // Pixels of every texture the board shows, read while our context is current.
        std::map<unsigned int, Texture2D*> ours;
        collectTextures(Director::getInstance()->getRunningScene(), ours);
        std::map<unsigned int, std::vector<uint8_t>> pixels;
        for (auto& [name, texture] : ours) {
            if (!readTexture(texture, pixels[name])) pixels.erase(name);
        }
        setenv("SDL_VIDEODRIVER", "offscreen", 0);      // headless: SDL 2.26's EGL pbuffer window
        setenv("SDL_VIDEO_EGL_DRIVER", MARIVEL_GL_COUNTER_LIBRARY, 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            s->error = SDL_GetError();
            return s;
        }
        s->window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        s->renderer = s->window ? SDL_CreateRenderer(s->window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        SDL_RendererInfo info;
        if (!s->renderer || SDL_GetRendererInfo(s->renderer, &info) != 0 || std::string(info.name) != "opengles2") {
            s->error = s->renderer ? std::string("renderer is ") + info.name : SDL_GetError();
            s->renderer = nullptr;
            return s;
        }
        s->glContext = SDL_GL_GetCurrentContext();
        s->designHeight = Director::getInstance()->getWinSize().height;
        SDL_RenderSetScale(s->renderer, kWidth / kDesignWidth, kHeight / s->designHeight);
        s->premultiplied = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        for (auto& [name, rgba] : pixels) {
            Texture2D* texture = ours[name];
            SDL_Texture* t = SDL_CreateTexture(s->renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                               texture->getPixelsWide(), texture->getPixelsHigh());
            if (!t) continue;
            SDL_UpdateTexture(t, nullptr, rgba.data(), texture->getPixelsWide() * 4);
            SDL_SetTextureBlendMode(t, s->premultiplied);
            s->textures[name] = t;
        }
        SDL_SetRenderDrawBlendMode(s->renderer, s->premultiplied);
        (void)b;
        return s;
    }();
    return s_side;
}

// World quad corners to an SDL rectangle in design points, top-left origin.
SDL_FRect sdlRect(SdlSide* s, const Point& a, const Point& b, const Point& c, const Point& d) {
    const float minX = std::min(std::min(a.x, b.x), std::min(c.x, d.x));
    const float maxX = std::max(std::max(a.x, b.x), std::max(c.x, d.x));
    const float minY = std::min(std::min(a.y, b.y), std::min(c.y, d.y));
    const float maxY = std::max(std::max(a.y, b.y), std::max(c.y, d.y));
    return SDL_FRect{minX, s->designHeight - maxY, maxX - minX, maxY - minY};
}

void sdlDrawSelf(SdlSide* s, Node* node, const AffineTransform& world) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        if (!sprite->getTexture()) return;
        auto found = s->textures.find(sprite->getTexture()->getName());
        if (found == s->textures.end()) {
            ++s->skipped;
            return;
        }
        const Quad q = sprite->transformedQuad(world);
        const SDL_FRect dst = sdlRect(s, Point(q.bl.x, q.bl.y), Point(q.br.x, q.br.y), Point(q.tl.x, q.tl.y),
                                      Point(q.tr.x, q.tr.y));
        const Rect& r = sprite->getTextureRect();
        const SDL_Rect src{static_cast<int>(r.origin.x), static_cast<int>(r.origin.y),
                           static_cast<int>(r.size.width), static_cast<int>(r.size.height)};
        // The quad's colour is already premultiplied by its opacity, as our shader takes it.
        SDL_Texture* t = found->second;
        SDL_SetTextureColorMod(t, q.bl.color.r, q.bl.color.g, q.bl.color.b);
        SDL_SetTextureAlphaMod(t, q.bl.color.a);
        const int flip = (sprite->isFlipX() ? SDL_FLIP_HORIZONTAL : 0) | (sprite->isFlipY() ? SDL_FLIP_VERTICAL : 0);
        if (flip)
            SDL_RenderCopyExF(s->renderer, t, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        else
            SDL_RenderCopyF(s->renderer, t, &src, &dst);
        ++s->drawn;
    } else if (auto* layer = dynamic_cast<LayerColor*>(node)) {
        const Point* v = layer->getSquareVertices();
        const Color4F& c = layer->getSquareColors()[0];
        const SDL_FRect dst = sdlRect(s, world.apply(v[0]), world.apply(v[1]), world.apply(v[2]), world.apply(v[3]));
        SDL_SetRenderDrawColor(s->renderer, static_cast<uint8_t>(c.r * 255.f), static_cast<uint8_t>(c.g * 255.f),
                               static_cast<uint8_t>(c.b * 255.f), static_cast<uint8_t>(c.a * 255.f));
        SDL_RenderFillRectF(s->renderer, &dst);
        ++s->drawn;
    }
}

// As Node::visit orders it: children below z 0, the node, then the rest.
void sdlVisit(SdlSide* s, Node* node, const AffineTransform& parentWorld) {
    if (!node->isVisible()) return;
    const AffineTransform world = node->nodeToParentTransform().concat(parentWorld);
    node->sortAllChildren();
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) sdlVisit(s, children[i], world);
    sdlDrawSelf(s, node, world);
    for (; i < children.size(); ++i) sdlVisit(s, children[i], world);
}

void BM_BoardFrame_SdlRender(benchmark::State& state) {
    if (!ready(state)) return;
    SdlSide* s = sdlSide();
    if (!s->renderer) {
        state.SkipWithError(("SDL_Render on GL ES 2: " + s->error).c_str());
        return;
    }
    // SDL skips a make-current it believes done; our context was made current behind its back.
    SDL_GL_MakeCurrent(s->window, nullptr);
    SDL_GL_MakeCurrent(s->window, s->glContext);
    Director::getInstance()->setDrawHook([s](Scene* scene) {
        SDL_SetRenderDrawColor(s->renderer, 0, 0, 0, 255);
        SDL_RenderClear(s->renderer);
        if (scene) sdlVisit(s, scene, AffineTransform::IDENTITY);
        SDL_RenderPresent(s->renderer);
    });
    s->skipped = s->drawn = 0;
    const GlCallCounts before = glCallCounts();
    runFrames(state, [] { glFinish(); });
    const GlCallCounts after = glCallCounts();
    perFrame(state, "draw_calls", static_cast<double>(after.drawCalls - before.drawCalls));
    perFrame(state, "texture_binds", static_cast<double>(after.textureBinds - before.textureBinds));
    perFrame(state, "uploads", static_cast<double>(after.textureUploads - before.textureUploads));
    perFrame(state, "nodes_drawn", static_cast<double>(s->drawn));
    perFrame(state, "sprites_skipped", static_cast<double>(s->skipped));
    // Back to our renderer for whatever runs next.
    board()->context->makeCurrent();
    SceneRenderer::getInstance()->install(board()->context.get());
}
BENCHMARK(BM_BoardFrame_SdlRender)->Unit(benchmark::kMicrosecond);

// ---- the game's logic alone ----

void BM_BoardLogic(benchmark::State& state) {
    if (!ready(state)) return;
    Director::getInstance()->setDrawHook([](Scene*) {});
    runFrames(state, [] {});
    board()->context->makeCurrent();
    SceneRenderer::getInstance()->install(board()->context.get());
}
BENCHMARK(BM_BoardLogic)->Unit(benchmark::kMicrosecond);

}  // namespace
