// A headless surface, a clean director and a temporary writable folder for the effects tests.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/storage/FileUtils.h"
#include "support/PixelCheck.h"

namespace effectstest {

using namespace engine;

// The surface is also the design size, so a point is a pixel.
constexpr int kSurface = 128;
// One step is a sixtieth of a second, so the tests count time in frames: 60 frames are one second.
constexpr float kDt = 1.f / 60.f;

// Created on the first call and then shared by the tests of the process. A null result is kept as
// well, so a machine without a display is asked once and later calls get the same null.
inline HeadlessGLContext* sharedContext() {
    static std::unique_ptr<HeadlessGLContext> s_context = HeadlessGLContext::create(kSurface, kSurface);
    return s_context.get();
}

using pixeltest::near;
using pixeltest::str;

const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);

// Holds what one test needs: its own folder, a reset director with a 128 by 128 view, and a
// renderer whose frame is already cleared to opaque black. Tests that expect black pixels rely on
// that clear.
class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes running side by side out of each
        // other's folders.
        m_dir = std::filesystem::temp_directory_path() /
                ("marivel-effects-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
        FileUtils::getInstance()->setWritablePath(m_dir.string());
        Director* director = Director::getInstance();
        director->reset();
        GLView* view = GLView::create("effects");
        view->setFrameSize(kSurface, kSurface);
        view->setDesignResolutionSize(kSurface, kSurface, ResolutionPolicy::ExactFit);
        director->setOpenGLView(view);
        m_pContext = sharedContext();
        // Mesa's surfaceless platform ships with the render package list; only a machine
        // without any EGL driver skips.
        if (!m_pContext) GTEST_SKIP() << "no EGL display can be created on this machine";
        // Assigned only after the skip above, so in a skipped test the pointer stays null.
        m_pRenderer = Renderer::getInstance();
        m_pRenderer->setSurface(kSurface, kSurface, m_pContext->getFramebuffer());
        m_pRenderer->beginFrame();
        m_pRenderer->clear(Color4F(0.f, 0.f, 0.f, 1.f));
    }

    void TearDown() override {
        // The scene goes first and the pool is drained after it, so that nodes are released before
        // the texture cache is destroyed.
        Director::getInstance()->reset();
        PoolManager::drain();
        // GoogleTest runs TearDown even when SetUp skipped, and then there is no renderer to
        // unwind.
        if (m_pContext) {
            while (m_pRenderer->getStencilDepth() > 0) m_pRenderer->popStencil();
            while (m_pRenderer->getScissorDepth() > 0) m_pRenderer->popScissor();
            TextureCache::destroyInstance();
            PoolManager::drain();
        }
        FileUtils::destroyInstance();
        std::error_code ignored;
        // The overload with an error code reports a failed removal there instead of throwing out
        // of TearDown.
        std::filesystem::remove_all(m_dir, ignored);
    }

    // GL pixel coordinates: origin bottom-left.
    Color4B pixel(int x, int y) { return pixeltest::pixel(m_pRenderer, x, y); }
    ::testing::AssertionResult regionIs(int x0, int y0, int x1, int y1, Color4B expected, int tolerance = 2) {
        return pixeltest::regionIs(m_pRenderer, x0, y0, x1, y1, expected, tolerance);
    }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    HeadlessGLContext* m_pContext = nullptr;
    Renderer* m_pRenderer = nullptr;
    std::filesystem::path m_dir;
};

}  // namespace effectstest
