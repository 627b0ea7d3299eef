// Base classes of every action: a tagged piece of behaviour that runs on a target node.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

constexpr int kActionTagInvalid = -1;

class Action : public Ref {
public:
    // A fresh, autoreleased action with the same settings (not the same progress).
    virtual Action* clone() const = 0;
    // The action that undoes this one, autoreleased; nullptr where that makes no sense.
    virtual Action* reverse() const { return nullptr; }

    virtual bool isDone() const { return true; }
    // Called before the first step; running an action again restarts it from here.
    virtual void startWithTarget(Node* target);
    // Called once when the action ends or is removed; the target is then forgotten.
    virtual void stop();
    // dt in seconds since the last frame.
    virtual void step(float dt) { (void)dt; }
    // t in [0, 1]: the normalised time of the action.
    virtual void update(float t) { (void)t; }

    Node* getTarget() const { return m_pTarget; }
    void setTarget(Node* target) { m_pTarget = target; }
    Node* getOriginalTarget() const { return m_pOriginalTarget; }
    void setOriginalTarget(Node* target) { m_pOriginalTarget = target; }
    int getTag() const { return m_nTag; }
    void setTag(int tag) { m_nTag = tag; }

protected:
    Action() = default;

    Node* m_pTarget = nullptr;           // not retained: the action manager retains the target
    Node* m_pOriginalTarget = nullptr;
    int m_nTag = kActionTagInvalid;
};

// An action with a duration.
class FiniteTimeAction : public Action {
public:
    FiniteTimeAction* reverse() const override { return nullptr; }
    float getDuration() const { return m_fDuration; }
    void setDuration(float d) { m_fDuration = d; }

protected:
    float m_fDuration = 0.f;
};

// Runs over its duration; a duration of 0 completes in the first step without division by zero.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* reverse() const override { return nullptr; }
    float getElapsed() const { return m_fElapsed; }
    bool isDone() const override;
    void step(float dt) override;
    void startWithTarget(Node* target) override;

protected:
    bool initWithDuration(float d);

    float m_fElapsed = 0.f;
    bool m_bFirstTick = true;
};

// Completes in the step after it starts.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* reverse() const override { return nullptr; }
    bool isDone() const override { return m_bDone; }
    void step(float dt) override;
    void startWithTarget(Node* target) override;

protected:
    bool m_bDone = false;
};

}  // namespace engine
