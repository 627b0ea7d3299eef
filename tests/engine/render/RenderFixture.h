// A headless surface shared by the renderer tests, and helpers to draw and read pixels.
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
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "support/PixelCheck.h"

namespace rendertest {

using namespace engine;

constexpr int kSurface = 128;

inline HeadlessGLContext* sharedContext() {
    static std::unique_ptr<HeadlessGLContext> s_context = HeadlessGLContext::create(kSurface, kSurface);
    return s_context.get();
}

// Top-left corner first, as nodes hand quads over; v runs down the picture.
inline Quad makeQuad(const Rect& r, Color4B color, float u0 = 0.f, float v0 = 0.f, float u1 = 1.f, float v1 = 1.f) {
    Quad q;
    q.tl = {r.getMinX(), r.getMaxY(), u0, v0, color};
    q.tr = {r.getMaxX(), r.getMaxY(), u1, v0, color};
    q.bl = {r.getMinX(), r.getMinY(), u0, v1, color};
    q.br = {r.getMaxX(), r.getMinY(), u1, v1, color};
    return q;
}

using pixeltest::near;
using pixeltest::str;

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_pContext = sharedContext();
        // Mesa's surfaceless platform ships with the render package list; only a machine
        // without any EGL driver skips.
        if (!m_pContext) GTEST_SKIP() << "no EGL display can be created on this machine";
        m_pRenderer = Renderer::getInstance();
        m_pRenderer->setSurface(kSurface, kSurface, m_pContext->getFramebuffer());
        m_pRenderer->beginFrame();
        m_pRenderer->clear(Color4F(0.f, 0.f, 0.f, 1.f));
        m_dir = std::filesystem::temp_directory_path() /
                ("marivel-render-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }

    void TearDown() override {
        if (!m_pContext) return;
        while (m_pRenderer->getStencilDepth() > 0) m_pRenderer->popStencil();
        while (m_pRenderer->getScissorDepth() > 0) m_pRenderer->popScissor();
        TextureCache::destroyInstance();
        PoolManager::drain();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    // GL pixel coordinates: origin bottom-left.
    Color4B pixel(int x, int y) { return pixeltest::pixel(m_pRenderer, x, y); }
    ::testing::AssertionResult regionIs(int x0, int y0, int x1, int y1, Color4B expected, int tolerance = 2) {
        return pixeltest::regionIs(m_pRenderer, x0, y0, x1, y1, expected, tolerance);
    }

    // A retained texture from raw RGBA rows (top first); the test releases nothing, the pool does.
    Texture2D* texture(const std::vector<uint8_t>& rgba, int w, int h) {
        Texture2D* t = Texture2D::createWithData(rgba.data(), w, h, true);
        EXPECT_NE(t, nullptr);
        return t;
    }
    Texture2D* whiteTexture() { return texture(std::vector<uint8_t>(2 * 2 * 4, 255), 2, 2); }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    HeadlessGLContext* m_pContext = nullptr;
    Renderer* m_pRenderer = nullptr;
    std::filesystem::path m_dir;
};

}  // namespace rendertest
