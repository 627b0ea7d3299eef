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
class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    // Advances every timer and update by dt × time scale. Called once per frame.
    void update(float dt);

    float getTimeScale() const;
    void setTimeScale(float scale);

    // Calls (target->*selector)(elapsed) every interval seconds (0: every frame), repeat + 1
    // times in all (kRepeatForever: until unscheduled), the first call after delay seconds.
    // Scheduling an already scheduled selector only changes its interval.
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
    void scheduleUpdate(Ref* target, int priority, bool paused, std::function<void(float)> update);
    void unscheduleUpdate(Ref* target);

    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;

private:
    struct Impl;
    Impl* m_pImpl;
};

}  // namespace engine
