// A tween of one named value, for properties that have no action of their own.
#include "engine/actions/ActionTween.h"

#include "engine/actions/ActionTweenDelegate.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionTween* ActionTween::create(float duration, const std::string& key, float from, float to) {
    auto* a = new ActionTween;
    a->initWithDuration(duration);
    a->m_sKey = key;
    a->m_fFrom = from;
    a->m_fTo = to;
    a->autorelease();
    return a;
}

void ActionTween::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_pDelegate = dynamic_cast<ActionTweenDelegate*>(target);
    if (target && !m_pDelegate) {
        log(LogLevel::Warning, "ActionTween: the target of '%s' is not a tween delegate", m_sKey.c_str());
    }
    m_fDelta = m_fTo - m_fFrom;
}

void ActionTween::update(float t) {
    if (!m_pTarget || !m_pDelegate) return;
    // Computed from the end at t = 1 so the last value is exactly `to`.
    float value = t >= 1.f ? m_fTo : m_fFrom + m_fDelta * t;
    m_pDelegate->updateTweenAction(value, m_sKey);
}

ActionTween* ActionTween::clone() const { return create(m_fDuration, m_sKey, m_fFrom, m_fTo); }

ActionTween* ActionTween::reverse() const { return create(m_fDuration, m_sKey, m_fTo, m_fFrom); }

}  // namespace engine
