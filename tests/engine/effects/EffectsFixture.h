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

namespace effectstest {

using namespace engine;

// The surface is also the design size, so a point is a pixel.
constexpr int kSurface = 128;
constexpr float kDt = 1.f / 60.f;

inline HeadlessGLContext* sharedContext() {
    static std::unique_ptr<HeadlessGLContext> s_context = HeadlessGLContext::create(kSurface, kSurface);
    return s_context.get();
}

inline bool near(Color4B a, Color4B b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

inline std::string str(Color4B c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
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
        m_pRenderer = Renderer::getInstance();
        m_pRenderer->setSurface(kSurface, kSurface, m_pContext->getFramebuffer());
        m_pRenderer->beginFrame();
        m_pRenderer->clear(Color4F(0.f, 0.f, 0.f, 1.f));
    }

    void TearDown() override {
        Director::getInstance()->reset();
        PoolManager::drain();
        if (m_pContext) {
            while (m_pRenderer->getStencilDepth() > 0) m_pRenderer->popStencil();
            while (m_pRenderer->getScissorDepth() > 0) m_pRenderer->popScissor();
            TextureCache::destroyInstance();
            PoolManager::drain();
        }
        FileUtils::destroyInstance();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    // GL pixel coordinates: origin bottom-left.
    Color4B pixel(int x, int y) {
        std::vector<uint8_t> rgba;
        if (!m_pRenderer->readPixels(x, y, 1, 1, rgba)) return Color4B(1, 2, 3, 4);
        return Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
    }

    // Every pixel of [x0, x1) x [y0, y1) is the colour within the tolerance.
    ::testing::AssertionResult regionIs(int x0, int y0, int x1, int y1, Color4B expected, int tolerance = 2) {
        std::vector<uint8_t> rgba;
        if (!m_pRenderer->readPixels(x0, y0, x1 - x0, y1 - y0, rgba)) return ::testing::AssertionFailure() << "no read";
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = &rgba[((y - y0) * (x1 - x0) + (x - x0)) * 4];
                Color4B got(p[0], p[1], p[2], p[3]);
                if (!near(got, expected, tolerance))
                    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << str(got)
                                                         << ", expected " << str(expected);
            }
        return ::testing::AssertionSuccess();
    }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    HeadlessGLContext* m_pContext = nullptr;
    Renderer* m_pRenderer = nullptr;
    std::filesystem::path m_dir;
};

}  // namespace effectstest
