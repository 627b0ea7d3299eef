// The sine-exponential ease-in ease action; the curve itself lives in ExtraEasing.
#include "core/ui/EaseSinExpIn.h"

#include "core/ui/ExtraEasing.h"

// Plays an inner action on sinExpIn's timing; copying and reversing both wrap a new inner action
// through create.
EaseSinExpIn* EaseSinExpIn::create(engine::ActionInterval* action) { return make<EaseSinExpIn>(action, "EaseSinExpIn"); }

EaseSinExpIn* EaseSinExpIn::clone() const {
    auto* inner = dynamic_cast<engine::ActionInterval*>(m_pInner->clone());
    return inner ? create(inner) : nullptr;
}

// Keeping the ease-in means the way back also starts slowly, instead of retracing the forward
// timing.
engine::ActionInterval* EaseSinExpIn::reverse() const {
    engine::ActionInterval* inner = m_pInner->reverse();
    return inner ? create(inner) : nullptr;
}

float EaseSinExpIn::ease(float t) const { return ExtraEasing::sinExpIn(t); }
