// The sine-exponential ease-in-out ease action; the curve itself lives in ExtraEasing.
#include "core/ui/EaseSinExpInOut.h"

#include "core/ui/ExtraEasing.h"

#include "engine/base/Log.h"

EaseSinExpInOut* EaseSinExpInOut::create(engine::ActionInterval* action) {
    if (!action) {
        engine::log(engine::LogLevel::Warning, "EaseSinExpInOut: no action to ease");
        return nullptr;
    }
    auto* e = new EaseSinExpInOut;
    e->initWithAction(action);
    e->autorelease();
    return e;
}

EaseSinExpInOut* EaseSinExpInOut::clone() const {
    auto* inner = dynamic_cast<engine::ActionInterval*>(m_pInner->clone());
    return inner ? create(inner) : nullptr;
}

engine::ActionInterval* EaseSinExpInOut::reverse() const {
    engine::ActionInterval* inner = m_pInner->reverse();
    return inner ? EaseSinExpInOut::create(inner) : nullptr;
}

float EaseSinExpInOut::ease(float t) const { return ExtraEasing::sinExpInOut(t); }
