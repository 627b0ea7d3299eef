// The circular ease-out ease action; the curve itself lives in ExtraEasing.
#include "core/ui/EaseCircleOut.h"

#include "core/ui/ExtraEasing.h"
#include "core/ui/EaseCircleIn.h"
#include "engine/base/Log.h"

EaseCircleOut* EaseCircleOut::create(engine::ActionInterval* action) {
    if (!action) {
        engine::log(engine::LogLevel::Warning, "EaseCircleOut: no action to ease");
        return nullptr;
    }
    auto* e = new EaseCircleOut;
    e->initWithAction(action);
    e->autorelease();
    return e;
}

EaseCircleOut* EaseCircleOut::clone() const {
    auto* inner = dynamic_cast<engine::ActionInterval*>(m_pInner->clone());
    return inner ? create(inner) : nullptr;
}

engine::ActionInterval* EaseCircleOut::reverse() const {
    engine::ActionInterval* inner = m_pInner->reverse();
    return inner ? EaseCircleIn::create(inner) : nullptr;
}

float EaseCircleOut::ease(float t) const { return ExtraEasing::circleOut(t); }
