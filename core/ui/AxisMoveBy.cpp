// Additive axis moves: the start point follows outside changes so simultaneous movers sum.
#include "core/ui/AxisMoveBy.h"

#include "engine/scene/Node.h"

using engine::Point;

// Moves a node by a delta in steps that build on where the node is now, so movers running together
// add up.
AxisMoveBy* AxisMoveBy::create(float duration, const Point& delta) {
    auto* a = new AxisMoveBy;
    a->initWithDuration(duration, delta);
    a->autorelease();
    return a;
}

bool AxisMoveBy::initWithDuration(float duration, const Point& delta) {
    ActionInterval::initWithDuration(duration);
    m_obDelta = delta;
    return true;
}

void AxisMoveBy::startWithTarget(engine::Node* target) { MoveBy::startWithTarget(target); }

void AxisMoveBy::update(float t) {
    if (!m_pTarget) return;
    Point current = m_pTarget->getPosition();
    // If the last step wrote y = 50 and another mover made it 70, the start shifts by 20; at t =
    // 0.6 of a 100 move the node goes to 80.
    m_obStart += current - m_obPrevious;
    Point next = m_obStart + m_obDelta * t;
    m_obPrevious = next;
    // Writing only the moving axis leaves the other to whoever else sets it.
    if (m_obDelta.x == 0.f)
        m_pTarget->setPositionY(next.y);
    else if (m_obDelta.y == 0.f)
        m_pTarget->setPositionX(next.x);
    else
        m_pTarget->setPosition(next);
}

AxisMoveBy* AxisMoveBy::clone() const { return create(m_fDuration, m_obDelta); }

engine::ActionInterval* AxisMoveBy::reverse() const { return create(m_fDuration, -m_obDelta); }
