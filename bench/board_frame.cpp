// One frame of a board in play (its tiles, score label and progress bar), updated and drawn five
// ways in one run: by our renderer on the EGL pbuffer; by SDL2's own 2D renderer on its GL ES 2
// back end drawing the same nodes, batching on (SDL_HINT_RENDER_BATCHING), one SDL_RenderCopyF
// per sprite; by a careful SDL program (batching on, one SDL_RenderGeometry per run of nodes
// sharing texture and blend mode, blending off for opaque runs); by the floor, the frame's
// visible quads untextured in one draw call after the clear (what no 2D renderer can beat on
// this GL); and not drawn at all (the game's logic alone). The argument is the mode: Classic (0,
// the 50-tile round, whose bar fills as tiles are hit) or Arcade (1, the endless scrolling
// board, which hides the bar).
//
// Every iteration is one frame: the lowest black tile is tapped (Classic: every sixth frame, ten
// taps a second; Arcade: once it is low on the board, so the round never ends), then the director
// runs the frame (scheduler, actions, the board's scroll, then the draw hook), then glFinish waits
// for llvmpipe to finish the picture. A Classic round that is over is replaced by a fresh board
// outside the timing. The SDL hooks and the floor walk the same scene in the same visit order;
// SDL draws from SDL textures made at set-up from our textures' own pixels (there is no text in
// SDL_Render, so the score label's glyphs are sprites on the font page), blending premultiplied
// alpha and filtering linearly as ours do. The floor leaves out only what no pixel shows: the
// board's full-screen background, of the clear's own colour, under everything.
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
#include <filesystem>
#include <functional>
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
#include "engine/render/Renderer.h"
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
#include "support/BenchGame.h"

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
    Scene* scene = nullptr;
    GameLayer* layer = nullptr;     // held by the running scene
    std::string writable;
    int mode = -1;
    int frame = 0;
    // Called after a fresh board replaced an ended one in the middle of a run.
    std::function<void()> afterNewBoard;
};

// Classic: the lowest black tile every sixth frame. Arcade: once it has come down to the lower
// part of the board; before the first hit (nothing scrolls yet) at once.
void autoplay(Board& b) {
    ++b.frame;
    Sprite* tile = b.layer->getTouchableTile(0);
    if (!tile || b.layer->isEnded()) return;
    const Point c = b.layer->getTilesNode()->convertToWorldSpace(tile->getPosition());
    if (b.mode == kGameModeClassic) {
        if (b.frame % 6 != 0) return;
    } else if (b.layer->isStarted() && c.y > 0.4f * Director::getInstance()->getWinSize().height) {
        return;
    }
    float x = 0.f, y = 0.f;
    bench::designToFrame(c, x, y);
    GLView* view = Director::getInstance()->getOpenGLView();
    view->handleTouchesBegin({kTouchId}, {x}, {y});
    view->handleTouchesEnd({kTouchId}, {x}, {y});
}

bool inPlay(const Board& b) { return b.layer && !b.layer->isEnded() && b.layer->getTouchableTile(0); }

void pullSound() {
    static std::vector<int16_t> s_block(static_cast<size_t>(SoundEngine::kBlockFrames) * 2);
    SoundEngine::getInstance()->pullBlock(s_block.data());
}

// A fresh board of the mode in the running scene, some frames into its round; our context must
// be current (the board makes textures).
void newBoard(Board& b, int mode) {
    for (Node* child : std::vector<Node*>(b.scene->getChildren())) child->removeFromParent();
    PoolManager::drain();
    b.scene->setTag(mode);
    b.mode = mode;
    b.frame = 0;
    b.layer = GameLayer::create(mode, mode == kGameModeClassic ? 1 : 0);
    if (!b.layer) return;
    b.scene->addChild(b.layer, 0, kTagBoard);
    b.layer->reload();
    Director* director = Director::getInstance();
    for (int i = 0; i < (mode == kGameModeClassic ? 60 : 600); ++i) {
        autoplay(b);
        director->stepFrame(kDt);
        pullSound();
    }
}

Board* board() {
    static Board* s_board = [] {
        auto* b = new Board();
        b->context = HeadlessGLContext::create(kWidth, kHeight);
        if (!b->context) return b;
        bench::quietFixedWorld();
        b->writable = bench::useTemporaryWritable("board");
        bench::useGameResources();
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
        b->scene = Scene::create();
        director->runWithScene(b->scene);
        director->stepFrame(kDt);
        return b;
    }();
    return s_board;
}

// The board of the benchmark's mode in play, with our context current and our renderer drawing.
bool ready(benchmark::State& state) {
    Board* b = board();
    if (!b->context) {
        state.SkipWithError("no EGL display");
        return false;
    }
    b->context->makeCurrent();
    SceneRenderer::getInstance()->install(b->context.get());
    b->afterNewBoard = nullptr;
    const int mode = static_cast<int>(state.range(0));
    if (b->mode != mode || !inPlay(*b)) newBoard(*b, mode);
    if (!inPlay(*b)) {
        state.SkipWithError("no board in play");
        return false;
    }
    state.SetLabel(mode == kGameModeClassic ? "Classic" : "Arcade");
    return true;
}

void perFrame(benchmark::State& state, const char* name, double total) {
    state.counters[name] = benchmark::Counter(total / static_cast<double>(state.iterations()));
}

// Runs frames until the benchmark has enough; the sound block is pulled outside the timing.
// Reports the wall time of a frame and its share of the 16.67 ms budget.
template <typename AfterFrame>
void runFrames(benchmark::State& state, AfterFrame afterFrame) {
    Board* b = board();
    Director* director = Director::getInstance();
    int frame = 0, rounds = 0;
    double wallUs = 0, draws = 0, binds = 0, uploads = 0;
    for (auto _ : state) {
        const GlCallCounts before = glCallCounts();
        const auto start = std::chrono::steady_clock::now();
        autoplay(*b);
        director->stepFrame(kDt);
        afterFrame();
        wallUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        const GlCallCounts after = glCallCounts();
        draws += static_cast<double>(after.drawCalls - before.drawCalls);
        binds += static_cast<double>(after.textureBinds - before.textureBinds);
        uploads += static_cast<double>(after.textureUploads - before.textureUploads);
        if (++frame % 60 == 0 || !inPlay(*b)) {
            state.PauseTiming();
            pullSound();
            if (!inPlay(*b)) {
                if (b->mode == kGameModeArcade) {
                    state.SkipWithError("the Arcade round ended during the run");
                    break;
                }
                ++rounds;
                b->context->makeCurrent();
                newBoard(*b, b->mode);
                if (b->afterNewBoard) b->afterNewBoard();
            }
            state.ResumeTiming();
        }
    }
    state.counters["rounds_replaced"] = rounds;
    perFrame(state, "draw_calls", draws);
    perFrame(state, "texture_binds", binds);
    perFrame(state, "uploads", uploads);
    const double us = wallUs / static_cast<double>(state.iterations());
    state.counters["frame_us"] = us;
    state.counters["budget_percent"] = us * 100.0 / kFrameBudgetUs;
}


// ---- our renderer ----

void BM_BoardFrame_Engine(benchmark::State& state) {
    if (!ready(state)) return;
    SceneRenderer* scene = SceneRenderer::getInstance();
    double ownDraws = 0, ownBinds = 0, vertices = 0, pixels = 0, folded = 0;
    runFrames(state, [&] {
        glFinish();
        const FrameStats& stats = scene->getLastFrameStats();
        ownDraws += stats.drawCalls;
        ownBinds += stats.textureBinds;
        vertices += stats.vertices;
        pixels += static_cast<double>(stats.pixelsDrawn);
        folded += stats.quadsFolded;
    });
    perFrame(state, "own_draw_calls", ownDraws);
    perFrame(state, "own_texture_binds", ownBinds);
    perFrame(state, "vertices", vertices);
    // Pixels the draws covered, in screens (the clear not counted), and quads folded into the clear.
    perFrame(state, "screens_drawn", pixels / (static_cast<double>(kWidth) * kHeight));
    perFrame(state, "quads_folded", folded);
}
BENCHMARK(BM_BoardFrame_Engine)->Arg(kGameModeClassic)->Arg(kGameModeArcade)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// ---- the scene as a list of quads, in visit order ----

// One sprite or colour layer of the frame: its world quad (premultiplied colours, texture
// coordinates as our renderer takes them) and our texture's GL name (0: a colour layer).
struct Piece {
    Quad quad;
    unsigned int texture = 0;
    Sprite* sprite = nullptr;
    const AffineTransform* world = nullptr;     // valid while the walk's callback runs
};

template <typename Visit>
void walkScene(Node* node, const AffineTransform& parentWorld, Visit& visit) {
    if (!node->isVisible()) return;
    const AffineTransform world = node->nodeToParentTransform().concat(parentWorld);
    node->sortAllChildren();
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    // As Node::visit orders it: children below z 0, the node, then the rest.
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) walkScene(children[i], world, visit);
    Piece piece;
    piece.world = &world;
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        if (sprite->getTexture() && sprite->getTextureRect().size.width > 0.f) {
            piece.quad = sprite->transformedQuad(world);
            piece.texture = sprite->getTexture()->getName();
            piece.sprite = sprite;
            visit(piece);
        }
    } else if (auto* layer = dynamic_cast<LayerColor*>(node)) {
        if (layer->getDisplayedOpacity() > 0) {
            const Point* v = layer->getSquareVertices();
            const Color4F* c = layer->getSquareColors();
            auto corner = [&](int k) {
                const Point p = world.apply(v[k]);
                QuadVertex q;
                q.x = p.x;
                q.y = p.y;
                q.color = Color4B(static_cast<uint8_t>(c[k].r * 255.f + 0.5f), static_cast<uint8_t>(c[k].g * 255.f + 0.5f),
                                  static_cast<uint8_t>(c[k].b * 255.f + 0.5f), static_cast<uint8_t>(c[k].a * 255.f + 0.5f));
                return q;
            };
            piece.quad = {corner(0), corner(1), corner(2), corner(3)};
            visit(piece);
        }
    }
    for (; i < children.size(); ++i) walkScene(children[i], world, visit);
}

bool opaqueColors(const Quad& q) {
    return q.bl.color.a == 255 && q.br.color.a == 255 && q.tl.color.a == 255 && q.tr.color.a == 255;
}

// ---- SDL_Render drawing the same nodes ----

struct SdlSide {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_GLContext glContext = nullptr;
    SDL_BlendMode premultiplied = SDL_BLENDMODE_BLEND;
    std::map<unsigned int, SDL_Texture*> textures;      // by our texture's GL name
    std::map<unsigned int, bool> opaque;                // every texel's alpha 255
    float designHeight = 0.f;
    unsigned long skipped = 0;                          // sprites whose texture SDL does not have
    unsigned long drawn = 0;
    unsigned long geometryCalls = 0;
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
        setenv("SDL_VIDEODRIVER", "offscreen", 0);      // headless: SDL 2.26's EGL pbuffer window
        setenv("SDL_VIDEO_EGL_DRIVER", MARIVEL_GL_COUNTER_LIBRARY, 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        // Asking for a driver by name turns SDL's batching off unless it is asked for too.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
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
        SDL_SetRenderDrawBlendMode(s->renderer, s->premultiplied);
        return s;
    }();
    return s_side;
}

void restoreSdlContext() {
    SdlSide* s = sdlSide();
    // SDL skips a make-current it believes done; our context was made current behind its back.
    SDL_GL_MakeCurrent(s->window, nullptr);
    SDL_GL_MakeCurrent(s->window, s->glContext);
}

// SDL copies of every texture the running scene shows, made anew (a new board brings its own
// label textures, and GL names are reused). Leaves SDL's context current.
void syncSdlTextures(SdlSide* s) {
    board()->context->makeCurrent();
    std::map<unsigned int, Texture2D*> ours;
    collectTextures(Director::getInstance()->getRunningScene(), ours);
    std::map<unsigned int, std::vector<uint8_t>> pixels;
    for (auto& [name, texture] : ours) {
        if (!readTexture(texture, pixels[name])) pixels.erase(name);
    }
    restoreSdlContext();
    for (auto& [name, t] : s->textures) SDL_DestroyTexture(t);
    s->textures.clear();
    s->opaque.clear();
    for (auto& [name, rgba] : pixels) {
        Texture2D* texture = ours[name];
        SDL_Texture* t = SDL_CreateTexture(s->renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                           texture->getPixelsWide(), texture->getPixelsHigh());
        if (!t) continue;
        SDL_UpdateTexture(t, nullptr, rgba.data(), texture->getPixelsWide() * 4);
        SDL_SetTextureBlendMode(t, s->premultiplied);
        // Our textures filter linearly; SDL's default would be nearest, which llvmpipe samples faster.
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        s->textures[name] = t;
        bool opaque = true;
        for (size_t i = 3; i < rgba.size() && opaque; i += 4) opaque = rgba[i] == 255;
        s->opaque[name] = opaque;
    }
}

// World quad corners to an SDL rectangle in design points, top-left origin.
SDL_FRect sdlRect(SdlSide* s, const Quad& q) {
    const float minX = std::min(std::min(q.bl.x, q.br.x), std::min(q.tl.x, q.tr.x));
    const float maxX = std::max(std::max(q.bl.x, q.br.x), std::max(q.tl.x, q.tr.x));
    const float minY = std::min(std::min(q.bl.y, q.br.y), std::min(q.tl.y, q.tr.y));
    const float maxY = std::max(std::max(q.bl.y, q.br.y), std::max(q.tl.y, q.tr.y));
    return SDL_FRect{minX, s->designHeight - maxY, maxX - minX, maxY - minY};
}

// As a plain SDL_Render program draws it: a copy per sprite, a filled rectangle per layer.
void sdlDrawPiece(SdlSide* s, const Piece& piece) {
    const Quad& q = piece.quad;
    if (piece.sprite) {
        auto found = s->textures.find(piece.texture);
        if (found == s->textures.end()) {
            ++s->skipped;
            return;
        }
        const SDL_FRect dst = sdlRect(s, q);
        const Rect& r = piece.sprite->getTextureRect();
        const SDL_Rect src{static_cast<int>(r.origin.x), static_cast<int>(r.origin.y),
                           static_cast<int>(r.size.width), static_cast<int>(r.size.height)};
        // The quad's colour is already premultiplied by its opacity, as our shader takes it.
        SDL_Texture* t = found->second;
        SDL_SetTextureColorMod(t, q.bl.color.r, q.bl.color.g, q.bl.color.b);
        SDL_SetTextureAlphaMod(t, q.bl.color.a);
        const int flip = (piece.sprite->isFlipX() ? SDL_FLIP_HORIZONTAL : 0) |
                         (piece.sprite->isFlipY() ? SDL_FLIP_VERTICAL : 0);
        if (flip)
            SDL_RenderCopyExF(s->renderer, t, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        else
            SDL_RenderCopyF(s->renderer, t, &src, &dst);
    } else {
        const SDL_FRect dst = sdlRect(s, q);
        SDL_SetRenderDrawColor(s->renderer, q.bl.color.r, q.bl.color.g, q.bl.color.b, q.bl.color.a);
        SDL_RenderFillRectF(s->renderer, &dst);
    }
    ++s->drawn;
}

// The careful program: the nodes in runs of one texture and blend mode, one SDL_RenderGeometry
// each, opaque runs (opaque texture or colour, opaque vertices) drawn without blending.
struct GeometryRun {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

void sdlFlushRun(SdlSide* s, GeometryRun& run) {
    if (run.vertices.empty()) return;
    if (run.texture)
        SDL_SetTextureBlendMode(run.texture, run.blend);
    else
        SDL_SetRenderDrawBlendMode(s->renderer, run.blend);
    if (SDL_RenderGeometry(s->renderer, run.texture, run.vertices.data(), static_cast<int>(run.vertices.size()),
                           run.indices.data(), static_cast<int>(run.indices.size())) != 0 && s->error.empty())
        s->error = SDL_GetError();
    ++s->geometryCalls;
    run.vertices.clear();
    run.indices.clear();
}

void sdlAddToRun(SdlSide* s, GeometryRun& run, const Piece& piece) {
    SDL_Texture* texture = nullptr;
    bool opaque = opaqueColors(piece.quad);
    if (piece.texture) {
        auto found = s->textures.find(piece.texture);
        if (found == s->textures.end()) {
            ++s->skipped;
            return;
        }
        texture = found->second;
        opaque = opaque && s->opaque[piece.texture];
    }
    const SDL_BlendMode blend = opaque ? SDL_BLENDMODE_NONE : s->premultiplied;
    if (!run.vertices.empty() && (texture != run.texture || blend != run.blend)) sdlFlushRun(s, run);
    run.texture = texture;
    run.blend = blend;
    const int base = static_cast<int>(run.vertices.size());
    for (const QuadVertex* v : {&piece.quad.bl, &piece.quad.br, &piece.quad.tl, &piece.quad.tr}) {
        SDL_Vertex out;
        out.position = SDL_FPoint{v->x, s->designHeight - v->y};
        out.color = SDL_Color{v->color.r, v->color.g, v->color.b, v->color.a};
        // The tiles are cut past the edge of their small white picture, which our textures clamp
        // to; SDL_RenderGeometry refuses coordinates outside 0..1, and clamping them gives the
        // same pixels for a picture of one colour.
        out.tex_coord = SDL_FPoint{std::clamp(v->u, 0.f, 1.f), std::clamp(v->v, 0.f, 1.f)};
        run.vertices.push_back(out);
    }
    for (int k : {0, 1, 2, 2, 1, 3}) run.indices.push_back(base + k);
    ++s->drawn;
}

bool startSdl(benchmark::State& state, SdlSide*& s) {
    if (!ready(state)) return false;
    s = sdlSide();
    if (!s->renderer) {
        state.SkipWithError(("SDL_Render on GL ES 2: " + s->error).c_str());
        return false;
    }
    syncSdlTextures(s);
    board()->afterNewBoard = [s] { syncSdlTextures(s); };
    s->skipped = s->drawn = s->geometryCalls = 0;
    return true;
}

void reportSdl(benchmark::State& state, SdlSide* s) {
    perFrame(state, "nodes_drawn", static_cast<double>(s->drawn));
    perFrame(state, "sprites_skipped", static_cast<double>(s->skipped));
}

void BM_BoardFrame_SdlRender(benchmark::State& state) {
    SdlSide* s = nullptr;
    if (!startSdl(state, s)) return;
    Director::getInstance()->setDrawHook([s](Scene* scene) {
        SDL_SetRenderDrawBlendMode(s->renderer, s->premultiplied);
        SDL_SetRenderDrawColor(s->renderer, 0, 0, 0, 255);
        SDL_RenderClear(s->renderer);
        auto draw = [s](const Piece& piece) { sdlDrawPiece(s, piece); };
        if (scene) walkScene(scene, AffineTransform::IDENTITY, draw);
        SDL_RenderPresent(s->renderer);
    });
    runFrames(state, [] { glFinish(); });
    reportSdl(state, s);
}
BENCHMARK(BM_BoardFrame_SdlRender)->Arg(kGameModeClassic)->Arg(kGameModeArcade)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_BoardFrame_SdlCareful(benchmark::State& state) {
    SdlSide* s = nullptr;
    if (!startSdl(state, s)) return;
    Director::getInstance()->setDrawHook([s](Scene* scene) {
        static GeometryRun s_run;
        SDL_SetRenderDrawColor(s->renderer, 0, 0, 0, 255);
        SDL_RenderClear(s->renderer);
        auto add = [s](const Piece& piece) { sdlAddToRun(s, s_run, piece); };
        if (scene) walkScene(scene, AffineTransform::IDENTITY, add);
        sdlFlushRun(s, s_run);
        SDL_RenderPresent(s->renderer);
    });
    runFrames(state, [] { glFinish(); });
    reportSdl(state, s);
    perFrame(state, "geometry_calls", static_cast<double>(s->geometryCalls));
    if (!s->error.empty()) state.SkipWithError(("SDL_RenderGeometry: " + s->error).c_str());
}
BENCHMARK(BM_BoardFrame_SdlCareful)->Arg(kGameModeClassic)->Arg(kGameModeArcade)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// ---- the floor: the visible quads, untextured, one draw call ----

struct Floor {
    GLuint program = 0;
    GLuint buffer = 0;
    std::vector<float> vertices;    // x, y in clip space, then r, g, b, a
    unsigned long quads = 0;        // in the last frame drawn
};

GLuint floorProgram() {
    static const char* kVertex =
        "attribute vec2 a_position; attribute vec4 a_color; varying lowp vec4 v_color;\n"
        "void main() { v_color = a_color; gl_Position = vec4(a_position, 0.0, 1.0); }\n";
    static const char* kFragment = "varying lowp vec4 v_color; void main() { gl_FragColor = v_color; }\n";
    auto shader = [](GLenum kind, const char* source) {
        GLuint id = glCreateShader(kind);
        glShaderSource(id, 1, &source, nullptr);
        glCompileShader(id);
        return id;
    };
    GLuint program = glCreateProgram();
    glAttachShader(program, shader(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, shader(GL_FRAGMENT_SHADER, kFragment));
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_color");
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked ? program : 0;
}

// Whether the quad is the board's background: the first thing drawn, opaque, of the clear's
// colour (black) and covering the whole design area, so that no pixel of it shows.
bool hiddenUnderEverything(const Quad& q, const Size& design) {
    const Color4B black(0, 0, 0, 255);
    if (!(q.bl.color == black && q.br.color == black && q.tl.color == black && q.tr.color == black)) return false;
    const float minX = std::min(std::min(q.bl.x, q.br.x), std::min(q.tl.x, q.tr.x));
    const float maxX = std::max(std::max(q.bl.x, q.br.x), std::max(q.tl.x, q.tr.x));
    const float minY = std::min(std::min(q.bl.y, q.br.y), std::min(q.tl.y, q.tr.y));
    const float maxY = std::max(std::max(q.bl.y, q.br.y), std::max(q.tl.y, q.tr.y));
    return minX <= 0.f && minY <= 0.f && maxX >= design.width && maxY >= design.height;
}

void BM_BoardFrame_Floor(benchmark::State& state) {
    if (!ready(state)) return;
    static Floor s_floor;
    Floor* f = &s_floor;
    if (!f->program) f->program = floorProgram();
    if (!f->program) {
        state.SkipWithError("the floor's shader did not build");
        return;
    }
    if (!f->buffer) glGenBuffers(1, &f->buffer);
    HeadlessGLContext* context = board()->context.get();
    Director::getInstance()->setDrawHook([f, context](Scene* scene) {
        const Size design = Director::getInstance()->getWinSize();
        f->vertices.clear();
        f->quads = 0;
        bool first = true;
        auto add = [&](const Piece& piece) {
            const bool hidden = first && hiddenUnderEverything(piece.quad, design);
            first = false;
            if (hidden) return;
            const Quad& q = piece.quad;
            for (const QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tl, &q.br, &q.tr}) {
                f->vertices.insert(f->vertices.end(), {v->x / design.width * 2.f - 1.f, v->y / design.height * 2.f - 1.f,
                                                       v->color.r / 255.f, v->color.g / 255.f, v->color.b / 255.f,
                                                       v->color.a / 255.f});
            }
            ++f->quads;
        };
        if (scene) walkScene(scene, AffineTransform::IDENTITY, add);
        glBindFramebuffer(GL_FRAMEBUFFER, context->getFramebuffer());
        glViewport(0, 0, kWidth, kHeight);
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(f->program);
        glBindBuffer(GL_ARRAY_BUFFER, f->buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(f->vertices.size() * sizeof(float)), f->vertices.data(),
                     GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<const void*>(2 * sizeof(float)));
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(f->vertices.size() / 6));
        context->swapBuffers();
    });
    runFrames(state, [] { glFinish(); });
    // Our renderer's cached GL state no longer holds.
    Renderer::getInstance()->invalidateState();
    state.counters["quads"] = static_cast<double>(f->quads);
}
BENCHMARK(BM_BoardFrame_Floor)->Arg(kGameModeClassic)->Arg(kGameModeArcade)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// ---- the game's logic alone ----

void BM_BoardLogic(benchmark::State& state) {
    if (!ready(state)) return;
    Director::getInstance()->setDrawHook([](Scene*) {});
    runFrames(state, [] {});
}
BENCHMARK(BM_BoardLogic)->Arg(kGameModeClassic)->Arg(kGameModeArcade)->Unit(benchmark::kMicrosecond);

}  // namespace
