// Runs an interval action through the sine-exponential ease-out curve.
#pragma once

#include "engine/actions/EaseActions.h"

class EaseSinExpOut : public engine::ActionEase {
public:
    // Autoreleased; null (with a log line) without an action.
    static EaseSinExpOut* create(engine::ActionInterval* action);

    EaseSinExpOut* clone() const override;
    // The reversed inner action under the same curve, not its mirror; null when the inner action has no reverse.
    engine::ActionInterval* reverse() const override;

protected:
    float ease(float t) const override;
};
