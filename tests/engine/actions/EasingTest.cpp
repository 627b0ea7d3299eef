// Every easing curve from one table: its ends, one known point, and the ease action using it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ActionTestFixture.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/Easing.h"
#include "engine/actions/IntervalActions.h"

using namespace engine;
using actions_test::ActionFixture;

namespace {

// Checks easing curves two ways from one table: as plain functions of time, and through the action
// that wraps a move with the same curve. Each row pairs a curve with the factory of its action, so
// a new curve is covered by both loops once it has a row. The fixture supplies nodes and a clock
// stepped by hand, which makes positions exact enough to compare. A last test covers reversing an
// eased move.
struct EasingCase {
    const char* name;
    std::function<float(float)> curve;
    float t;          // a point worked out by hand from the formula
    // May lie outside 0 to 1: the elastic and back curves overshoot, so no check may clamp it.
    float value;
    std::function<ActionInterval*(ActionInterval*)> wrap;
};

// Most InOut rows at 0.25 are half the In value at 0.5: exponential 1/33 becomes 1/66, elastic
// -1/64 becomes -1/128. backInOut is the exception, with -0.0996818 where half of backIn would be
// about -0.0438. The exponential 1/33 is 31/1023, that is (2^5 - 1) / (2^10 - 1), a curve scaled
// to meet 0 and 1 exactly; plain 2^(10(t - 1)) would give 1/32.
const EasingCase kCases[] = {
    {"easeIn2", [](float t) { return easing::easeIn(t, 2.f); }, 0.5f, 0.25f,
     [](ActionInterval* a) { return EaseIn::create(a, 2.f); }},
    {"easeOut2", [](float t) { return easing::easeOut(t, 2.f); }, 0.25f, 0.5f,
     [](ActionInterval* a) { return EaseOut::create(a, 2.f); }},
    {"easeInOut2", [](float t) { return easing::easeInOut(t, 2.f); }, 0.25f, 0.125f,
     [](ActionInterval* a) { return EaseInOut::create(a, 2.f); }},
    {"exponentialIn", easing::exponentialIn, 0.5f, 1.f / 33.f,
     [](ActionInterval* a) { return EaseExponentialIn::create(a); }},
    {"exponentialOut", easing::exponentialOut, 0.5f, 32.f / 33.f,
     [](ActionInterval* a) { return EaseExponentialOut::create(a); }},
    {"exponentialInOut", easing::exponentialInOut, 0.25f, 1.f / 66.f,
     [](ActionInterval* a) { return EaseExponentialInOut::create(a); }},
    {"sineIn", easing::sineIn, 0.5f, 0.29289322f, [](ActionInterval* a) { return EaseSineIn::create(a); }},
    {"sineOut", easing::sineOut, 0.5f, 0.70710678f, [](ActionInterval* a) { return EaseSineOut::create(a); }},
    {"sineInOut", easing::sineInOut, 0.25f, 0.14644661f,
     [](ActionInterval* a) { return EaseSineInOut::create(a); }},
    {"elasticIn", [](float t) { return easing::elasticIn(t); }, 0.5f, -1.f / 64.f,
     [](ActionInterval* a) { return EaseElasticIn::create(a); }},
    {"elasticOut", [](float t) { return easing::elasticOut(t); }, 0.5f, 1.f + 1.f / 64.f,
     [](ActionInterval* a) { return EaseElasticOut::create(a); }},
    {"elasticInOut", [](float t) { return easing::elasticInOut(t); }, 0.25f, -1.f / 128.f,
     [](ActionInterval* a) { return EaseElasticInOut::create(a); }},
    {"bounceIn", easing::bounceIn, 0.5f, 0.234375f, [](ActionInterval* a) { return EaseBounceIn::create(a); }},
    {"bounceOut", easing::bounceOut, 0.5f, 0.765625f, [](ActionInterval* a) { return EaseBounceOut::create(a); }},
    {"bounceInOut", easing::bounceInOut, 0.25f, 0.1171875f,
     [](ActionInterval* a) { return EaseBounceInOut::create(a); }},
    {"backIn", easing::backIn, 0.5f, -0.0876975f, [](ActionInterval* a) { return EaseBackIn::create(a); }},
    {"backOut", easing::backOut, 0.5f, 1.0876975f, [](ActionInterval* a) { return EaseBackOut::create(a); }},
    {"backInOut", easing::backInOut, 0.25f, -0.0996818f, [](ActionInterval* a) { return EaseBackInOut::create(a); }},
};

}  // namespace

TEST(Easing, EveryCurveMapsZeroToZeroOneToOneAndPassesItsKnownPoint) {
    for (const EasingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The ends are compared exactly, with no tolerance, because an eased move has to stop on
        // its target and not beside it.
        EXPECT_EQ(c.curve(0.f), 0.f);
        EXPECT_EQ(c.curve(1.f), 1.f);
        EXPECT_NEAR(c.curve(c.t), c.value, 1e-6f);
    }
}

using EaseAction = ActionFixture;

// The ease actions only bend time: a move through each lands where the curve says, and at its end.
TEST_F(EaseAction, EveryEaseActionMovesAlongItsCurveAndEndsOnTheTarget) {
    constexpr float kDt = 1.f / 64.f;  // exact in binary, so time lands on the table's points
    for (const EasingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        n->runAction(c.wrap(MoveBy::create(1.f, Point(1000.f, 0.f))));
        step(1, kDt);  // starts the clock
        // 0.5 gives 32 steps and 0.25 gives 16, both whole numbers. A new row needs a t that is a
        // multiple of 1/64, or the cast drops the rest.
        step(static_cast<int>(c.t * 64.f), kDt);
        EXPECT_NEAR(n->getPositionX(), 1000.f * c.value, 1e-2f);
        // Runs well past the end, to step 96 of 64 for t = 0.5, so the move must hold its target
        // and finish.
        step(64, kDt);
        EXPECT_EQ(n->getPositionX(), 1000.f);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        n->removeFromParent();
    }
}

// Reversing an eased move brings the node back; the In and Out curves swap.
TEST_F(EaseAction, ReverseOfAnEasedMoveReturnsAlongTheMirroredCurve) {
    Node* n = addNode();
    auto* there = EaseSineIn::create(MoveBy::create(1.f, Point(100.f, 0.f)));
    auto* back = there->reverse();
    // Asserted before the action runs, since the position expected below holds only for the
    // swapped curve.
    ASSERT_NE(dynamic_cast<EaseSineOut*>(back), nullptr);
    n->runAction(back);
    step(1, 1.f / 64.f);
    step(32, 1.f / 64.f);
    // About -70.7. An unswapped sineIn would stand at about -29.3 here, so this tells the two
    // apart.
    EXPECT_NEAR(n->getPositionX(), -100.f * easing::sineOut(0.5f), 1e-3f);
    step(40, 1.f / 64.f);
    EXPECT_EQ(n->getPositionX(), -100.f);
}
