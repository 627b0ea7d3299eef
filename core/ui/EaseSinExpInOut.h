// Runs an interval action through the sine-exponential ease-in-out curve.
#pragma once

#include "engine/actions/EaseActions.h"

class EaseSinExpInOut : public engine::ActionEase {
public:
    // Autoreleased; null (with a log line) without an action.
    static EaseSinExpInOut* create(engine::ActionInterval* action);

    EaseSinExpInOut* clone() const override;
    // The reversed inner action under the same curve; null when the inner action has no reverse.
    engine::ActionInterval* reverse() const override;

protected:
    float ease(float t) const override;
};
