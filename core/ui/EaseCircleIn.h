// Runs an interval action through the circular ease-in curve.
#pragma once

#include "engine/actions/EaseActions.h"

class EaseCircleIn : public engine::ActionEase {
public:
    // Autoreleased; null (with a log line) without an action.
    static EaseCircleIn* create(engine::ActionInterval* action);

    EaseCircleIn* clone() const override;
    // The reversed inner action under EaseCircleOut; null when the inner action has no reverse.
    engine::ActionInterval* reverse() const override;

protected:
    float ease(float t) const override;
};
