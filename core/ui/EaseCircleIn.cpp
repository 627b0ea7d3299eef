// The circular ease-in ease action; the curve itself lives in ExtraEasing.
#include "core/ui/EaseCircleIn.h"

#include "core/ui/ExtraEasing.h"
#include "core/ui/EaseCircleOut.h"
#include "engine/base/Log.h"

EaseCircleIn* EaseCircleIn::create(engine::ActionInterval* action) {
    if (!action) {
        engine::log(engine::LogLevel::Warning, "EaseCircleIn: no action to ease");
        return nullptr;
    }
    auto* e = new EaseCircleIn;
    e->initWithAction(action);
    e->autorelease();
    return e;
}

EaseCircleIn* EaseCircleIn::clone() const {
    auto* inner = dynamic_cast<engine::ActionInterval*>(m_pInner->clone());
    return inner ? create(inner) : nullptr;
}

engine::ActionInterval* EaseCircleIn::reverse() const {
    engine::ActionInterval* inner = m_pInner->reverse();
    return inner ? EaseCircleOut::create(inner) : nullptr;
}

float EaseCircleIn::ease(float t) const { return ExtraEasing::circleIn(t); }
