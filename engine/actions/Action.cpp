// Time keeping shared by every action: normalised time that never divides by zero.
#include "engine/actions/Action.h"

#include <cfloat>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    m_pOriginalTarget = target;
    m_pTarget = target;
}

void Action::stop() { m_pTarget = nullptr; }

bool ActionInterval::initWithDuration(float d) {
    if (!(d >= 0.f)) {  // also catches NaN
        log(LogLevel::Warning, "ActionInterval: duration %f is not valid, using 0", static_cast<double>(d));
        d = 0.f;
    }
    // Composites of endless members add up to infinity; keep durations finite.
    if (d > FLT_MAX) d = FLT_MAX;
    m_fDuration = d;
    m_fElapsed = 0.f;
    m_bFirstTick = true;
    return true;
}

bool ActionInterval::isDone() const { return !m_bFirstTick && m_fElapsed >= m_fDuration; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_fElapsed = 0.f;
    m_bFirstTick = true;
}

void ActionInterval::step(float dt) {
    // The first step only starts the clock, so a new action is seen at its start for one frame.
    if (m_bFirstTick) {
        m_bFirstTick = false;
        m_fElapsed = 0.f;
    } else if (dt > 0.f && std::isfinite(dt)) {
        m_fElapsed += dt;
    }
    float t = 1.f;
    if (m_fDuration > 0.f) {
        t = m_fElapsed / m_fDuration;
        if (!(t >= 0.f)) t = 0.f;
        if (t > 1.f) t = 1.f;
    }
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_bDone = false;
}

void ActionInstant::step(float dt) {
    (void)dt;
    update(1.f);
    m_bDone = true;
}

}  // namespace engine
