// Random shake: each step swaps the previous offset for a fresh one drawn from the game's source.
#include "core/ui/ShakeAction.h"

#include "engine/base/Random.h"
#include "engine/scene/Node.h"

using engine::Point;

namespace {

// Moves a node by random offsets while leaving its underlying position intact. The create
// overloads end in the four-argument one, which calls init; startWithTarget then resets the run,
// update applies the steps and stop removes what is left. The last offset links these calls, as it
// records how far the node currently stands from its base.
constexpr double kRandomRange = 2147483648.0;   // 2^31, the bound of lrand48

// Maps 0 to -1, 2^30 to 0 and values near 2^31 to about 1.
float unitSpread() { return static_cast<float>(2.0 * (static_cast<double>(engine::Random::next()) / kRandomRange) - 1.0); }

}  // namespace

ShakeAction* ShakeAction::create(float duration, const Point& strength, bool dampening) {
    return create(duration, strength, dampening, 0);
}

ShakeAction* ShakeAction::create(float duration, const Point& strength, int count) {
    // An integer third argument selects this overload and turns dampening on.
    return create(duration, strength, true, count);
}

ShakeAction* ShakeAction::create(float duration, const Point& strength, bool dampening, int count) {
    auto* a = new ShakeAction;
    a->init(duration, strength, dampening, count);
    a->autorelease();
    return a;
}

bool ShakeAction::init(float duration, const Point& strength, bool dampening, int count) {
    initWithDuration(duration);
    m_obStrength = strength;
    m_obCurrentStrength = strength;
    m_bDampening = dampening;
    m_nShakeCount = count;
    return true;
}

void ShakeAction::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    // A dampened run ends with the current strength at zero, so a rerun starts again from the
    // given one.
    m_obCurrentStrength = m_obStrength;
    m_obLastOffset = Point::ZERO;
}

void ShakeAction::update(float t) {
    if (!m_pTarget) return;
    // Strength (10, 4) at t = 0.75 leaves (2.5, 1); at t = 1 the offset is zero.
    if (m_bDampening) m_obCurrentStrength = m_obStrength * (1.f - t);
    float u = unitSpread();
    float v = unitSpread();
    Point offset(u * m_obCurrentStrength.x, v * m_obCurrentStrength.y);
    m_pTarget->setPosition(m_pTarget->getPosition() - m_obLastOffset + offset);
    m_obLastOffset = offset;
}

void ShakeAction::stop() {
    // Needs the target, so it comes before the base stop.
    if (m_pTarget) m_pTarget->setPosition(m_pTarget->getPosition() - m_obLastOffset);
    m_obLastOffset = Point::ZERO;
    ActionInterval::stop();
}

ShakeAction* ShakeAction::clone() const { return create(m_fDuration, m_obCurrentStrength, m_bDampening, m_nShakeCount); }

void ShakeAction::setAmplitude(const Point& amplitude) {
    // Both are set: dampened steps recompute from the first, undampened ones read the second.
    m_obStrength = amplitude;
    m_obCurrentStrength = amplitude;
}
