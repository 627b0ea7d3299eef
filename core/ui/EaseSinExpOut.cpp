// The sine-exponential ease-out ease action; the curve itself lives in ExtraEasing.
#include "core/ui/EaseSinExpOut.h"

#include "core/ui/ExtraEasing.h"

// Plays an inner action on sinExpOut's timing; copying and reversing both wrap a new inner action
// through create.
EaseSinExpOut* EaseSinExpOut::create(engine::ActionInterval* action) { return make<EaseSinExpOut>(action, "EaseSinExpOut"); }

EaseSinExpOut* EaseSinExpOut::clone() const {
    auto* inner = dynamic_cast<engine::ActionInterval*>(m_pInner->clone());
    return inner ? create(inner) : nullptr;
}

// Keeping the ease-out means the way back also ends slowly, instead of retracing the forward
// timing.
engine::ActionInterval* EaseSinExpOut::reverse() const {
    engine::ActionInterval* inner = m_pInner->reverse();
    return inner ? create(inner) : nullptr;
}

float EaseSinExpOut::ease(float t) const { return ExtraEasing::sinExpOut(t); }
