// Runs an interval action through the sine-exponential ease-in curve.
#pragma once

#include "engine/actions/EaseActions.h"

class EaseSinExpIn : public engine::ActionEase {
public:
    // Autoreleased; null (with a log line) without an action.
    static EaseSinExpIn* create(engine::ActionInterval* action);

    EaseSinExpIn* clone() const override;
    // The reversed inner action under the same curve, not its mirror; null when the inner action has no reverse.
    engine::ActionInterval* reverse() const override;

protected:
    float ease(float t) const override;
};
