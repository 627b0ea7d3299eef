// Hands touches to targeted delegates by priority, then to standard delegates.
#pragma once

#include <vector>

namespace engine {

class Touch;
class TargetedTouchDelegate;
class StandardTouchDelegate;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Targeted delegates run first, ordered by priority (more negative first, from INT_MIN up);
// among equal priorities the most recently added runs first. A delegate that claims a touch
// on began receives its moves, end and cancel; a swallowing claimer hides the touch from
// every later delegate. Standard delegates then get the touches nobody swallowed, also by
// priority. Delegates that are engine objects are retained while registered and during a
// dispatch; adds and removes made during a dispatch take effect after it.
// In detail: a delegate removed during a dispatch hears nothing more of it (and loses its claims);
// one added waits for the next event; a touch swallowed on began never reaches standard delegates,
// even after its claimer has gone. Any pointer to a registered object (the object itself, its Ref,
// or either delegate base) names its registration in remove, setPriority and isRegistered.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();

    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    // Either kind.
    void removeDelegate(const void* delegate);
    void removeAllDelegates();
    void setPriority(int priority, const void* delegate);
    bool isRegistered(const void* delegate) const;

    // One event: several touches in one phase.
    void dispatch(TouchPhase phase, const std::vector<Touch*>& touches);

    // Off: touches are dropped.
    bool isDispatchEvents() const { return m_bDispatchEvents; }
    void setDispatchEvents(bool on) { m_bDispatchEvents = on; }

private:
    struct Impl;
    Impl* m_pImpl;
    bool m_bDispatchEvents = true;
};

}  // namespace engine
