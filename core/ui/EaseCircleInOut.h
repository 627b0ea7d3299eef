// Runs an interval action through the circular ease-in-out curve.
#pragma once

#include "engine/actions/EaseActions.h"

class EaseCircleInOut : public engine::ActionEase {
public:
    // Autoreleased; null (with a log line) without an action.
    static EaseCircleInOut* create(engine::ActionInterval* action);

    EaseCircleInOut* clone() const override;
    // The reversed inner action under the same curve; null when the inner action has no reverse.
    engine::ActionInterval* reverse() const override;

protected:
    float ease(float t) const override;
};
