// A horizontal AxisMoveBy whose delta is found when it starts.
#include "core/ui/MoveToX.h"

#include "engine/scene/Node.h"

// Stores the goal x and turns it into a delta at start, so a clone can run from another position.
MoveToX* MoveToX::create(float duration, float x) {
    auto* a = new MoveToX;
    a->initWithDuration(duration, engine::Point::ZERO);
    a->m_fTarget = x;
    a->autorelease();
    return a;
}

void MoveToX::startWithTarget(engine::Node* target) {
    AxisMoveBy::startWithTarget(target);
    // From x 30 to a goal of 100 the delta is 70.
    m_obDelta = engine::Point(target ? m_fTarget - target->getPositionX() : 0.f, 0.f);
}

MoveToX* MoveToX::clone() const { return create(m_fDuration, m_fTarget); }
