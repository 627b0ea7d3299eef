// ActionTween hands named values to its target's delegate; from and to can change between runs.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ActionTestFixture.h"
#include "engine/actions/ActionTween.h"
#include "engine/actions/ActionTweenDelegate.h"
#include "engine/base/Log.h"

using namespace engine;
using actions_test::ActionFixture;

namespace {

// Records each value a tween delivers, so whole runs can be compared in order. The node is both
// target and delegate, and it stores the key before the value, the reverse of the call's order.
class TweenedNode : public Node, public ActionTweenDelegate {
public:
    static TweenedNode* create() {
        auto* n = new TweenedNode;
        n->init();
        n->autorelease();
        return n;
    }
    void updateTweenAction(float value, const std::string& key) override { m_values.emplace_back(key, value); }

    std::vector<std::pair<std::string, float>> m_values;
};

}  // namespace

using ActionTweenTest = ActionFixture;

TEST_F(ActionTweenTest, DelegateGetsEveryValueUpToTheEndAndFromAndToCanChangeBeforeARun) {
    // A quarter is exact in binary, so the values can be compared for equality.
    constexpr float kDt = 0.25f;
    TweenedNode* n = TweenedNode::create();
    m_pScene->addChild(n);
    // The reference keeps the tween alive after its run ends, so it can be changed and run again.
    RefPtr<ActionTween> tween(ActionTween::create(1.f, "width", 10.f, 30.f));
    n->runAction(tween.get());
    // The first step delivers the start value with no time elapsed; four quarters then reach 30.
    step(5, kDt);
    using Values = std::vector<std::pair<std::string, float>>;
    EXPECT_EQ(n->m_values, (Values{{"width", 10.f}, {"width", 15.f}, {"width", 20.f}, {"width", 25.f}, {"width", 30.f}}));

    n->m_values.clear();
    tween->setFrom(100.f);
    tween->setTo(0.f);
    n->runAction(tween.get());
    step(3, kDt);
    EXPECT_EQ(n->m_values, (Values{{"width", 100.f}, {"width", 75.f}, {"width", 50.f}}));

    n->stopAllActions();
    n->m_values.clear();
    // The reverse takes the changed ends and runs from 0 to 100, so its second value is 25.
    n->runAction(tween->reverse());
    step(5, kDt);
    EXPECT_EQ(n->m_values.back(), (std::pair<std::string, float>{"width", 100.f}));
    EXPECT_EQ(n->m_values[1].second, 25.f);
}

TEST_F(ActionTweenTest, TargetWithoutDelegateIsRefusedWithOneLogLine) {
    Node* n = addNode();
    ScopedLogCapture logs;
    n->runAction(ActionTween::create(0.1f, "width", 0.f, 1.f));
    // Ten frames, yet one log line: the refusal is not repeated each frame.
    step(10);
    EXPECT_EQ(logs.count("not a tween delegate"), 1u);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}
