// A vertical AxisMoveBy whose delta is found when it starts.
#include "core/ui/MoveToY.h"

#include "engine/scene/Node.h"

// Stores the goal y in MoveToX's field and turns it into a vertical delta at start.
MoveToY* MoveToY::create(float duration, float y) {
    auto* a = new MoveToY;
    a->initWithDuration(duration, engine::Point::ZERO);
    a->m_fTarget = y;
    a->autorelease();
    return a;
}

void MoveToY::startWithTarget(engine::Node* target) {
    // Calls AxisMoveBy directly, past MoveToX, whose start would set a horizontal delta.
    AxisMoveBy::startWithTarget(target);
    m_obDelta = engine::Point(0.f, target ? m_fTarget - target->getPositionY() : 0.f);
}

MoveToY* MoveToY::clone() const { return create(m_fDuration, m_fTarget); }
