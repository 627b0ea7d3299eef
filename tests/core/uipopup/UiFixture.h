// A clean director on a 640 x 960 design view, the generated resources on the search paths, a
// store in a temporary folder, touch helpers in design points, and handlers that record who
// got a touch. Frames run on the fixed step; GL only where a test asks for it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "core/app/Sharer.h"
#include "core/ui/PopupDelegate.h"
#include "core/ui/PopupLayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/FontLibrary.h"

namespace uitest {

constexpr float kDt = 1.f / 60.f;
constexpr float kWinW = 640.f;
constexpr float kWinH = 960.f;

inline engine::Director* director() { return engine::Director::getInstance(); }

// A targeted handler that claims every touch at its priority and notes its name.
class Recorder : public engine::Layer {
public:
    static Recorder* create(const std::string& name, int priority, std::vector<std::string>* log) {
        auto* r = new Recorder();
        r->init();
        r->autorelease();
        r->m_sName = name;
        r->m_pLog = log;
        r->claimTouches(priority);
        return r;
    }
    bool onTouchBegan(engine::Touch*) override {
        m_pLog->push_back(m_sName);
        return true;
    }

private:
    std::string m_sName;
    std::vector<std::string>* m_pLog = nullptr;
};

// Notes what a box reports; its destructor forgets the boxes, as every owner's does.
class RecordingDelegate : public PopupDelegate {
public:
    ~RecordingDelegate() override { PopupLayer::cleanDelegate(this); }
    void popupLayerClickedButtonAtIndex(PopupLayer*, int index) override { clicked.push_back(index); }
    void popupLayerDismissed(PopupLayer*) override { ++dismissed; }
    std::vector<int> clicked;
    int dismissed = 0;
};

class UiFixture : public ::testing::Test {
protected:
    // With a GL surface of that many pixels (design 640 x 960 stretched over it); skipped
    // when no EGL display can be made.
    void useGL(int width, int height) { m_glSize = {width, height}; }

    void SetUp() override {
        director()->reset();
        if (m_glSize.first > 0) {
            m_pContext = engine::HeadlessGLContext::create(m_glSize.first, m_glSize.second);
            if (!m_pContext) GTEST_SKIP() << "no EGL display can be created on this machine";
            engine::SceneRenderer::getInstance()->install(m_pContext.get());
        }
        engine::GLView* view = engine::GLView::create("overlays");
        view->setFrameSize(m_glSize.first > 0 ? m_glSize.first : kWinW, m_glSize.first > 0 ? m_glSize.second : kWinH);
        view->setDesignResolutionSize(kWinW, kWinH, engine::ResolutionPolicy::ExactFit);
        director()->setOpenGLView(view);
        const std::string res = std::string(MARIVEL_RES_DIR) + "/res/";
        engine::FileUtils::getInstance()->setSearchPaths(
            {res + "textures", res + "fonts", res + "localizations"});
        engine::SceneRenderer::installPathResolvers();
        engine::FileUtils::getInstance()->setWritablePath(m_store.path());
        engine::UserDefault::setStoreFolder(m_store.path());
        m_pScene = engine::Scene::create();
        director()->runWithScene(m_pScene);
        frames(1);
    }
    void TearDown() override {
        director()->reset();
        Sharer::purge();
        engine::PoolManager::drain();
        engine::UserDefault::destroyInstance();
        if (m_pContext) engine::SceneRenderer::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::FontLibrary::destroyInstance();
        engine::FileUtils::destroyInstance();
        // Each GL test makes its own context: the buffers and programs made in this one must
        // not outlive it into the next test's.
        if (m_pContext) {
            engine::Renderer::destroyInstance();
            engine::ShaderCache::destroyInstance();
        }
        m_pContext.reset();
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->stepFrame(kDt);
    }
    static void seconds(float s) { frames(static_cast<int>(s * 60.f + 0.5f)); }
    // Touches in design points (origin bottom-left).
    void down(float x, float y) { view()->handleTouchesBegin({1}, {fx(x)}, {fy(y)}); }
    void move(float x, float y) { view()->handleTouchesMove({1}, {fx(x)}, {fy(y)}); }
    void up(float x, float y) { view()->handleTouchesEnd({1}, {fx(x)}, {fy(y)}); }
    void tap(float x, float y) {
        down(x, y);
        up(x, y);
    }
    static engine::GLView* view() { return director()->getOpenGLView(); }

    // A box shown and through its entrance.
    PopupLayer* openBox(PopupDelegate* delegate, const char* first, const char* second, int tag = 7) {
        PopupLayer* box = PopupLayer::create(nullptr, nullptr, delegate, first, second);
        box->show(tag);
        seconds(0.3f);
        return box;
    }
    // Compares pointers only: the node may be gone already.
    bool inScene(const engine::Node* node) const {
        const auto& children = m_pScene->getChildren();
        return std::find(children.begin(), children.end(), node) != children.end();
    }

    TempFolder m_store;
    engine::Scene* m_pScene = nullptr;
    std::unique_ptr<engine::HeadlessGLContext> m_pContext;
    std::pair<int, int> m_glSize{0, 0};

private:
    float fx(float x) const { return x * view()->getFrameSize().width / kWinW; }
    float fy(float y) const { return (kWinH - y) * view()->getFrameSize().height / kWinH; }
};

}  // namespace uitest
