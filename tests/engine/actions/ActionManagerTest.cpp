// The action manager: tags and counts, re-running, refusing duplicates, pausing, and removal
// of actions or of the target from inside an action's own step.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "ActionTestFixture.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"

using namespace engine;
using actions_test::ActionFixture;

namespace {

// A node that says when it is freed.
class WatchedNode : public Node {
public:
    static WatchedNode* create(bool* freed) {
        auto* n = new WatchedNode;
        n->m_pFreed = freed;
        n->init();
        n->autorelease();
        return n;
    }
    ~WatchedNode() override { *m_pFreed = true; }

private:
    bool* m_pFreed = nullptr;
};

}  // namespace

using ActionManagerTest = ActionFixture;

TEST_F(ActionManagerTest, TagsFindAndRemoveActionsAndTheCountFollows) {
    Node* n = addNode();
    Action* slow = MoveBy::create(1.f, Point(10.f, 0.f));
    slow->setTag(7);
    Action* fast = ScaleTo::create(0.05f, 2.f);
    fast->setTag(8);
    n->runAction(slow);
    n->runAction(fast);
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(n->getActionByTag(7), slow);
    EXPECT_EQ(n->getActionByTag(9), nullptr);

    step(5);  // the scale ends
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(n->getActionByTag(8), nullptr);

    n->stopActionByTag(7);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    float x = n->getPositionX();
    step(5);
    EXPECT_EQ(n->getPositionX(), x);

    ScopedLogCapture logs;
    EXPECT_EQ(n->getActionByTag(kActionTagInvalid), nullptr);
    EXPECT_EQ(logs.count(), 1u);
}

// A call at the end of a sequence still sees the sequence among the running actions.
TEST_F(ActionManagerTest, SequenceIsStillCountedDuringItsLastCall) {
    Node* n = addNode();
    unsigned int seen = 99;
    n->runAction(Sequence::create(DelayTime::create(0.05f),
                                  CallFuncN::create([&seen](Node* t) { seen = t->getNumberOfRunningActions(); })));
    step(3);
    EXPECT_EQ(seen, 99u);
    step(2);
    EXPECT_EQ(seen, 1u);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ZeroAndEndlessDurationsNeverPutNanIntoTheTarget) {
    Node* n = addNode();
    bool called = false;
    n->runAction(MoveBy::create(0.f, Point(5.f, 6.f)));
    n->runAction(ScaleTo::create(0.f, 3.f));
    n->runAction(Sequence::create(DelayTime::create(FLT_MAX), CallFunc::create([&called] { called = true; })));
    n->runAction(Spawn::create(DelayTime::create(FLT_MAX), RotateBy::create(FLT_MAX, 90.f)));
    // Two endless members would add up to infinity.
    n->runAction(Sequence::create(Repeat::create(DelayTime::create(FLT_MAX), 2), DelayTime::create(FLT_MAX),
                                  CallFunc::create([&called] { called = true; })));
    step(1);
    EXPECT_EQ(n->getPosition(), Point(5.f, 6.f));  // zero duration: done in the first step
    EXPECT_EQ(n->getScaleX(), 3.f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 3u);
    step(1, 1e30f);  // a huge step
    step(10);
    EXPECT_FALSE(called);
    EXPECT_TRUE(std::isfinite(n->getRotation()));
    EXPECT_EQ(n->getPosition(), Point(5.f, 6.f));
    EXPECT_EQ(n->getNumberOfRunningActions(), 3u);
}

TEST_F(ActionManagerTest, ARetainedActionRunsAgainFromItsStartAndIsNotAddedTwice) {
    Node* n = addNode();
    RefPtr<Action> move(MoveBy::create(0.1f, Point(10.f, 0.f)));
    n->runAction(move.get());
    {
        ScopedLogCapture logs;
        n->runAction(move.get());  // already running: refused
        EXPECT_EQ(logs.count(), 1u);
    }
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    step(8);
    EXPECT_FLOAT_EQ(n->getPositionX(), 10.f);

    n->runAction(move.get());
    step(3);
    EXPECT_NEAR(n->getPositionX(), 10.f + 10.f * (2.f / 60.f) / 0.1f, 1e-3f);  // restarted, not at its end
    step(8);
    EXPECT_FLOAT_EQ(n->getPositionX(), 20.f);
}

TEST_F(ActionManagerTest, ANodeOutsideTheSceneKeepsItsActionsPausedUntilItEnters) {
    RefPtr<Node> n(Node::create());
    n->runAction(MoveBy::create(0.1f, Point(10.f, 0.f)));
    step(10);
    EXPECT_EQ(n->getPositionX(), 0.f);

    m_pScene->addChild(n.get());
    step(1);  // the first step only starts the clock
    step(3);
    EXPECT_NEAR(n->getPositionX(), 5.f, 1e-3f);
    n->pauseSchedulerAndActions();
    step(10);
    EXPECT_NEAR(n->getPositionX(), 5.f, 1e-3f);
    n->resumeSchedulerAndActions();
    step(3);
    EXPECT_FLOAT_EQ(n->getPositionX(), 10.f);
}

// The node is only held by its parent and its actions: removing it from inside a call frees it
// once the step is over, and the rest of its actions are stopped without touching freed memory.
TEST_F(ActionManagerTest, ATargetRemovedFromInsideItsOwnCallIsFreedSafely) {
    bool freed = false;
    WatchedNode* n = WatchedNode::create(&freed);
    m_pScene->addChild(n);
    int after = 0;
    n->runAction(MoveBy::create(1.f, Point(10.f, 0.f)));
    n->runAction(Sequence::create(DelayTime::create(0.05f),
                                  CallFuncN::create([](Node* t) { t->removeFromParentAndCleanup(true); }),
                                  CallFunc::create([&after] { ++after; }), MoveBy::create(1.f, Point(0.f, 5.f))));
    n->runAction(RotateBy::create(1.f, 90.f));
    step(5);
    EXPECT_TRUE(freed);
    EXPECT_LE(after, 1);
    step(5);
    EXPECT_LE(after, 1);
}

TEST_F(ActionManagerTest, ActionsRemovedFromInsideAStepStopAtOnce) {
    Node* n = addNode();
    int calls = 0;
    auto* other = MoveBy::create(1.f, Point(100.f, 0.f));
    // Removes itself and a sibling in its own step; then a removal of everything.
    n->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.02f), CallFuncN::create([&calls, other](Node* t) {
            ++calls;
            t->stopAction(other);
            t->stopAllActions();
        }))));
    n->runAction(other);
    step(4);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    float x = n->getPositionX();
    step(4);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->getPositionX(), x);

    RefPtr<Node> keep(n);  // once out of the scene and done, nothing else holds it
    n->runAction(Sequence::create(DelayTime::create(0.02f), RemoveSelf::create(false)));
    step(4);
    EXPECT_EQ(n->getParent(), nullptr);
}
