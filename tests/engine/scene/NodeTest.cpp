// Nodes: child order, transforms, colour cascade, life in the scene, removal from callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SceneTestFixture.h"
#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

using namespace engine;
using scenetest::SceneFixture;

namespace {

// Counts its steps; runs for its duration.
class CountAction : public ActionInterval {
public:
    // The action does not own the counter; it must outlive the action. Several actions may share
    // one, and their steps then add up.
    static CountAction* create(float duration, int* steps) {
        auto* a = new CountAction();
        a->initWithDuration(duration);
        a->m_pSteps = steps;
        a->autorelease();
        return a;
    }
    // A clone writes to the same counter as its original.
    Action* clone() const override { return create(m_fDuration, m_pSteps); }
    // Ignores how far the action has got: what matters is that a step took place.
    void update(float) override { ++*m_pSteps; }

private:
    int* m_pSteps = nullptr;
};

// Runs a function on its target once.
class RunOnce : public ActionInstant {
public:
    static RunOnce* create(std::function<void(Node*)> fn) {
        auto* a = new RunOnce();
        a->m_fn = std::move(fn);
        a->autorelease();
        return a;
    }
    Action* clone() const override { return create(m_fn); }
    // The function may remove the target, and with it this action, while update is still on the
    // stack. Both have to stay alive until the call returns.
    void update(float) override { m_fn(getTarget()); }

private:
    std::function<void(Node*)> m_fn;
};

// A node that reports what is done to it: its tag when drawn, its ticks, its colour updates and
// its death. The hooks run in the middle of those calls, so a test can remove nodes at the awkward
// moment. Pointers and hooks left unset are skipped.
class Probe : public Node {
public:
    static Probe* create(int tag = kNodeTagInvalid) {
        auto* n = new Probe();
        n->init();
        n->setTag(tag);
        n->autorelease();
        return n;
    }
    ~Probe() override {
        if (pDeaths) ++*pDeaths;
    }
    // The tag is written before the hook runs, so a node that removes itself while drawing is
    // still in the trace.
    void draw() override {
        if (pTrace) pTrace->push_back(getTag());
        if (onDraw) onDraw(this);
    }
    void tick(float) {
        ++nTicks;
        if (onTick) onTick(this);
        nTicks += 0;   // touches this node after the callback: must still be alive
    }
    // Reads the displayed opacity from inside the update, which proves that the new value is in
    // place before the hook is called.
    void updateColor() override {
        ++nColorUpdates;
        cSeenOpacity = getDisplayedOpacity();
    }

    std::vector<int>* pTrace = nullptr;
    int* pDeaths = nullptr;
    int nTicks = 0;
    int nColorUpdates = 0;
    uint8_t cSeenOpacity = 0;
    std::function<void(Probe*)> onDraw, onTick;
};

// Turns a child list into tags, so an order can be compared with a plain list of numbers.
std::vector<int> tagsOf(const std::vector<Node*>& nodes) {
    std::vector<int> tags;
    for (Node* n : nodes) tags.push_back(n->getTag());
    return tags;
}

// Sines and cosines in float leave small errors, for instance at 90 degrees, so exact comparison
// would fail.
void expectNear(const Point& got, const Point& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

struct Death {
    int count = 0;
};

}  // namespace

using NodeTest = SceneFixture;

TEST_F(NodeTest, ChildrenSortByZThenArrivalAndReorderGoesLastAmongItsZ) {
    struct Case {
        const char* name;
        // Applied in the order given, which matters when two nodes go to the same z: 5 and then 2
        // end up as 5, 2.
        std::vector<std::pair<int, int>> reorders;   // tag, new z
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"as added", {}, {2, 5, 1, 3, 4}},
        {"same z moves behind its equals", {{1, 0}}, {2, 5, 3, 1, 4}},
        {"to a lower z", {{4, -1}}, {2, 5, 4, 1, 3}},
        {"twice", {{5, -1}, {2, -1}}, {5, 2, 1, 3, 4}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Node* parent = Node::create();
        // Sorted by z and then by arrival this gives 2 and 5 at -1, 1 and 3 at 0, and 4 at 1.
        const std::pair<int, int> adds[] = {{1, 0}, {2, -1}, {3, 0}, {4, 1}, {5, -1}};
        for (auto [tag, z] : adds) parent->addChild(Probe::create(), z, tag);
        // Setting a z counts as a new arrival even if the value stays the same: node 1 goes from 0
        // to 0 and still moves behind node 3.
        for (auto [tag, z] : k.reorders) parent->getChildByTag(tag)->setZOrder(z);
        parent->sortAllChildren();
        EXPECT_EQ(tagsOf(parent->getChildren()), k.expected);
    }
}

TEST_F(NodeTest, VisitDrawsNegativeZThenItselfThenTheRestAndSkipsInvisible) {
    std::vector<int> trace;
    Probe* parent = Probe::create(100);
    parent->pTrace = &trace;
    // By z the children are 4 (-3), 2 (-1), 3 (0) and 1 (2), with the parent drawing itself
    // between the negative ones and the rest.
    const std::pair<int, int> adds[] = {{1, 2}, {2, -1}, {3, 0}, {4, -3}};
    for (auto [tag, z] : adds) {
        Probe* p = Probe::create(tag);
        p->pTrace = &trace;
        parent->addChild(p, z);
    }
    Probe* hidden = static_cast<Probe*>(parent->getChildByTag(3));
    Probe* under = Probe::create(30);
    under->pTrace = &trace;
    // Visible in its own right but under a hidden node, so it is not drawn. This is the difference
    // that isVisibleInTree reports.
    hidden->addChild(under);
    hidden->setVisible(false);
    // The children were added out of order and nobody sorted them, so the visit has to do it.
    parent->visit();
    EXPECT_EQ(trace, (std::vector<int>{4, 2, 100, 1}));
    EXPECT_FALSE(under->isVisibleInTree());
    EXPECT_TRUE(parent->getChildByTag(1)->isVisibleInTree());
}

// A child that covers the surface hides what is drawn before it; hidden, it hides nothing.
TEST_F(NodeTest, AChildCoveringTheSurfaceHidesWhatIsDrawnBeforeItWhileItIsSetAndVisible) {
    struct Case {
        const char* name;
        // The value -1 stands for two covering children, 2 and 1.
        int coverTag;            // 0: none covers
        bool coverVisible;
        std::vector<int> drawn;
    };
    // Children by z: 4 (-3), 2 (-1), then the parent (100), 3 (0), 1 (2).
    const Case cases[] = {
        {"none", 0, true, {4, 2, 100, 3, 1}},
        {"a negative z one: the parent still draws", 2, true, {2, 100, 3, 1}},
        {"one after the parent hides it too", 3, true, {3, 1}},
        {"the last covering child wins", -1, true, {1}},
        {"a hidden cover hides nothing", 3, false, {4, 2, 100, 1}},
    };
    for (const Case& c : cases) {
        std::vector<int> trace;
        Probe* parent = Probe::create(100);
        parent->pTrace = &trace;
        for (auto [tag, z] : std::vector<std::pair<int, int>>{{1, 2}, {2, -1}, {3, 0}, {4, -3}}) {
            Probe* p = Probe::create(tag);
            p->pTrace = &trace;
            parent->addChild(p, z);
        }
        if (c.coverTag == -1) {
            // Both cover, and the one drawn later decides: node 1 has the highest z, so all the
            // others, the cover 2 included, are skipped.
            parent->getChildByTag(2)->setCoversSurface(true);
            parent->getChildByTag(1)->setCoversSurface(true);
        } else if (c.coverTag > 0) {
            parent->getChildByTag(c.coverTag)->setCoversSurface(true);
            // Hidden, node 3 is left out as a cover and as a drawing: the others draw as if it
            // were not there.
            parent->getChildByTag(c.coverTag)->setVisible(c.coverVisible);
        }
        parent->visit();
        // A cover hides only what comes before it. Node 2 at z -1 drops node 4 but not the parent,
        // which draws after it; node 3 at z 0 drops 4, 2 and the parent.
        EXPECT_EQ(trace, c.drawn) << c.name;
    }
}

TEST_F(NodeTest, AddingAChildThatHasAParentIsRefusedWithOneLogLine) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    ScopedLogCapture capture;
    // A z and a tag come with the call to show that a refused add leaves the child as it was: the
    // z is still 0 afterwards.
    b->addChild(child, 3, 9);
    // The first count takes in all lines and the second those with the text, so together they rule
    // out any further message.
    EXPECT_EQ(capture.count(), 1u);
    EXPECT_EQ(capture.count("already has a parent"), 1u);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(child->getZOrder(), 0);
}

TEST_F(NodeTest, KnownPointsThroughPositionAnchorRotationScaleAndSkew) {
    struct Case {
        const char* name;
        // Receives both nodes, already parent and child, and sets up only what its row is about.
        std::function<void(Node* parent, Node* child)> setUp;
        Point local;
        Point world;
    };
    const Case cases[] = {
        {"anchored, rotated 90 clockwise, scaled 2: bottom-left",
         [](Node*, Node* c) {
             // The anchor is at (10, 5) of the content, so the local origin lies at (-10, -5) from
             // it. Scaled by 2 that is (-20, -10), turned 90 clockwise, where (x, y) becomes (y,
             // -x), it is (-10, 20), and with the position added (90, 70).
             c->setContentSize(Size(20, 10));
             c->setAnchorPoint(Point(0.5f, 0.5f));
             c->setPosition(100, 50);
             c->setRotation(90);
             c->setScale(2);
         },
         Point(0, 0), Point(90, 70)},
        {"anchored, rotated 90 clockwise, scaled 2: top-right",
         [](Node*, Node* c) {
             // The opposite corner lies at (10, 5) from the anchor: (20, 10) after scaling, (10,
             // -20) after turning, (110, 30) in the end. Two corners together pin down the
             // direction of the turn.
             c->setContentSize(Size(20, 10));
             c->setAnchorPoint(Point(0.5f, 0.5f));
             c->setPosition(100, 50);
             c->setRotation(90);
             c->setScale(2);
         },
         Point(20, 10), Point(110, 30)},
        {"skew x 45 shears x by y",
         [](Node*, Node* c) {
             // The shear adds y x tan 45 to x, so a point 10 up moves 10 to the right and keeps
             // its height.
             c->setContentSize(Size(10, 10));
             c->setSkewX(45);
         },
         Point(0, 10), Point(10, 10)},
        {"anchor ignored: the position places the bottom-left corner",
         [](Node*, Node* c) {
             // With the anchor in force the corner would be at (100 - 10, 50 - 5) = (90, 45).
             c->setContentSize(Size(20, 10));
             c->setAnchorPoint(Point(0.5f, 0.5f));
             c->ignoreAnchorPointForPosition(true);
             c->setPosition(100, 50);
         },
         Point(0, 0), Point(100, 50)},
        {"through a rotated, scaled parent",
         [](Node* p, Node* c) {
             // The child's position passes through the parent's scale and turn: (10, 0) becomes
             // (20, 0), then (0, -20), and from (200, 300) that leads to (200, 280).
             p->setContentSize(Size(100, 100));
             p->setPosition(200, 300);
             p->setRotation(90);
             p->setScale(2);
             c->setPosition(10, 0);
         },
         Point(0, 0), Point(200, 280)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Node* parent = Node::create();
        Node* child = Node::create();
        parent->addChild(child);
        k.setUp(parent, child);
        expectNear(child->convertToWorldSpace(k.local), k.world, "to world");
        // The way back uses the inverse transform, so each row tests both directions.
        expectNear(child->convertToNodeSpace(k.world), k.local, "back");
    }
}

TEST_F(NodeTest, ConversionsRoundTripThroughRotatedScaledAnchoredParents) {
    Node* root = Node::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    root->addChild(parent);
    parent->addChild(child);
    // Each level gets its own mix of values, with uneven scale and skew below rotations, so
    // transforms multiplied in the wrong order would not cancel out.
    root->setPosition(-30, 12);
    root->setRotation(-15);
    parent->setContentSize(Size(100, 80));
    parent->setAnchorPoint(Point(0.25f, 0.75f));
    parent->setPosition(200, 300);
    parent->setRotation(30);
    parent->setScale(1.5f, 0.5f);
    child->setContentSize(Size(40, 40));
    child->setAnchorPoint(Point(0.5f, 0.5f));
    child->setPosition(10, 20);
    child->setRotation(-45);
    child->setSkewY(10);
    child->setScale(1.2f);

    for (Point p : {Point(0, 0), Point(123, -45), Point(640, 1136)}) {
        expectNear(child->convertToWorldSpace(child->convertToNodeSpace(p)), p, "node space round trip");
        // The AR forms measure from the anchor point instead of the bottom-left corner.
        expectNear(child->convertToWorldSpaceAR(child->convertToNodeSpaceAR(p)), p, "AR round trip");
        Touch touch;
        touch.setTouchInfo(1, p, Point());
        expectNear(child->convertTouchToNodeSpace(&touch), child->convertToNodeSpace(p), "touch");
        // The child is 40 x 40 with its anchor in the middle, so the two results differ by (20,
        // 20).
        expectNear(child->convertTouchToNodeSpaceAR(&touch), child->convertToNodeSpace(p) - Point(20, 20),
                   "touch AR");
    }
    // The anchor sits at the position in the parent.
    Point anchorInWorld = parent->convertToWorldSpace(child->getPosition());
    // This holds whatever the rotation, scale and skew, because they all turn about the anchor;
    // the position alone decides where it lands.
    expectNear(child->convertToWorldSpaceAR(Point::ZERO), anchorInWorld, "anchor at position");
    expectNear(child->convertToNodeSpaceAR(anchorInWorld), Point::ZERO, "anchor back");

    // The visit computes the same world transform.
    root->visit();
    AffineTransform w = child->getWorldTransform(), e = child->nodeToWorldTransform();
    // All six entries are compared, so an error in the translation shows as well as one in the
    // turn or scale.
    for (float got : {w.a - e.a, w.b - e.b, w.c - e.c, w.d - e.d, w.tx - e.tx, w.ty - e.ty})
        EXPECT_NEAR(got, 0.f, 1e-3f);
}

TEST_F(NodeTest, BoundingBoxOfARotatedNodeIsItsTurnedContent) {
    Node* n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setAnchorPoint(Point(0.5f, 0.5f));
    n->setPosition(200, 200);
    n->setRotation(90);
    // Turned by 90 degrees about its centre, the 100 x 50 content becomes 50 wide and 100 high, so
    // the box starts at (200 - 25, 200 - 50) = (175, 150).
    Rect box = n->boundingBox();
    EXPECT_NEAR(box.origin.x, 175, 1e-3f);
    EXPECT_NEAR(box.origin.y, 150, 1e-3f);
    EXPECT_NEAR(box.size.width, 50, 1e-3f);
    EXPECT_NEAR(box.size.height, 100, 1e-3f);
}

TEST_F(NodeTest, OpacityAndColourCascadeToChildrenThatAskForIt) {
    Node* parent = Node::create();
    Probe* child = Probe::create();
    Probe* grandchild = Probe::create();
    Probe* loner = Probe::create();
    // Set before there are children, so the values have to reach them through addChild and not
    // through the setter.
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 128, 0));
    child->setOpacity(200);
    // Colour is multiplied channel by channel: 100 x 255 / 255 = 100, 255 x 128 / 255 = 128, 255 x
    // 0 / 255 = 0.
    child->setColor(Color3B(100, 255, 255));
    child->setCascadeOpacityEnabled(true);
    child->setCascadeColorEnabled(true);
    // Asks for opacity only. Its own opacity is full, so it shows the 100 its parent displays, and
    // its colour stays white.
    grandchild->setCascadeOpacityEnabled(true);
    // Does not ask for the cascade, so the parent's 128 leaves its 200 alone.
    loner->setOpacity(200);
    parent->addChild(child);
    child->addChild(grandchild);
    parent->addChild(loner);

    EXPECT_EQ(child->getDisplayedOpacity(), 100);   // 200 x 128 / 255
    EXPECT_EQ(child->getDisplayedColor(), Color3B(100, 128, 0));
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 100);
    EXPECT_EQ(grandchild->getDisplayedColor(), Color3B::WHITE);   // colour does not cascade there
    EXPECT_EQ(loner->getDisplayedOpacity(), 200);

    parent->setOpacity(255);
    // Worked out again from the child's own 200, not from the 100 displayed before; otherwise
    // repeated fades would lose brightness for good.
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 200);
    EXPECT_EQ(grandchild->cSeenOpacity, 200);   // the hook saw the new value
    EXPECT_EQ(child->getOpacity(), 200);

    parent->setOpacity(0);
    // Leaving the cascade takes effect at once: the child falls back to its own 200, and the
    // grandchild, which follows the child, comes back with it from 0.
    child->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 200);
}

TEST_F(NodeTest, RemovalWithCleanupStopsTheSubtreeWithoutItTheSubtreeWaits) {
    for (bool cleanup : {true, false}) {
        SCOPED_TRACE(cleanup ? "cleanup" : "no cleanup");
        Scene* scene = runningScene();
        int steps = 0;
        // The test holds both nodes, since the removal gives up the scene's reference and their
        // state is read afterwards.
        RefPtr<Probe> child(Probe::create()), grandchild(Probe::create());
        scene->addChild(child.get());
        child->addChild(grandchild.get());
        // Both probes feed one step counter, so a frame in which both actions run adds two.
        for (Probe* p : {child.get(), grandchild.get()}) {
            p->runAction(CountAction::create(10.f, &steps));
            p->schedule(schedule_selector(Probe::tick));
        }
        frames(2);
        ASSERT_EQ(grandchild->nTicks, 2);
        // Taken as found, so the checks below do not depend on how many steps the first two frames
        // made.
        int stepsBefore = steps;

        scene->removeChild(child.get(), cleanup);
        EXPECT_FALSE(child->isRunning());
        EXPECT_FALSE(grandchild->isRunning());
        frames(3);
        // Both ways nothing runs outside the scene. The difference shows only in what is still
        // there, which is checked next.
        EXPECT_EQ(steps, stepsBefore);
        EXPECT_EQ(grandchild->nTicks, 2);
        // Without cleanup the action and the schedule are kept but paused; with it they are gone,
        // in the grandchild as well as in the child that was removed.
        EXPECT_EQ(grandchild->getNumberOfRunningActions(), cleanup ? 0u : 1u);
        EXPECT_EQ(grandchild->isScheduled(schedule_selector(Probe::tick)), !cleanup);

        scene->addChild(child.get());   // entering again resumes what was kept
        frames(1);
        EXPECT_EQ(grandchild->nTicks, cleanup ? 2 : 3);
        // One resumed frame adds one step for each of the two probes; after a cleanup there is
        // nothing to resume and both counts stay.
        EXPECT_EQ(steps, cleanup ? stepsBefore : stepsBefore + 2);
        // Gives the second pass a fresh scene and leaves it nothing from the first.
        director()->reset();
    }
}

TEST_F(NodeTest, DestructionReleasesChildrenAndUserObjectAndForgetsSchedules) {
    int deaths = 0;
    // Held by the test so that it outlives its parent, unlike the user object, which nobody but
    // the parent keeps.
    RefPtr<Probe> child(Probe::create());
    Probe* userObject = Probe::create();
    userObject->pDeaths = &deaths;
    {
        RefPtr<Node> parent(Node::create());
        parent->addChild(child.get());
        parent->setUserObject(userObject);
        parent->schedule([](float) {}, 0.f, "k");   // paused: not running
        // Drained inside the block, so the pool no longer holds the parent and the end of the
        // block really destroys it.
        PoolManager::drain();
    }
    // The surviving child must forget its parent, or it would keep a pointer to freed memory.
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(deaths, 1);
    frames(2);   // nothing left behind in the scheduler
}

TEST_F(NodeTest, NodeRemovingItselfInItsScheduledCallbackSurvivesTheCallback) {
    Scene* scene = runningScene();
    int deaths = 0;
    Probe* n = Probe::create();
    n->pDeaths = &deaths;
    // Removes the node, and with it the scene's reference, while tick is still running on it.
    n->onTick = [](Probe* self) { self->removeFromParent(); };
    scene->addChild(n);
    n->schedule(schedule_selector(Probe::tick));
    frames(1);   // drains the pool: the scene holds the only reference
    // Still counted in the same frame: the node is kept for the length of the callback and no
    // longer.
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Further frames would call into the freed node if its schedule were still listed.
    frames(2);
}

TEST_F(NodeTest, NodeRemovingItselfInItsOwnActionSurvivesTheStep) {
    Scene* scene = runningScene();
    int deaths = 0;
    Probe* n = Probe::create();
    n->pDeaths = &deaths;
    scene->addChild(n);
    // The removal comes from inside the target's own action, so the step has to survive losing
    // both the node and the action it is working on.
    n->runAction(RunOnce::create([](Node* target) { target->removeFromParent(); }));
    frames(2);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, ChildClearingItsParentDuringTheVisitStopsTheRestOfTheWalk) {
    std::vector<int> trace;
    int deaths = 0;
    Probe* parent = Probe::create(100);
    parent->pTrace = &trace;
    // By z the walk would be 1, 2, the parent, 3, 4, so the clearing by node 2 comes in the middle
    // of it.
    for (auto [tag, z] : {std::pair{1, -2}, std::pair{2, -1}, std::pair{3, 0}, std::pair{4, 1}}) {
        Probe* p = Probe::create(tag);
        p->pTrace = &trace;
        p->pDeaths = &deaths;
        parent->addChild(p, z);
    }
    // Retained before the drain, which would otherwise free the parent along with the pool's
    // reference.
    parent->retain();
    PoolManager::drain();   // the parent holds the only references to its children
    // Clears the list the visit is walking through and drops the last lasting reference to the
    // node that is being drawn.
    static_cast<Probe*>(parent->getChildByTag(2))->onDraw = [](Probe* self) { self->getParent()->removeAllChildren(); };
    parent->visit();
    // Node 1 was drawn before the clearing. The parent still draws itself, but 3 and 4 are no
    // longer its children and are skipped.
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 100}));
    // All four are gone after the visit, including node 2, which had to live until its own draw
    // returned.
    EXPECT_EQ(deaths, 4);
    // Balances the retain above and lets the parent go.
    parent->release();
}

TEST_F(NodeTest, AskingTheScaleOfAnUnevenlyScaledNodeLogsOnce) {
    Node* n = Node::create();
    n->setScale(2.f, 3.f);
    ScopedLogCapture capture;
    // With 2 across and 3 up there is no single scale to give: the answer is the x scale, with a
    // log line to say so.
    EXPECT_FLOAT_EQ(n->getScale(), 2.f);
    EXPECT_FLOAT_EQ(n->getScale(), 2.f);
    // Two questions, one line: code that asks on every frame does not flood the log.
    EXPECT_EQ(capture.count(), 1u);
}
