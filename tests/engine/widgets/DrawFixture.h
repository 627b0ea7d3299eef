// A headless surface with the scene renderer installed and a 256-point design area on it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

namespace widgettest {

// Sets up real drawing without a window, so that widget tests can render a frame and read its
// pixels back. One context is created on first use and shared by later tests, while the director,
// view, scene and renderer are set up afresh for each. A test adds nodes to m_pScene, calls
// frame() and then counts drawn pixels with litPixels. Surface and design area have the same size,
// so one scene unit is one surface pixel.
constexpr int kSurface = 256;

// If creation fails, the static keeps its null pointer, so later tests skip as well instead of
// trying again.
inline engine::HeadlessGLContext* sharedContext() {
    static std::unique_ptr<engine::HeadlessGLContext> s_context = engine::HeadlessGLContext::create(kSurface, kSurface);
    return s_context.get();
}

class DrawFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_pContext = sharedContext();
        // The skip returns from SetUp, so m_pScene stays null and the test body does not run.
        if (!m_pContext) GTEST_SKIP() << "no EGL display can be created on this machine";
        engine::Director::getInstance()->reset();
        engine::GLView* view = engine::GLView::create("widgets-draw");
        view->setFrameSize(kSurface, kSurface);
        view->setDesignResolutionSize(kSurface, kSurface, engine::ResolutionPolicy::ExactFit);
        engine::Director::getInstance()->setOpenGLView(view);
        engine::SceneRenderer::getInstance()->install(m_pContext);
        m_pScene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(m_pScene);
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when there is nothing to take down.
        if (!m_pContext) return;
        // The scene is dropped first, while the renderer and texture cache still exist. Draining
        // the pool then releases autoreleased objects before the cache goes.
        engine::Director::getInstance()->reset();
        engine::SceneRenderer::destroyInstance();
        engine::PoolManager::drain();
        engine::TextureCache::destroyInstance();
    }
    static void frame() { engine::Director::getInstance()->stepFrame(1.f / 60.f); }

    // A solid texture (straight alpha), w x h texels.
    static engine::Texture2D* solid(engine::Color4B c, int w, int h) {
        std::vector<uint8_t> rgba;
        for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        engine::Texture2D* t = engine::Texture2D::createWithData(rgba.data(), w, h, false);
        EXPECT_NE(t, nullptr);
        return t;
    }
    // Surface pixels, origin bottom-left; the number of pixels of [x0,x1)x[y0,y1) that are not black.
    static int litPixels(int x0, int y0, int x1, int y1) {
        std::vector<uint8_t> rgba;
        // -1 cannot be mistaken for a count, so a test that expects 0 lit pixels fails when
        // reading fails.
        if (!engine::Renderer::getInstance()->readPixels(x0, y0, x1 - x0, y1 - y0, rgba)) return -1;
        int lit = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            if (rgba[i] > 8 || rgba[i + 1] > 8 || rgba[i + 2] > 8) ++lit;
        return lit;
    }

    engine::HeadlessGLContext* m_pContext = nullptr;
    engine::Scene* m_pScene = nullptr;
};

}  // namespace widgettest
