// The sine-exponential ease-in-out ease action; the curve itself lives in ExtraEasing.
#include "core/ui/EaseSinExpInOut.h"

#include "core/ui/ExtraEasing.h"


// Plays an inner action on sinExpInOut's timing; copying and reversing wrap a new inner action
// through create.
EaseSinExpInOut* EaseSinExpInOut::create(engine::ActionInterval* action) { return make<EaseSinExpInOut>(action, "EaseSinExpInOut"); }

EaseSinExpInOut* EaseSinExpInOut::clone() const {
    auto* inner = dynamic_cast<engine::ActionInterval*>(m_pInner->clone());
    return inner ? create(inner) : nullptr;
}

// The curve is symmetric, about 0.081 at t 0.25 and 0.919 at 0.75, so it also fits the way back.
engine::ActionInterval* EaseSinExpInOut::reverse() const {
    engine::ActionInterval* inner = m_pInner->reverse();
    return inner ? EaseSinExpInOut::create(inner) : nullptr;
}

float EaseSinExpInOut::ease(float t) const { return ExtraEasing::sinExpInOut(t); }
