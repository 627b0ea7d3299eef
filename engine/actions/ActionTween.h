// Animates a named value from `from` to `to`, handing each value to the target's
// ActionTweenDelegate; a target that is not one gets a log line and nothing else.
#pragma once

#include <string>

#include "engine/actions/Action.h"

namespace engine {

class ActionTweenDelegate;

class ActionTween : public ActionInterval {
public:
    static ActionTween* create(float duration, const std::string& key, float from, float to);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionTween* clone() const override;
    // The same key with from and to swapped.
    ActionTween* reverse() const override;

    // Take effect at the next start.
    void setFrom(float from) { m_fFrom = from; }
    void setTo(float to) { m_fTo = to; }
    float getFrom() const { return m_fFrom; }
    float getTo() const { return m_fTo; }
    const std::string& getKey() const { return m_sKey; }

private:
    std::string m_sKey;
    float m_fFrom = 0.f;
    float m_fTo = 0.f;
    float m_fDelta = 0.f;
    ActionTweenDelegate* m_pDelegate = nullptr;  // the target, seen as a delegate
};

}  // namespace engine
