// Composite actions. Sequence and Spawn keep a state per member so that start, the final
// update and stop reach each member exactly once, whatever the size of the time steps.
#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Drives groups of child actions from one clock on one node. A create call retains the children;
// startWithTarget, update or step, and stop then pass control down to them. Sequence, Spawn and
// Repeat turn the normalised time into their own time with timeAt and hand a child its 0..1 share,
// while RepeatForever and Speed pass on frame time and ReverseTime mirrors it. The states below,
// or a flag in Repeat, record which children are running, so stop reaches only those. A child may
// stop its parent in mid-call, which is why m_pTarget is tested again between children.
enum : unsigned char { kNotStarted = 0, kRunning = 1, kStopped = 2 };

// Keeps the caller's order. Starts and states are indexed by this filtered list, so in {a, null,
// b} the index of b is 1.
std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions, const char* who) {
    std::vector<FiniteTimeAction*> out;
    out.reserve(actions.size());
    for (FiniteTimeAction* a : actions) {
        if (a) {
            out.push_back(a);
        } else {
            log(LogLevel::Warning, "%s: a member is null, skipped", who);
        }
    }
    return out;
}

// Both tests are false for NaN, so it comes out as 0.
float clamp01(float v) { return v >= 1.f ? 1.f : (v > 0.f ? v : 0.f); }

// The composite's own time at t; exact at the end, and never 0 * huge or NaN at the start.
float timeAt(float t, float duration) {
    // Back and elastic easing can push the time outside 0..1; these two tests hold it at the
    // nearer end.
    if (t >= 1.f) return duration;
    if (!(t > 0.f)) return 0.f;
    return t * duration;
}

// A member's reverse as a finite action, or nullptr.
FiniteTimeAction* finiteReverse(const FiniteTimeAction* a) { return a->reverse(); }

// clone returns a wider type than the members have, hence the cast; it gives null when the copy is
// not a finite action.
FiniteTimeAction* finiteClone(const FiniteTimeAction* a) { return dynamic_cast<FiniteTimeAction*>(a->clone()); }

}  // namespace

// ---- Sequence ----

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence;
    s->initWithActions(actions);
    s->autorelease();
    return s;
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
}

// Lays the members end to end: durations 1, 0 and 2 give starts 0, 1 and 1 and a total of 3. No
// members give a duration of 0. An action listed twice is retained twice, matching the one release
// per entry in the destructor.
bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    m_actions = withoutNulls(actions, "Sequence");
    float total = 0.f;
    m_starts.clear();
    for (FiniteTimeAction* a : m_actions) {
        a->retain();
        m_starts.push_back(total);
        total += a->getDuration();
    }
    m_states.assign(m_actions.size(), kNotStarted);
    return initWithDuration(total);
}

// Repeats the running sum of initWithActions over the same members. If the first of two goes from
// 1 to 2, the second's start moves from 1 to 2 and the total grows by 1.
void Sequence::refreshDurations() {
    float total = 0.f;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        m_starts[i] = total;
        total += m_actions[i]->getDuration();
    }
    initWithDuration(total);
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : m_actions) a->release();
}

// Only resets the states. update starts each member when its turn comes, so a member begins from
// the node as the earlier ones left it.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(m_states.begin(), m_states.end(), kNotStarted);
}

// Finds the member that owns the present moment, finishes those before it, then advances it. With
// durations 1, 0 and 2, t = 0.5 is time 1.5: the first two are started, updated to 1 and stopped,
// and the third gets (1.5 - 1) / 2 = 0.25.
void Sequence::update(float t) {
    if (!m_pTarget || m_actions.empty()) return;
    const size_t n = m_actions.size();
    // At the end use the exact total, so rounding cannot leave the last member short of it.
    const float now = timeAt(t, m_fDuration);
    // Stays n when the time is past every member, as at the end. The strict comparison below gives
    // a moment on a boundary to the next member and steps over members of zero duration.
    size_t current = n;
    for (size_t i = 0; i < n; ++i) {
        if (now < m_starts[i] + m_actions[i]->getDuration()) {
            current = i;
            break;
        }
    }
    // Time went backwards (ReverseTime): later members go back to their start and wait.
    for (size_t i = n; i-- > current + 1;) {
        if (m_states[i] == kRunning) {
            m_actions[i]->update(0.f);
            m_actions[i]->stop();
        }
        // Makes the member start afresh when the time reaches it again.
        m_states[i] = kNotStarted;
    }
    for (size_t i = 0; i < current && i < n; ++i) {
        // Finished in an earlier update; skipping it keeps its last update and stop from being
        // repeated.
        if (m_states[i] == kStopped) continue;
        if (m_states[i] == kNotStarted) {
            m_actions[i]->startWithTarget(m_pTarget);
            m_states[i] = kRunning;
        }
        m_actions[i]->update(1.f);
        m_actions[i]->stop();
        m_states[i] = kStopped;
        if (!m_pTarget) return;  // stopped from inside the member
    }
    if (current < n) {
        FiniteTimeAction* a = m_actions[current];
        // Covers a first visit as well as a stopped member that the time has moved back into.
        if (m_states[current] != kRunning) {
            a->startWithTarget(m_pTarget);
            m_states[current] = kRunning;
        }
        float d = a->getDuration();
        a->update(d > 0.f ? clamp01((now - m_starts[current]) / d) : 1.f);
    }
}

void Sequence::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_states[i] == kRunning) {
            // Marked before the call, so a nested stop finds nothing left to do for this member.
            m_states[i] = kStopped;
            m_actions[i]->stop();
        }
    }
    ActionInterval::stop();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    // A null copy is dropped by create with a warning.
    for (const FiniteTimeAction* a : m_actions) copies.push_back(finiteClone(a));
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (size_t i = m_actions.size(); i-- > 0;) {
        FiniteTimeAction* r = finiteReverse(m_actions[i]);
        if (!r) {
            log(LogLevel::Warning, "Sequence: member %zu has no reverse, so neither has the sequence", i);
            return nullptr;
        }
        reversed.push_back(r);
    }
    return create(reversed);
}

// ---- Spawn ----

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn;
    s->initWithActions(actions);
    s->autorelease();
    return s;
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
}

// No start offsets are needed, because all members begin at 0. Durations 1 and 3 give 3; no
// members give 0.
bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    m_actions = withoutNulls(actions, "Spawn");
    float longest = 0.f;
    for (FiniteTimeAction* a : m_actions) {
        a->retain();
        longest = std::max(longest, a->getDuration());
    }
    m_states.assign(m_actions.size(), kNotStarted);
    return initWithDuration(longest);
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : m_actions) a->release();
}

// All members are started here, before any of them has had an update from this run.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (size_t i = 0; i < m_actions.size(); ++i) {
        m_actions[i]->startWithTarget(target);
        m_states[i] = kRunning;
    }
}

// Measures the shared time against each member's own duration. With durations 1 and 3, t = 0.5 is
// time 1.5: the first gets update(1) and stop, the second gets 0.5.
void Spawn::update(float t) {
    if (!m_pTarget) return;
    const float now = timeAt(t, m_fDuration);
    for (size_t i = 0; i < m_actions.size() && m_pTarget; ++i) {
        FiniteTimeAction* a = m_actions[i];
        float d = a->getDuration();
        if (m_states[i] == kStopped) {
            if (now >= d) continue;
            a->startWithTarget(m_pTarget);  // time went backwards into this member
            m_states[i] = kRunning;
        } else if (m_states[i] == kNotStarted) {
            a->startWithTarget(m_pTarget);
            m_states[i] = kRunning;
        }
        // True at once for a zero duration, so such a member finishes in the first update.
        if (now >= d) {
            a->update(1.f);
            a->stop();
            m_states[i] = kStopped;
        } else {
            // Here d is greater than now, which is not negative, so the division is never by zero.
            a->update(clamp01(now / d));
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_states[i] == kRunning) {
            m_states[i] = kStopped;
            m_actions[i]->stop();
        }
    }
    ActionInterval::stop();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const FiniteTimeAction* a : m_actions) copies.push_back(finiteClone(a));
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const FiniteTimeAction* a : m_actions) {
        // The list order is kept: it decides only who is updated first within a frame, not when a
        // member plays.
        FiniteTimeAction* r = finiteReverse(a);
        if (!r) {
            log(LogLevel::Warning, "Spawn: a member has no reverse, so neither has the spawn");
            return nullptr;
        }
        reversed.push_back(r);
    }
    return create(reversed);
}

// ---- Repeat ----

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        log(LogLevel::Warning, "Repeat: no action to repeat");
        return nullptr;
    }
    if (times == 0) {
        log(LogLevel::Warning, "Repeat: 0 times is not valid, using 1");
        times = 1;
    }
    auto* r = new Repeat;
    assignRetained(r->m_pInner, action);
    r->m_uTimes = times;
    // An inner action of 0.5 run 3 times lasts 1.5. The total is fixed here while update reads the
    // inner duration again, so the two must stay in step.
    r->initWithDuration(action->getDuration() * static_cast<float>(times));
    r->autorelease();
    return r;
}

Repeat::~Repeat() { safeRelease(m_pInner); }

// Starts the first round; update starts each later one after stopping the round before it.
void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_uCompleted = 0;
    m_pInner->startWithTarget(target);
    m_bInnerRunning = true;
}

// Finishes the rounds the time has passed, then advances the one in progress. With an inner
// duration of 0.5 and 3 times, t = 0.8 is time 1.2: floor(2.4) = 2 rounds are completed and the
// third gets (1.2 - 1.0) / 0.5 = 0.4.
void Repeat::update(float t) {
    if (!m_pTarget) return;
    const float d = m_pInner->getDuration();
    const float now = timeAt(t, m_fDuration);
    // At the end all rounds count as reached, whatever now / d would round to.
    unsigned int reached = m_uTimes;
    if (t < 1.f) {
        // The minimum is taken while the value is still a float, which keeps the conversion to
        // unsigned in range. Without a duration no round is reached before t is 1, and then all of
        // them run in that one call.
        reached = d > 0.f ? static_cast<unsigned int>(std::min(std::floor(now / d), static_cast<float>(m_uTimes))) : 0u;
    }
    while (m_uCompleted < reached && m_pTarget) {
        if (!m_bInnerRunning) {
            m_pInner->startWithTarget(m_pTarget);
            m_bInnerRunning = true;
        }
        m_pInner->update(1.f);
        m_pInner->stop();
        m_bInnerRunning = false;
        ++m_uCompleted;
    }
    // False after the last round, so the inner action is not started once too often.
    if (m_uCompleted < m_uTimes && m_pTarget) {
        if (!m_bInnerRunning) {
            m_pInner->startWithTarget(m_pTarget);
            m_bInnerRunning = true;
        }
        float local = d > 0.f ? clamp01((now - static_cast<float>(m_uCompleted) * d) / d) : 0.f;
        m_pInner->update(local);
    }
}

void Repeat::stop() {
    if (m_bInnerRunning) {
        // Cleared before the call, so a nested stop does not reach the inner action a second time.
        m_bInnerRunning = false;
        m_pInner->stop();
    }
    ActionInterval::stop();
}

Repeat* Repeat::clone() const { return create(finiteClone(m_pInner), m_uTimes); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = finiteReverse(m_pInner);
    return r ? create(r, m_uTimes) : nullptr;
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        log(LogLevel::Warning, "RepeatForever: no action to repeat");
        return nullptr;
    }
    auto* r = new RepeatForever;
    assignRetained(r->m_pInner, action);
    // The loop has no length of its own: step follows the inner action and isDone ignores this 0.
    // As a member of a Sequence or Spawn it would count as having no duration.
    r->initWithDuration(0.f);
    r->autorelease();
    return r;
}

RepeatForever::~RepeatForever() { safeRelease(m_pInner); }

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_pInner->startWithTarget(target);
}

// Gives the frame time straight to the inner action, which keeps its own clock. With a duration of
// 1 and 1.25 elapsed, the inner action is stopped, started again and stepped by the 0.25 left
// over.
void RepeatForever::step(float dt) {
    if (!m_pTarget) return;
    m_pInner->step(dt);
    if (!m_pInner->isDone() || !m_pTarget) return;
    const float d = m_pInner->getDuration();
    // The time past the end carries into the next round, so the loop keeps its rhythm.
    float over = m_pInner->getElapsed() - d;
    // Whole rounds missed in a long frame are dropped, not played: 1.75 over with a duration of
    // 0.5 becomes 0.25.
    if (d > 0.f && over > d) over = std::fmod(over, d);
    m_pInner->stop();
    m_pInner->startWithTarget(m_pTarget);
    // An inner action without duration runs once per frame, not again in this one.
    if (d <= 0.f) return;
    m_pInner->step(0.f);
    if (over > 0.f) m_pInner->step(over);
}

void RepeatForever::stop() {
    m_pInner->stop();
    ActionInterval::stop();
}

RepeatForever* RepeatForever::clone() const {
    return create(dynamic_cast<ActionInterval*>(m_pInner->clone()));
}

RepeatForever* RepeatForever::reverse() const {
    // An inner action without a reverse arrives as null, which create logs and answers with null.
    return create(m_pInner->reverse());
}

// ---- Speed ----

Speed* Speed::create(ActionInterval* action, float speed) {
    if (!action) {
        log(LogLevel::Warning, "Speed: no action to run");
        return nullptr;
    }
    auto* s = new Speed;
    assignRetained(s->m_pInner, action);
    // An invalid speed is refused by setSpeed, so the new action keeps the default of 1.
    s->setSpeed(speed);
    s->autorelease();
    return s;
}

Speed::~Speed() { safeRelease(m_pInner); }

void Speed::setSpeed(float speed) {
    // The negated comparison also catches NaN. Infinity is refused because multiplied by a zero dt
    // it would give NaN.
    if (!(speed >= 0.f) || !std::isfinite(speed)) {
        log(LogLevel::Warning, "Speed: %f is not a valid speed, keeping %f", static_cast<double>(speed),
            static_cast<double>(m_fSpeed));
        return;
    }
    m_fSpeed = speed;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_pInner->startWithTarget(target);
}

// Only the coming frame time is scaled, so changing the speed in mid-run causes no jump. At speed
// 2 a step of 0.1 moves the inner action by 0.2.
void Speed::step(float dt) { m_pInner->step(dt * m_fSpeed); }

void Speed::stop() {
    m_pInner->stop();
    Action::stop();
}

// The end is the inner action's own, so around a RepeatForever it never comes.
bool Speed::isDone() const { return m_pInner->isDone(); }

Speed* Speed::clone() const { return create(dynamic_cast<ActionInterval*>(m_pInner->clone()), m_fSpeed); }

Speed* Speed::reverse() const {
    ActionInterval* r = m_pInner->reverse();
    return r ? create(r, m_fSpeed) : nullptr;
}

// ---- ReverseTime ----

ReverseTime* ReverseTime::create(FiniteTimeAction* action) {
    if (!action) {
        log(LogLevel::Warning, "ReverseTime: no action to reverse");
        return nullptr;
    }
    auto* r = new ReverseTime;
    assignRetained(r->m_pInner, action);
    r->initWithDuration(action->getDuration());
    r->autorelease();
    return r;
}

ReverseTime::~ReverseTime() { safeRelease(m_pInner); }

// The inner action starts from the node as it is now; an update at t = 0 then shows that action's
// end.
void ReverseTime::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_pInner->startWithTarget(target);
}

// t = 0.25 gives the inner action 0.75. A Sequence or Spawn inside sees its time fall, which is
// the case their restart branches handle.
void ReverseTime::update(float t) {
    if (m_pTarget) m_pInner->update(1.f - t);
}

void ReverseTime::stop() {
    m_pInner->stop();
    ActionInterval::stop();
}

ReverseTime* ReverseTime::clone() const { return create(finiteClone(m_pInner)); }

// Works on a copy, so running the result leaves this action's own inner action untouched.
ActionInterval* ReverseTime::reverse() const {
    FiniteTimeAction* copy = finiteClone(m_pInner);
    if (auto* interval = dynamic_cast<ActionInterval*>(copy)) return interval;
    return create(copy);
}

}  // namespace engine
