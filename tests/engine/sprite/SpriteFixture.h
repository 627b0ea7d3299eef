// A headless surface with the scene renderer installed, a clean director and caches, and a
// temporary resource folder per test; frames go through Director::stepFrame as in the game.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"

namespace spritetest {

using namespace engine;

constexpr int kSurface = 256;
constexpr float kDt = 1.f / 60.f;

inline HeadlessGLContext* sharedContext() {
    static std::unique_ptr<HeadlessGLContext> s_context = HeadlessGLContext::create(kSurface, kSurface);
    return s_context.get();
}

inline std::string str(Color4B c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

inline bool near(Color4B a, Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

const Color4B kBlack(0, 0, 0, 255);
const Color4B kWhite(255, 255, 255, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_pContext = sharedContext();
        if (!m_pContext) GTEST_SKIP() << "no EGL display can be created on this machine";
        Director::getInstance()->reset();
        useView(kSurface, kSurface);
        SceneRenderer::getInstance()->install(m_pContext);
        m_dir = std::filesystem::temp_directory_path() /
                ("marivel-sprite-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
        FileUtils::getInstance()->setSearchPaths({m_dir.string()});
    }

    void TearDown() override {
        if (!m_pContext) return;
        Director::getInstance()->reset();
        m_textures.clear();
        SceneRenderer::destroyInstance();
        SpriteFrameCache::destroyInstance();
        PoolManager::drain();
        TextureCache::destroyInstance();
        FileUtils::destroyInstance();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    // A design area of the size stretched over the whole surface.
    void useView(float designWidth, float designHeight) {
        GLView* view = GLView::create("sprite-test");
        view->setFrameSize(kSurface, kSurface);
        view->setDesignResolutionSize(designWidth, designHeight, ResolutionPolicy::ExactFit);
        Director::getInstance()->setOpenGLView(view);
    }

    // A scene that runs from the next frame; the test adds its nodes to it.
    Scene* runScene() {
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        return scene;
    }
    void frame() { Director::getInstance()->stepFrame(kDt); }

    // Surface pixels, origin bottom-left.
    Color4B pixel(int x, int y) {
        std::vector<uint8_t> rgba;
        if (!Renderer::getInstance()->readPixels(x, y, 1, 1, rgba)) return Color4B(1, 2, 3, 4);
        return Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
    }

    // Every pixel of [x0, x1) × [y0, y1) is the colour within the tolerance.
    ::testing::AssertionResult regionIs(int x0, int y0, int x1, int y1, Color4B expected, int tolerance = 2) {
        std::vector<uint8_t> rgba;
        if (!Renderer::getInstance()->readPixels(x0, y0, x1 - x0, y1 - y0, rgba))
            return ::testing::AssertionFailure() << "no read";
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

    // A texture from straight-alpha RGBA rows, top row first, kept for the whole test.
    Texture2D* texture(const std::vector<uint8_t>& rgba, int w, int h) {
        Texture2D* t = Texture2D::createWithData(rgba.data(), w, h, false);
        EXPECT_NE(t, nullptr);
        m_textures.emplace_back(t);
        return t;
    }
    // Columns of solid colours side by side, each `width` texels wide and `height` high.
    static std::vector<uint8_t> stripes(const std::vector<Color4B>& colours, int width, int height) {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < height; ++y)
            for (const Color4B& c : colours)
                for (int x = 0; x < width; ++x) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        return rgba;
    }
    // A PNG in the test's resource folder.
    void writePng(const std::string& name, const std::vector<uint8_t>& rgba, int w, int h) {
        Image image;
        ASSERT_TRUE(image.initWithRawData(rgba.data(), w, h, false));
        ASSERT_TRUE(image.saveToPng(path(name)));
    }
    void writeText(const std::string& name, const std::string& text) {
        std::ofstream(path(name), std::ios::binary | std::ios::trunc) << text;
    }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    HeadlessGLContext* m_pContext = nullptr;
    std::filesystem::path m_dir;
    std::vector<RefPtr<Texture2D>> m_textures;
};

}  // namespace spritetest
