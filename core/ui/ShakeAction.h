// Shakes its target around where it would otherwise be, with a new random offset every step.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

class ShakeAction : public engine::ActionInterval {
public:
    // Autoreleased. Strength is the largest offset on each axis, in points; with dampening it
    // shrinks to nothing by the end. The count is kept but does not change a running shake.
    static ShakeAction* create(float duration, const engine::Point& strength, bool dampening = true);
    static ShakeAction* create(float duration, const engine::Point& strength, int count);
    static ShakeAction* create(float duration, const engine::Point& strength, bool dampening, int count);

    // Re-arms an existing shake (a reused sequence takes a new duration this way).
    bool init(float duration, const engine::Point& strength, bool dampening, int count);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    // Takes the last offset back off, so other movers' changes stay and the shake leaves none.
    void stop() override;
    // Same duration and dampening; the strength is the current one.
    ShakeAction* clone() const override;

    const engine::Point& getAmplitude() const { return m_obCurrentStrength; }
    // Takes effect at the next step and for later runs of this shake.
    void setAmplitude(const engine::Point& amplitude);
    bool isDampening() const { return m_bDampening; }
    int getShakeCount() const { return m_nShakeCount; }

private:
    engine::Point m_obStrength;         // as given
    bool m_bDampening = true;
    int m_nShakeCount = 0;
    engine::Point m_obLastOffset;       // applied by the previous step
    engine::Point m_obCurrentStrength;
};
