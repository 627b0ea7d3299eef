// The circular ease-in-out ease action; the curve itself lives in ExtraEasing.
#include "core/ui/EaseCircleInOut.h"

#include "core/ui/ExtraEasing.h"


// Plays an inner action on circleInOut's timing; copying and reversing wrap a new inner action
// through create.
EaseCircleInOut* EaseCircleInOut::create(engine::ActionInterval* action) { return make<EaseCircleInOut>(action, "EaseCircleInOut"); }

EaseCircleInOut* EaseCircleInOut::clone() const {
    auto* inner = dynamic_cast<engine::ActionInterval*>(m_pInner->clone());
    return inner ? create(inner) : nullptr;
}

// The curve is symmetric, about 0.067 at t 0.25 and 0.933 at 0.75, so it also fits the way back.
engine::ActionInterval* EaseCircleInOut::reverse() const {
    engine::ActionInterval* inner = m_pInner->reverse();
    return inner ? EaseCircleInOut::create(inner) : nullptr;
}

float EaseCircleInOut::ease(float t) const { return ExtraEasing::circleInOut(t); }
