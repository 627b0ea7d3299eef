// A running scene on a clean director, stepped frame by frame as the game is.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace actions_test {

constexpr float kFrame = 1.f / 60.f;

class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        m_pScene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(m_pScene);
        step();
        ASSERT_TRUE(m_pScene->isRunning());
    }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    static void step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->stepFrame(dt);
    }

    // A node in the running scene, at the origin.
    engine::Node* addNode() {
        engine::Node* n = engine::Node::create();
        m_pScene->addChild(n);
        return n;
    }

    engine::Scene* m_pScene = nullptr;
};

}  // namespace actions_test
