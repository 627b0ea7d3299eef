// Timers and per-frame updates; removal during a pass only marks, the pass end sweeps.
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace engine {

namespace {

// Frame times are summed in double and compared with a little slack, so that six frames of
// 1/60 s make the 0.1 s a game asks for instead of landing one frame late.
constexpr double kDueSlack = 1e-6;
// A timer far shorter than a frame is not allowed to spin a frame forever.
constexpr int kMaxCallsPerFrame = 1000;

// Runs per-frame updates and timed callbacks, grouped by target address. Each pass calls the
// update entries in priority order, then the armed timers target by target, then sweeps. During a
// pass, removal only sets marks, so the indexes and pointers held by the running loops stay valid.
// Work scheduled between beginFrame and the end of update waits for the next pass: update entries
// sit in a pending list and timers stay unarmed.
struct TargetState;

// Identified by its selector or, when bKeyed is set, by sKey. Each one is held through a
// unique_ptr, so a Timer pointer stays good when a callback schedules more and the vector grows.
struct Timer {
    SEL_SCHEDULE selector = nullptr;
    std::string sKey;
    bool bKeyed = false;
    std::function<void(float)> callback;
    double dInterval = 0.0;
    double dDelay = 0.0;
    // Counts the calls after the first: 0 gives one call, 2 gives three.
    unsigned int uRepeat = kRepeatForever;
    unsigned int uCalls = 0;
    double dAccumulated = 0.0;   // time since the last call (or since it was armed)
    bool bArmed = false;         // false until the frame that scheduled it is over
    bool bRemoved = false;
};

// Neither pointer owns anything. pState stays valid because a state is swept only after its marked
// entry has been dropped.
struct UpdateEntry {
    Ref* pTarget = nullptr;
    TargetState* pState = nullptr;
    int nPriority = 0;
    uint64_t uSequence = 0;
    std::function<void(float)> callback;
    bool bRemoved = false;
};

struct TargetState {
    Ref* pTarget = nullptr;
    bool bPaused = false;
    std::vector<std::unique_ptr<Timer>> timers;
    // Points into updates or pending, whichever holds the entry, and is cleared as soon as the
    // entry is marked removed.
    UpdateEntry* pUpdate = nullptr;

    bool isLive() const {
        if (pUpdate) return true;
        for (const auto& t : timers)
            if (!t->bRemoved) return true;
        return false;
    }
};

// Lower priorities run first; equal ones run in the order they were scheduled, thanks to the
// sequence number.
bool runsBefore(const std::unique_ptr<UpdateEntry>& a, const std::unique_ptr<UpdateEntry>& b) {
    if (a->nPriority != b->nPriority) return a->nPriority < b->nPriority;
    return a->uSequence < b->uSequence;
}

}  // namespace

struct Scheduler::Impl {
    float fTimeScale = 1.f;
    bool bUpdating = false;
    bool bInFrame = false;
    uint64_t uNextSequence = 0;
    std::vector<std::unique_ptr<UpdateEntry>> updates;   // sorted; runs this frame
    std::vector<std::unique_ptr<UpdateEntry>> pending;   // scheduled during the frame
    std::unordered_map<Ref*, std::unique_ptr<TargetState>> states;
    // The map has no dependable order, so this list decides the order in which targets' timers
    // run.
    std::vector<TargetState*> order;                    // targets by first scheduling

    bool deferring() const { return bUpdating || bInFrame; }

    TargetState* find(Ref* target) const {
        auto it = states.find(target);
        return it == states.end() ? nullptr : it->second.get();
    }

    // The paused argument counts only for a new or dead state; a target that still has work keeps
    // its current pause flag. Dead states can be found here during a pass, before the sweep has
    // dropped them.
    TargetState* obtain(Ref* target, bool paused) {
        TargetState* s = find(target);
        if (!s) {
            auto owned = std::make_unique<TargetState>();
            owned->pTarget = target;
            owned->bPaused = paused;
            s = owned.get();
            states.emplace(target, std::move(owned));
            order.push_back(s);
        } else if (!s->isLive()) {
            s->bPaused = paused;   // a new life at an old address
        }
        return s;
    }

    // A null key means a search by selector. A null state is accepted, so callers can pass the
    // result of find straight in. Marked timers are skipped, which lets a callback remove a timer
    // and schedule it again within one pass.
    Timer* findTimer(TargetState* s, SEL_SCHEDULE selector, const std::string* key) const {
        if (!s) return nullptr;
        for (const auto& t : s->timers) {
            if (t->bRemoved) continue;
            if (key ? (t->bKeyed && t->sKey == *key) : (!t->bKeyed && t->selector == selector)) return t.get();
        }
        return nullptr;
    }

    void addTimer(TargetState* s, std::unique_ptr<Timer> timer) {
        timer->bArmed = !deferring();
        s->timers.push_back(std::move(timer));
    }

    // Outside a pass this sweeps at once, which may destroy both the timer and the state, so
    // callers must not touch either afterwards.
    void removeTimer(TargetState* s, Timer* timer) {
        timer->bRemoved = true;
        if (!bUpdating) sweep(s);
    }

    // pUpdate is cleared before the sweep, because isLive would otherwise keep the target. The
    // entry may be in either list, so both are cleaned. As with removeTimer, the state may be gone
    // on return.
    void removeUpdate(TargetState* s) {
        if (!s->pUpdate) return;
        s->pUpdate->bRemoved = true;
        s->pUpdate = nullptr;
        if (!bUpdating) {
            auto dead = [](const std::unique_ptr<UpdateEntry>& e) { return e->bRemoved; };
            updates.erase(std::remove_if(updates.begin(), updates.end(), dead), updates.end());
            pending.erase(std::remove_if(pending.begin(), pending.end(), dead), pending.end());
            sweep(s);
        }
    }

    // Drops removed timers of one target, and the target when nothing is left.
    void sweep(TargetState* s) {
        auto& ts = s->timers;
        ts.erase(std::remove_if(ts.begin(), ts.end(), [](const std::unique_ptr<Timer>& t) { return t->bRemoved; }),
                 ts.end());
        if (s->isLive()) return;
        // The plain pointer leaves the list before the map entry, which owns the state, is
        // destroyed.
        order.erase(std::remove(order.begin(), order.end(), s), order.end());
        states.erase(s->pTarget);
    }

    void mergePending() {
        for (auto& e : pending) {
            if (e->bRemoved) continue;
            // Inserting after equals keeps the list sorted: a new entry of priority 0 goes into
            // priorities 0, 0, 5 at index 2.
            auto at = std::upper_bound(updates.begin(), updates.end(), e, runsBefore);
            updates.insert(at, std::move(e));
        }
        pending.clear();
    }

    // After a pass: sweep what was removed, arm what was scheduled during the frame.
    void endPass() {
        updates.erase(std::remove_if(updates.begin(), updates.end(),
                                     [](const std::unique_ptr<UpdateEntry>& e) { return e->bRemoved; }),
                      updates.end());
        mergePending();
        // Sweeping erases from order, so the loop runs over a copy. Each state is listed once and
        // a sweep frees only its own, so the remaining pointers in the copy stay valid.
        std::vector<TargetState*> snapshot = order;
        for (TargetState* s : snapshot) {
            for (auto& t : s->timers) t->bArmed = true;
            sweep(s);
        }
    }

    static void call(Ref* target, const std::function<void(float)>& callback, float elapsed) {
        // The target may release itself (or be released) inside; it must outlive the call.
        target->retain();
        std::function<void(float)> keep = callback;   // the timer may be replaced meanwhile
        keep(elapsed);
        target->release();
    }

    // Time left over carries into later frames. With interval 0.1 and a frame of 0.25, two calls
    // are made, each told 0.1, and 0.05 remains. A delay replaces the first interval only: delay 1
    // with interval 0.5 calls at 1, 1.5 and 2.
    void runTimer(TargetState* s, Timer* t, double dt) {
        t->dAccumulated += dt;
        bool delayed = t->uCalls == 0 && t->dDelay > 0.0;
        // A zero interval means one call per pass, given all the time since the last one. It is
        // still called when the time scale is 0, with an elapsed time of 0, once any delay is
        // over.
        if (t->dInterval <= 0.0) {
            if (delayed && t->dAccumulated + kDueSlack < t->dDelay) return;
            float elapsed = static_cast<float>(t->dAccumulated);
            t->dAccumulated = 0.0;
            fire(s, t, elapsed);
            return;
        }
        for (int n = 0; n < kMaxCallsPerFrame; ++n) {
            // Checked before each round, since the callback just made may have removed the timer
            // or paused its target. After a pause the remaining time is kept.
            if (t->bRemoved || s->bPaused) return;
            double gap = (t->uCalls == 0 && t->dDelay > 0.0) ? t->dDelay : t->dInterval;
            if (t->dAccumulated + kDueSlack < gap) return;
            t->dAccumulated -= gap;
            fire(s, t, static_cast<float>(gap));
        }
        // Reached only when the call limit is used up; the backlog is dropped. An interval of
        // 0.0001 in a 0.5 s frame is due 5000 times, gets 1000 calls, and the other 0.4 s is
        // forgotten.
        if (!t->bRemoved) t->dAccumulated = 0.0;
    }

    // The timer is only marked here, never deleted, so runTimer can still read it after the
    // callback returns.
    void fire(TargetState* s, Timer* t, float elapsed) {
        ++t->uCalls;
        // The last call removes the timer first, so the callback may schedule it afresh.
        if (t->uRepeat != kRepeatForever && t->uCalls > t->uRepeat) t->bRemoved = true;
        call(s->pTarget, t->callback, elapsed);
    }
};

Scheduler::Scheduler() : m_pImpl(new Impl) {}

Scheduler::~Scheduler() { delete m_pImpl; }

void Scheduler::beginFrame() { m_pImpl->bInFrame = true; }

void Scheduler::update(float dt) {
    Impl& m = *m_pImpl;
    if (m.bUpdating) {
        log(LogLevel::Warning, "Scheduler: update called from inside an update; ignored");
        return;
    }
    m.bUpdating = true;
    double scaled = static_cast<double>(dt) * m.fTimeScale;

    // Entries added meanwhile go to pending, so this vector only gains removal marks.
    for (size_t i = 0; i < m.updates.size(); ++i) {
        UpdateEntry* e = m.updates[i].get();
        if (e->bRemoved || e->pState->bPaused) continue;
        Impl::call(e->pTarget, e->callback, static_cast<float>(scaled));
    }

    // Indexes are used and sizes read afresh because callbacks may add targets and timers, which
    // can move the vectors' storage. Those new timers are not armed yet, so this pass skips them.
    for (size_t i = 0; i < m.order.size(); ++i) {
        TargetState* s = m.order[i];
        for (size_t j = 0; j < s->timers.size(); ++j) {
            if (s->bPaused) break;
            Timer* t = s->timers[j].get();
            if (t->bRemoved || !t->bArmed) continue;
            m.runTimer(s, t, scaled);
        }
    }

    m.bUpdating = false;
    m.bInFrame = false;
    m.endPass();
}

float Scheduler::getTimeScale() const { return m_pImpl->fTimeScale; }

void Scheduler::setTimeScale(float scale) {
    // The negated test refuses NaN along with negative values; 0 is accepted and stops the clock.
    if (!(scale >= 0.f)) {
        log(LogLevel::Warning, "Scheduler: time scale %f refused; kept %f", scale, m_pImpl->fTimeScale);
        return;
    }
    m_pImpl->fTimeScale = scale;
}

// The target is not retained between calls, so whatever is scheduled for it must be removed before
// it is destroyed.
void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat,
                                 float delay, bool paused) {
    if (!selector || !target) {
        log(LogLevel::Warning, "Scheduler: selector scheduled without a selector or a target; ignored");
        return;
    }
    Impl& m = *m_pImpl;
    TargetState* s = m.obtain(target, paused);
    // Scheduling again changes only the interval; the repeat count, delay, calls made and time
    // gathered stay. A timer 0.4 s into its wait that is given an interval of 0.3 is due at its
    // next pass.
    if (Timer* existing = m.findTimer(s, selector, nullptr)) {
        existing->dInterval = std::max(0.f, interval);
        return;
    }
    auto t = std::make_unique<Timer>();
    t->selector = selector;
    t->callback = [target, selector](float dt) { (target->*selector)(dt); };
    t->dInterval = std::max(0.f, interval);
    t->dDelay = std::max(0.f, delay);
    t->uRepeat = repeat;
    m.addTimer(s, std::move(t));
}

void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, bool paused) {
    scheduleSelector(selector, target, interval, kRepeatForever, 0.f, paused);
}

void Scheduler::schedule(std::function<void(float)> callback, Ref* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
    // The key is the only thing that identifies such a timer later, so an empty one is refused.
    if (!callback || !target || key.empty()) {
        log(LogLevel::Warning, "Scheduler: callback scheduled without a callback, a target or a key; ignored");
        return;
    }
    Impl& m = *m_pImpl;
    TargetState* s = m.obtain(target, paused);
    if (Timer* existing = m.findTimer(s, nullptr, &key)) {
        existing->dInterval = std::max(0.f, interval);
        return;
    }
    auto t = std::make_unique<Timer>();
    t->bKeyed = true;
    t->sKey = key;
    t->callback = std::move(callback);
    t->dInterval = std::max(0.f, interval);
    t->dDelay = std::max(0.f, delay);
    t->uRepeat = repeat;
    m.addTimer(s, std::move(t));
}

void Scheduler::unscheduleSelector(SEL_SCHEDULE selector, Ref* target) {
    TargetState* s = m_pImpl->find(target);
    if (Timer* t = m_pImpl->findTimer(s, selector, nullptr)) m_pImpl->removeTimer(s, t);
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    TargetState* s = m_pImpl->find(target);
    if (Timer* t = m_pImpl->findTimer(s, nullptr, &key)) m_pImpl->removeTimer(s, t);
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, Ref* target) const {
    return m_pImpl->findTimer(m_pImpl->find(target), selector, nullptr) != nullptr;
}

bool Scheduler::isScheduled(const std::string& key, Ref* target) const {
    return m_pImpl->findTimer(m_pImpl->find(target), nullptr, &key) != nullptr;
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, std::function<void(float)> update) {
    if (!target || !update) {
        log(LogLevel::Warning, "Scheduler: update scheduled without a target or a callback; ignored");
        return;
    }
    Impl& m = *m_pImpl;
    TargetState* s = m.obtain(target, paused);
    // A second request is ignored, including its priority and callback; to change them, unschedule
    // first, which also works from inside a pass.
    if (s->pUpdate) return;
    auto e = std::make_unique<UpdateEntry>();
    e->pTarget = target;
    e->pState = s;
    e->nPriority = priority;
    e->uSequence = m.uNextSequence++;
    e->callback = std::move(update);
    s->pUpdate = e.get();
    if (m.deferring()) {
        m.pending.push_back(std::move(e));
    } else {
        auto at = std::upper_bound(m.updates.begin(), m.updates.end(), e, runsBefore);
        m.updates.insert(at, std::move(e));
    }
}

void Scheduler::unscheduleUpdate(Ref* target) {
    if (TargetState* s = m_pImpl->find(target)) m_pImpl->removeUpdate(s);
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    Impl& m = *m_pImpl;
    TargetState* s = m.find(target);
    if (!s) return;
    for (auto& t : s->timers) t->bRemoved = true;
    // Only one branch may sweep: removeUpdate can already have destroyed the state.
    if (s->pUpdate) {
        m.removeUpdate(s);   // sweeps the target when not updating
    } else if (!m.bUpdating) {
        m.sweep(s);
    }
}

void Scheduler::unscheduleAll() {
    Impl& m = *m_pImpl;
    // Clearing the containers during a pass would destroy the entry or timer whose callback is
    // running, so everything is marked and endPass does the sweeping.
    if (m.bUpdating) {
        for (TargetState* s : m.order) {
            for (auto& t : s->timers) t->bRemoved = true;
            if (s->pUpdate) {
                s->pUpdate->bRemoved = true;
                s->pUpdate = nullptr;
            }
        }
        for (auto& e : m.pending) e->bRemoved = true;
        return;
    }
    m.updates.clear();
    m.pending.clear();
    m.order.clear();
    m.states.clear();
}

// A target with nothing scheduled has no state, so pausing it has no effect on what is scheduled
// later.
void Scheduler::pauseTarget(Ref* target) {
    if (TargetState* s = m_pImpl->find(target)) s->bPaused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    if (TargetState* s = m_pImpl->find(target)) s->bPaused = false;
}

bool Scheduler::isTargetPaused(Ref* target) const {
    TargetState* s = m_pImpl->find(target);
    return s && s->bPaused;
}

// Called from inside a pass, this only marks the work as removed; bUpdating stays set and the
// running update finishes with its own sweep.
void Scheduler::reset() {
    unscheduleAll();
    m_pImpl->fTimeScale = 1.f;
    m_pImpl->bInFrame = false;
}

}  // namespace engine
