// Moves a node to an x position, leaving y to whatever else moves it.
#pragma once

#include "core/ui/AxisMoveBy.h"

class MoveToX : public AxisMoveBy {
public:
    // Autoreleased: a move to x in duration seconds.
    static MoveToX* create(float duration, float x);

    // The delta is taken from the node's x at start.
    void startWithTarget(engine::Node* target) override;
    MoveToX* clone() const override;

protected:
    float m_fTarget = 0.f;      // x here; MoveToY keeps its y in it
};
