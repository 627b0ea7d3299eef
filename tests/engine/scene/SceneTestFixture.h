// A clean director with the game's view (720 x 1280 frame, 640-wide design, no border) per test.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

namespace scenetest {

constexpr float kDt = 1.f / 60.f;

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        engine::GLView* view = engine::GLView::create("test");
        view->setFrameSize(720.f, 1280.f);
        view->setDesignResolutionSize(640.f, 640.f / 720.f * 1280.f, engine::ResolutionPolicy::NoBorder);
        director()->setOpenGLView(view);
    }
    void TearDown() override { director()->reset(); }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->stepFrame(kDt);
    }
    // A scene that is already running (one frame has passed).
    static engine::Scene* runningScene() {
        engine::Scene* s = engine::Scene::create();
        director()->runWithScene(s);
        frames(1);
        return s;
    }
};

}  // namespace scenetest
