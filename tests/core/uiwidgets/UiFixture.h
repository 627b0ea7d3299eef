// A clean director on a 640 x 960 view with a headless GL context (textures need one), the
// generated resources on the search path, and touch helpers in design points.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/BMFontConfiguration.h"

namespace uitest {

// Gives each widget test a fresh director, view and running scene, and a clock that moves only
// when the test steps it. SetUp binds the renderer to a GL context shared by the whole process,
// and TearDown empties the engine's caches so that no test inherits frames, fonts or textures.
// Touches go in through the view in design points and reach widgets by the engine's own dispatch.
// If no context can be made, the tests are skipped.
constexpr float kDt = 1.f / 60.f;
constexpr float kWinW = 640.f;
constexpr float kWinH = 960.f;
constexpr int kSurface = 256;

inline engine::HeadlessGLContext* sharedContext() {
    // Created on the first call and kept until the process ends. A failed creation is kept as
    // well, so later calls return null without trying again.
    static std::unique_ptr<engine::HeadlessGLContext> s_context = engine::HeadlessGLContext::create(kSurface, kSurface);
    return s_context.get();
}

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_pContext = sharedContext();
        // The skip leaves only this function. A derived SetUp must check m_pContext itself before
        // it touches textures or the scene.
        if (!m_pContext) GTEST_SKIP() << "no EGL display can be created on this machine";
        director()->reset();
        engine::GLView* view = engine::GLView::create("ui-widgets");
        view->setFrameSize(kWinW, kWinH);
        // Frame and design size are equal, so one design point is one frame point and the touch
        // helpers only have to flip y.
        view->setDesignResolutionSize(kWinW, kWinH, engine::ResolutionPolicy::ExactFit);
        director()->setOpenGLView(view);
        engine::FileUtils::getInstance()->setSearchPaths(
            {std::string(MARIVEL_RES_DIR) + "/res/textures", std::string(MARIVEL_RES_DIR) + "/res/fonts"});
        engine::SceneRenderer::installPathResolvers();
        m_pRenderer = engine::Renderer::getInstance();
        m_pRenderer->setSurface(kSurface, kSurface, m_pContext->getFramebuffer());
        m_pScene = engine::Scene::create();
        director()->runWithScene(m_pScene);
        frames(1);
    }

    void TearDown() override {
        // TearDown runs for skipped tests too, and then there is nothing to take down.
        if (!m_pContext) return;
        director()->reset();
        engine::SpriteFrameCache::destroyInstance();
        engine::BMFontConfiguration::purgeCachedData();
        // Drained before the texture cache goes, so that pooled objects let go of their textures
        // first, and once more afterwards for whatever that step released.
        engine::PoolManager::drain();
        engine::TextureCache::destroyInstance();
        engine::PoolManager::drain();
        engine::FileUtils::destroyInstance();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frames(int n) {
        // Simulated time only: 60 steps are one second for actions and timers, however long they
        // really take.
        for (int i = 0; i < n; ++i) director()->stepFrame(kDt);
    }
    // Touches in design points (origin bottom-left); the view takes frame points from the top.
    static void down(float x, float y, int id = 1) { view()->handleTouchesBegin({id}, {x}, {kWinH - y}); }
    static void move(float x, float y, int id = 1) { view()->handleTouchesMove({id}, {x}, {kWinH - y}); }
    static void up(float x, float y, int id = 1) { view()->handleTouchesEnd({id}, {x}, {kWinH - y}); }
    static void cancel(float x, float y, int id = 1) { view()->handleTouchesCancel({id}, {x}, {kWinH - y}); }
    static engine::GLView* view() { return director()->getOpenGLView(); }

    static engine::Texture2D* whiteBlock() { return engine::TextureCache::getInstance()->addImage("whiteBlock.png"); }
    // A frame of the white block under a name, as an atlas would give it.
    static engine::SpriteFrame* addFrame(const std::string& name, const engine::Rect& rect) {
        engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(whiteBlock(), rect);
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
        return frame;
    }

    engine::HeadlessGLContext* m_pContext = nullptr;
    engine::Renderer* m_pRenderer = nullptr;
    engine::Scene* m_pScene = nullptr;
};

}  // namespace uitest
