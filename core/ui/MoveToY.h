// Moves a node to a y position, leaving x to whatever else moves it.
#pragma once

#include "core/ui/MoveToX.h"

class MoveToY : public MoveToX {
public:
    // Autoreleased: a move to y in duration seconds.
    static MoveToY* create(float duration, float y);

    // The delta is taken from the node's y at start.
    void startWithTarget(engine::Node* target) override;
    MoveToY* clone() const override;
};
