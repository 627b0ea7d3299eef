// Runs an interval action through the circular ease-out curve.
#pragma once

#include "engine/actions/EaseActions.h"

class EaseCircleOut : public engine::ActionEase {
public:
    // Autoreleased; null (with a log line) without an action.
    static EaseCircleOut* create(engine::ActionInterval* action);

    EaseCircleOut* clone() const override;
    // The reversed inner action under EaseCircleIn; null when the inner action has no reverse.
    engine::ActionInterval* reverse() const override;

protected:
    float ease(float t) const override;
};
