// Actions made of other actions: in turn, together, repeated, sped up, played backwards.
// Members are retained and are run on the composite's target.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

// Members one after the other. Every member gets startWithTarget, update(1) and stop exactly
// once and in order, even when one frame jumps over several; zero-duration members run when
// the time reaches them (those at the front in the first step).
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    // Sequence::create(a, b, c) and the nullptr- or NULL-terminated form both work.
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More... more) {
        std::vector<FiniteTimeAction*> list{first};
        (appendMember(list, more), ...);
        return create(list);
    }
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Sequence* clone() const override;
    // The members reversed, in reverse order; nullptr when one of them has no reverse.
    Sequence* reverse() const override;
    const std::vector<FiniteTimeAction*>& getActions() const { return m_actions; }
    // Re-reads the members' durations, for a kept sequence whose members were re-armed with new
    // ones; takes effect at its next run (call it while the sequence is not running).
    void refreshDurations();

    static void appendMember(std::vector<FiniteTimeAction*>& list, FiniteTimeAction* a) { list.push_back(a); }
    template <class T, class = std::enable_if_t<std::is_integral_v<T> || std::is_null_pointer_v<T>>>
    static void appendMember(std::vector<FiniteTimeAction*>&, T) {}

private:
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    std::vector<FiniteTimeAction*> m_actions;   // retained
    std::vector<float> m_starts;                // start of each member in the sequence's time
    std::vector<unsigned char> m_states;        // 0 not started, 1 running, 2 stopped
};

// Members at the same time; the duration is the longest one's, the shorter ones wait at their end.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More... more) {
        std::vector<FiniteTimeAction*> list{first};
        (Sequence::appendMember(list, more), ...);
        return create(list);
    }
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    std::vector<FiniteTimeAction*> m_actions;   // retained
    std::vector<unsigned char> m_states;        // 0 not started, 1 running, 2 stopped
};

// The inner action `times` times (restarted each time).
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return m_pInner; }

private:
    FiniteTimeAction* m_pInner = nullptr;   // retained
    unsigned int m_uTimes = 1;
    unsigned int m_uCompleted = 0;
    bool m_bInnerRunning = false;
};

// Restarts the inner action whenever it ends, carrying the time left over; never done.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    ActionInterval* getInnerAction() const { return m_pInner; }

private:
    ActionInterval* m_pInner = nullptr;     // retained
};

// Runs the inner action with its time scaled (2: twice as fast; 0: frozen).
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);
    ~Speed() override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override;
    Speed* clone() const override;
    Speed* reverse() const override;
    float getSpeed() const { return m_fSpeed; }
    void setSpeed(float speed);
    ActionInterval* getInnerAction() const { return m_pInner; }

private:
    ActionInterval* m_pInner = nullptr;     // retained
    float m_fSpeed = 1.f;
};

// Plays the inner action from its end to its start. Meant for single actions: a sequence
// played backwards restarts each member it re-enters from where the node then is.
class ReverseTime : public ActionInterval {
public:
    static ReverseTime* create(FiniteTimeAction* action);
    ~ReverseTime() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ReverseTime* clone() const override;
    // The inner action itself (an instant, which time cannot reverse, comes back wrapped).
    ActionInterval* reverse() const override;

private:
    FiniteTimeAction* m_pInner = nullptr;   // retained
};

}  // namespace engine
