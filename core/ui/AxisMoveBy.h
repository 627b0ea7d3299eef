// A move-by that adds up with other movers on the same node and leaves an unmoved axis alone.
#pragma once

#include "engine/actions/IntervalActions.h"

class AxisMoveBy : public engine::MoveBy {
public:
    // Autoreleased: a move by delta in duration seconds.
    static AxisMoveBy* create(float duration, const engine::Point& delta);

    void startWithTarget(engine::Node* target) override;
    // Carries over whatever else moved the node since the last step; a purely vertical move
    // writes only y and a purely horizontal one only x.
    void update(float t) override;
    AxisMoveBy* clone() const override;
    // The same duration with the delta negated.
    engine::ActionInterval* reverse() const override;

protected:
    bool initWithDuration(float duration, const engine::Point& delta);
};
