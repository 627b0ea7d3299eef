// The extra easings and actions: curve values, additive axis moves, shakes, delayed calls, layout.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "UiFixture.h"
#include "core/ui/AxisMoveBy.h"
#include "core/ui/ChildLayout.h"
#include "core/ui/DelayedCall.h"
#include "core/ui/EaseCircleIn.h"
#include "core/ui/EaseCircleInOut.h"
#include "core/ui/EaseCircleOut.h"
#include "core/ui/EaseSinExpIn.h"
#include "core/ui/EaseSinExpInOut.h"
#include "core/ui/EaseSinExpOut.h"
#include "core/ui/ExtraEasing.h"
#include "core/ui/MoveToX.h"
#include "core/ui/MoveToY.h"
#include "core/ui/ShakeAction.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"

using namespace engine;
using uitest::UiFixture;

namespace {

struct CurveCase {
    const char* name;
    float (*curve)(float);
    float at0, atHalf, at1;
};

// The sine-exponential curves are the mean of an exponential and a sine part. sinExpIn at 0.5 is
// (0.03125 - 0.001 + 1 - 0.7071) / 2 = 0.1616; at 1 half of the 0.001 is still missing, hence
// 0.9995. sinExpOut must reach 1 exactly, though its midpoint formula would give 0.9995 there.
// sinExpInOut starts at 0.00024 and ends at 0.99976, so it meets neither 0 nor 1.
const CurveCase kCurves[] = {
    {"circleIn", ExtraEasing::circleIn, 0.f, 1.f - std::sqrt(0.75f), 1.f},
    {"circleOut", ExtraEasing::circleOut, 0.f, std::sqrt(0.75f), 1.f},
    {"circleInOut", ExtraEasing::circleInOut, 0.f, 0.5f, 1.f},
    {"sinExpIn", ExtraEasing::sinExpIn, 0.f, 0.5f * (std::pow(2.f, -5.f) - 0.001f + 1.f - std::cos(0.25f * 3.14159265f)),
     0.9995f},
    {"sinExpOut", ExtraEasing::sinExpOut, 0.f, 0.5f * (1.f - std::pow(2.f, -5.f) + std::sin(0.25f * 3.14159265f)), 1.f},
    {"sinExpInOut", ExtraEasing::sinExpInOut, 0.5f * 0.5f * std::pow(2.f, -10.f), 0.5f,
     0.5f * (0.5f * (2.f - std::pow(2.f, -10.f)) + 1.f)},
};

}  // namespace

TEST(ExtraEasing, CurvesHitTheirEndsAndMidpointsAndStayInRange) {
    for (const CurveCase& c : kCurves) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve(0.f), c.at0, 1e-5f);
        EXPECT_NEAR(c.curve(0.5f), c.atHalf, 1e-5f);
        EXPECT_NEAR(c.curve(1.f), c.at1, 1e-5f);
        // Out of range is clamped, never NaN from a square root of a negative.
        EXPECT_NEAR(c.curve(1.5f), c.at1, 1e-5f);
        EXPECT_NEAR(c.curve(-0.5f), c.at0, 1e-5f);
        // Each sample is held against the one before with 1e-6 of slack for rounding, so a curve
        // may stay level but not fall.
        float previous = c.curve(0.f);
        for (int i = 1; i <= 100; ++i) {
            float v = c.curve(static_cast<float>(i) / 100.f);
            EXPECT_GE(v, previous - 1e-6f) << "falls at t=" << i / 100.f;
            EXPECT_LE(v, 1.f + 1e-6f);
            previous = v;
        }
    }
    // The in-out curves are continuous where their halves meet (the circle is steep there).
    for (float (*curve)(float) : {ExtraEasing::circleInOut, ExtraEasing::sinExpInOut}) {
        // The circle's slope has no bound at the middle: 1e-6 in time already moves the value by
        // about 0.001. The allowed gap is therefore 5e-3 and not the 1e-5 used above.
        EXPECT_NEAR(curve(0.5f - 1e-6f), 0.5f, 5e-3f);
        EXPECT_NEAR(curve(0.5f + 1e-6f), 0.5f, 5e-3f);
    }
}

class Actions : public UiFixture {
protected:
    Node* node(const Point& at = Point::ZERO) {
        Node* n = Node::create();
        n->setPosition(at);
        m_pScene->addChild(n);
        return n;
    }
};

// Its instances are plain functions, so they fit the function pointer in the case table. A null
// action gives false.
template <class T>
bool isKind(ActionInterval* a) { return dynamic_cast<T*>(a) != nullptr; }

// The circle eases reverse to their mirror; each sine-exponential ease reverses to its own kind.
TEST_F(Actions, EaseActionsBendTheInnerActionsTimeAndReverseToTheirKind) {
    struct Case {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> make;
        float (*curve)(float);
        bool (*reverseKind)(ActionInterval*);
    };
    const Case cases[] = {
        {"EaseCircleIn", [](ActionInterval* a) { return EaseCircleIn::create(a); }, ExtraEasing::circleIn, isKind<EaseCircleOut>},
        {"EaseCircleOut", [](ActionInterval* a) { return EaseCircleOut::create(a); }, ExtraEasing::circleOut, isKind<EaseCircleIn>},
        {"EaseCircleInOut", [](ActionInterval* a) { return EaseCircleInOut::create(a); }, ExtraEasing::circleInOut, isKind<EaseCircleInOut>},
        {"EaseSinExpIn", [](ActionInterval* a) { return EaseSinExpIn::create(a); }, ExtraEasing::sinExpIn, isKind<EaseSinExpIn>},
        {"EaseSinExpOut", [](ActionInterval* a) { return EaseSinExpOut::create(a); }, ExtraEasing::sinExpOut, isKind<EaseSinExpOut>},
        {"EaseSinExpInOut", [](ActionInterval* a) { return EaseSinExpInOut::create(a); }, ExtraEasing::sinExpInOut, isKind<EaseSinExpInOut>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = node();
        n->runAction(c.make(MoveBy::create(1.f, Point(600.f, 0.f))));
        // The 15 counted frames are a quarter of the 1 s move. For EaseCircleIn that is 600 * (1 -
        // sqrt(1 - 0.0625)), about 19 points, where unbent time would give 150.
        frames(1 + 15);     // the first step only starts the clock
        EXPECT_NEAR(n->getPositionX(), 600.f * c.curve(0.25f), 0.05f);
        frames(60);
        // The end is held against the curve and not against 600: EaseSinExpIn stops at 599.7, as
        // the inner move gets 0.9995 as its last time.
        EXPECT_NEAR(n->getPositionX(), 600.f * c.curve(1.f), 0.05f);
        ActionInterval* back = c.make(MoveBy::create(1.f, Point(600.f, 0.f)))->reverse();
        ASSERT_NE(back, nullptr);
        EXPECT_FLOAT_EQ(back->getDuration(), 1.f);
        EXPECT_TRUE(c.reverseKind(back));
    }
    EXPECT_EQ(EaseCircleIn::create(nullptr), nullptr);
}

TEST_F(Actions, AxisMovesOnOneNodeAddUpToADiagonal) {
    Node* n = node(Point(100.f, 500.f));
    // Both actions add their own change to the node's current position instead of setting it, so
    // they can run together. 31 frames count as 30, half the way: x goes from 100 to 200 and y
    // from 500 to 450.
    n->runAction(AxisMoveBy::create(1.f, Point(0.f, -100.f)));
    n->runAction(MoveToX::create(1.f, 300.f));
    frames(31);
    EXPECT_NEAR(n->getPositionX(), 200.f, 0.01f);
    EXPECT_NEAR(n->getPositionY(), 450.f, 0.01f);
    frames(40);
    EXPECT_NEAR(n->getPositionX(), 300.f, 0.01f);
    EXPECT_NEAR(n->getPositionY(), 400.f, 0.01f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    // MoveToY moves along y only, whatever sets x meanwhile; the reverse undoes a move-by.
    Node* m = node(Point(10.f, 10.f));
    m->runAction(MoveToY::create(0.5f, 110.f));
    frames(16);
    // x changes halfway through the move; an action that wrote back its starting x would bring 10
    // back. The reversed move then gives 77 - 20 = 57 and 110 - 30 = 80.
    m->setPositionX(77.f);
    frames(20);
    EXPECT_FLOAT_EQ(m->getPositionX(), 77.f);
    EXPECT_NEAR(m->getPositionY(), 110.f, 0.01f);
    m->runAction(AxisMoveBy::create(0.5f, Point(20.f, 30.f))->reverse());
    frames(40);
    EXPECT_NEAR(m->getPositionX(), 57.f, 0.01f);
    EXPECT_NEAR(m->getPositionY(), 80.f, 0.01f);
}

TEST_F(Actions, ShakeStaysWithinItsStrengthAndLeavesTheNodeWhereItWouldBe) {
    Random::seed(11);
    Node* n = node(Point(200.f, 300.f));
    ShakeAction* shake = ShakeAction::create(1.f, Point(10.f, 10.f), false);
    n->runAction(shake);
    n->runAction(MoveBy::create(0.5f, Point(50.f, 0.f)));
    bool moved = false;
    for (int i = 0; i < 45; ++i) {
        frames(1);
        // restX is where the MoveBy alone would have the node after i counted frames. It covers 50
        // points in 30 frames, about 1.67 a frame, so the 2 points added to the strength below
        // allow for one frame of difference.
        float restX = 200.f + 50.f * std::min(1.f, static_cast<float>(std::max(i - 0, 0)) / 30.f);
        EXPECT_LE(std::fabs(n->getPositionY() - 300.f), 10.f);
        EXPECT_LE(std::fabs(n->getPositionX() - restX), 10.f + 2.f);
        moved = moved || n->getPositionY() != 300.f;
    }
    EXPECT_TRUE(moved);
    // After 45 frames the 1 s shake is still running, so stopping it has to take its current
    // offset back out, which leaves 200 + 50 = 250.
    n->stopAction(shake);
    EXPECT_NEAR(n->getPositionX(), 250.f, 1e-3f);   // the other mover's change stays
    EXPECT_NEAR(n->getPositionY(), 300.f, 1e-3f);

    // Dampened, the offset shrinks to nothing by the end.
    Node* d = node(Point(100.f, 100.f));
    d->runAction(ShakeAction::create(0.5f, Point(20.f, 20.f)));
    frames(31);
    EXPECT_NEAR(d->getPositionX(), 100.f, 1e-3f);
    EXPECT_NEAR(d->getPositionY(), 100.f, 1e-3f);
}

TEST_F(Actions, ShakeAmplitudeAndDurationCanBeChangedForTheNextRun) {
    Random::seed(3);
    Node* n = node(Point(100.f, 100.f));
    ShakeAction* shake = ShakeAction::create(0.25f, Point(2.f, 2.f), false);
    // A finished action is let go by the node that ran it. This extra reference keeps the shake
    // for its second run, and the release at the end gives it back.
    shake->retain();
    shake->setAmplitude(Point(40.f, 0.f));
    EXPECT_EQ(shake->getAmplitude(), Point(40.f, 0.f));
    ShakeAction* copy = shake->clone();
    EXPECT_EQ(copy->getAmplitude(), Point(40.f, 0.f));
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.25f);

    n->runAction(shake);
    float widest = 0.f;
    // 14 frames stop short of the 0.25 s run. The y strength is 0, so y must not move, and an x
    // swing above 2 is out of reach for the amplitude given at creation.
    for (int i = 0; i < 14; ++i) {
        frames(1);
        widest = std::max(widest, std::fabs(n->getPositionX() - 100.f));
        EXPECT_FLOAT_EQ(n->getPositionY(), 100.f);
    }
    EXPECT_GT(widest, 2.f);     // the new amplitude is used
    EXPECT_LE(widest, 40.f);
    frames(2);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(n->getPosition(), Point(100.f, 100.f));

    // A reused shake re-armed with a longer duration runs that long.
    shake->init(1.f, Point(5.f, 5.f), true, 3);
    EXPECT_FLOAT_EQ(shake->getDuration(), 1.f);
    n->runAction(shake);
    // 40 frames are past the old 0.25 s but within the new 1 s, so the action must still be there;
    // 25 more end it.
    frames(40);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    frames(25);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(n->getPosition(), Point(100.f, 100.f));
    shake->release();
}

namespace {

class Caller : public Node {
public:
    static Caller* create() {
        auto* c = new Caller();
        c->init();
        c->autorelease();
        return c;
    }
    void first() { calls.push_back("first"); }
    void second() { calls.push_back("second"); }
    void withNode(Node* n) { calls.push_back(n == this ? "node" : "other node"); }
    void withObject(Ref* o) { calls.push_back(o == object ? "object" : "other object"); }

    std::vector<std::string> calls;
    Ref* object = nullptr;
};

}  // namespace

TEST_F(Actions, ALaterDelayedCallReplacesThePendingOne) {
    Caller* c = Caller::create();
    m_pScene->addChild(c);
    performSelectorAfterDelay(c, callfunc_selector(Caller::first), 0.5f);
    frames(10);
    // The new call takes the place of the pending one, which is found by the shared action tag.
    // The frames that follow run past both delays, so "first" would be in the log if it were still
    // pending.
    performSelectorAfterDelay(c, callfunc_selector(Caller::second), 0.5f);
    EXPECT_NE(c->getActionByTag(kDelayedCallActionTag), nullptr);
    frames(40);
    EXPECT_EQ(c->calls, std::vector<std::string>{"second"});
    EXPECT_EQ(c->getActionByTag(kDelayedCallActionTag), nullptr);

    Node* payload = Node::create();
    c->object = payload;
    // The O form hands over the payload and the N form the node itself. 0.1 s is 6 frames, so this
    // call is done before the next one is set and is not replaced by it.
    performSelectorAfterDelay(c, callfuncO_selector(Caller::withObject), payload, 0.1f);
    frames(10);
    performSelectorAfterDelay(c, callfuncN_selector(Caller::withNode), 0.1f);
    frames(10);
    EXPECT_EQ(c->calls, (std::vector<std::string>{"second", "object", "node"}));
}

TEST_F(Actions, ChildrenLineUpCentredInARowOrAColumn) {
    Node* row = node();
    for (float w : {100.f, 50.f, 100.f}) {
        Node* child = Node::create();
        child->setContentSize(Size(w, w));
        row->addChild(child);
    }
    alignChildrenHorizontallyWithPadding(row, 10.f);
    // The row is 100 + 50 + 100 plus two gaps of 10, so 270 wide, and starts at -135. The first
    // centre is at -135 + 50 = -85 and the last at 135 - 50 = 85.
    EXPECT_FLOAT_EQ(row->getChildren()[0]->getPositionX(), -85.f);
    EXPECT_FLOAT_EQ(row->getChildren()[1]->getPositionX(), 0.f);
    EXPECT_FLOAT_EQ(row->getChildren()[2]->getPositionX(), 85.f);

    // Scale counts; the first child goes on top.
    row->getChildren()[1]->setScaleY(2.f);
    alignChildrenVerticallyWithPadding(row, 10.f);
    // The middle child counts as 50 * 2 = 100 high, so the column is 320 high and the first centre
    // is at 160 - 50 = 110. Lining up in a column also sets x back to 0.
    EXPECT_FLOAT_EQ(row->getChildren()[0]->getPositionY(), 110.f);
    EXPECT_FLOAT_EQ(row->getChildren()[1]->getPositionY(), 0.f);
    EXPECT_FLOAT_EQ(row->getChildren()[2]->getPositionY(), -110.f);
    EXPECT_FLOAT_EQ(row->getChildren()[2]->getPositionX(), 0.f);

    Node* empty = node(Point(5.f, 5.f));
    alignChildrenHorizontallyWithPadding(empty, 10.f);
    // A null parent is accepted and does nothing, and a parent without children keeps its own
    // position.
    alignChildrenVerticallyWithPadding(nullptr, 10.f);
    EXPECT_EQ(empty->getPosition(), Point(5.f, 5.f));
}
