// The circular ease-in ease action; the curve itself lives in ExtraEasing.
#include "core/ui/EaseCircleIn.h"

#include "core/ui/ExtraEasing.h"
#include "core/ui/EaseCircleOut.h"

// Wraps an interval action so that its progress follows a circular ease-in, with copying and
// reversal delegated to the inner action.
EaseCircleIn* EaseCircleIn::create(engine::ActionInterval* action) { return make<EaseCircleIn>(action, "EaseCircleIn"); }

EaseCircleIn* EaseCircleIn::clone() const {
    auto* inner = dynamic_cast<engine::ActionInterval*>(m_pInner->clone());
    return inner ? create(inner) : nullptr;
}

// Played backwards, a slow start becomes a slow end, so the reversed inner action gets the
// ease-out.
engine::ActionInterval* EaseCircleIn::reverse() const {
    engine::ActionInterval* inner = m_pInner->reverse();
    return inner ? EaseCircleOut::create(inner) : nullptr;
}

float EaseCircleIn::ease(float t) const { return ExtraEasing::circleIn(t); }
