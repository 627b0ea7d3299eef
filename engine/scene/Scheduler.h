// Runs per-frame updates and timed selectors for nodes and for any other target.
#pragma once

#include <cfloat>
#include <climits>
#include <functional>
#include <string>

#include "engine/base/Selectors.h"

namespace engine {

constexpr unsigned int kRepeatForever = UINT_MAX - 1;

// Targets are not retained by the scheduler except while one of their callbacks runs,
// so a target may release itself inside its own callback. A target must unschedule
// everything before it is destroyed (Node does so in cleanup and in its destructor).
//
// One update: every per-frame update first (by priority), then the timers, target by target
// in the order targets were first scheduled. Anything scheduled during a frame (from
// beginFrame until the end of update, so also from a callback or from an onEnter run at the
// start of the frame) first runs in the next frame's update; what is scheduled between frames
// runs in the coming one. Unscheduling takes effect at once, even for the callback running.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    // Marks the start of a frame (the director calls it before anything else of the frame).
    void beginFrame();
    // Advances every timer and update by dt × time scale. Called once per frame; ends the frame.
    void update(float dt);

    float getTimeScale() const;
    void setTimeScale(float scale);

    // Calls (target->*selector)(elapsed) every interval seconds (0: every frame), repeat + 1
    // times in all (kRepeatForever: until unscheduled), the first call after delay seconds
    // (after one interval when delay is 0). Scheduling an already scheduled selector only
    // changes its interval.
    //
    // Elapsed: a timer with an interval keeps to its nominal times, so a frame longer than the
    // interval makes several calls in that frame, each given the nominal gap (the interval, or
    // the delay for the first call). An every-frame timer is given the time since its last
    // call (the frame's dt once running).
    void scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat,
                          float delay, bool paused);
    void scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, bool paused);
    // A callback named by key instead of a member function.
    void schedule(std::function<void(float)> callback, Ref* target, float interval, unsigned int repeat,
                  float delay, bool paused, const std::string& key);
    void unscheduleSelector(SEL_SCHEDULE selector, Ref* target);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(SEL_SCHEDULE selector, Ref* target) const;
    bool isScheduled(const std::string& key, Ref* target) const;

    // Per-frame update: lower priority runs first; equal priorities in order of scheduling.
    // A second request for a target already updated is ignored.
    void scheduleUpdate(Ref* target, int priority, bool paused, std::function<void(float)> update);
    void unscheduleUpdate(Ref* target);

    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    // Pausing applies to everything the target has scheduled; a target with nothing scheduled
    // takes the paused flag of its first schedule instead.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;

    // Tests: nothing scheduled, time scale 1, no frame in progress.
    void reset();

private:
    struct Impl;
    Impl* m_pImpl;
};

}  // namespace engine
