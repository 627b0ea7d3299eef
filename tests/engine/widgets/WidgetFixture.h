// A clean director on a 640 x 960 view (one frame pixel per design point) and touch helpers.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/LabelFactory.h"
#include "engine/widgets/SimpleLabel.h"

namespace widgettest {

// One fixed step for all tests makes times countable in frames: 12 frames are 0.2 seconds.
constexpr float kDt = 1.f / 60.f;
constexpr float kWinH = 960.f;

class WidgetFixture : public ::testing::Test {
protected:
    // The label factory goes in before any widget can be made, and the view is set before the
    // scene runs. The closing frame lets the scene start, so tests add their nodes to a running
    // one.
    void SetUp() override {
        // Layout arithmetic is pinned against the stand-in label's fixed metrics, not a font's.
        engine::LabelFactory::setFactory([](const std::string& text, const std::string& font, float size) {
            return static_cast<engine::Node*>(engine::SimpleLabel::create(text, font, size));
        });
        director()->reset();
        engine::GLView* view = engine::GLView::create("widgets");
        // Frame and design size are equal, so the scale is 1 and touch positions need no
        // conversion except the flip of y.
        view->setFrameSize(640.f, kWinH);
        view->setDesignResolutionSize(640.f, kWinH, engine::ResolutionPolicy::ExactFit);
        director()->setOpenGLView(view);
        m_pScene = engine::Scene::create();
        director()->runWithScene(m_pScene);
        frames(1);
    }
    void TearDown() override {
        director()->reset();
        // The factory is static and outlives the fixture, so it is taken out here to keep it from
        // reaching tests that do not use this one.
        engine::LabelFactory::setFactory(nullptr);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->stepFrame(kDt);
    }
    // Touches in design points (origin bottom-left).
    static void down(float x, float y, int id = 1) { view()->handleTouchesBegin({id}, {x}, {kWinH - y}); }
    // The view takes y from the top edge, hence the flip: design y 200 is passed as 760. The id
    // tells fingers apart, so a pinch needs two different ones.
    static void move(float x, float y, int id = 1) { view()->handleTouchesMove({id}, {x}, {kWinH - y}); }
    static void up(float x, float y, int id = 1) { view()->handleTouchesEnd({id}, {x}, {kWinH - y}); }
    static void cancel(float x, float y, int id = 1) { view()->handleTouchesCancel({id}, {x}, {kWinH - y}); }
    // No frame runs between the two touches, so a tap takes no engine time.
    static void tap(float x, float y) {
        down(x, y);
        up(x, y);
    }
    static engine::GLView* view() { return director()->getOpenGLView(); }

    // Set in SetUp() and held without a retain; it should not be used once TearDown() has reset
    // the director.
    engine::Scene* m_pScene = nullptr;
};

}  // namespace widgettest
