// The circular ease-out ease action; the curve itself lives in ExtraEasing.
#include "core/ui/EaseCircleOut.h"

#include "core/ui/ExtraEasing.h"
#include "core/ui/EaseCircleIn.h"

// Plays an inner action on circleOut's timing; copying and reversing each wrap a new inner action.
EaseCircleOut* EaseCircleOut::create(engine::ActionInterval* action) { return make<EaseCircleOut>(action, "EaseCircleOut"); }

EaseCircleOut* EaseCircleOut::clone() const {
    auto* inner = dynamic_cast<engine::ActionInterval*>(m_pInner->clone());
    return inner ? create(inner) : nullptr;
}

// The curves mirror each other: circleOut(0.25) is about 0.661 and circleIn(0.75) about 0.339, so
// the way back retraces the forward timing.
engine::ActionInterval* EaseCircleOut::reverse() const {
    engine::ActionInterval* inner = m_pInner->reverse();
    return inner ? EaseCircleIn::create(inner) : nullptr;
}

float EaseCircleOut::ease(float t) const { return ExtraEasing::circleOut(t); }
