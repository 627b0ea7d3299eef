// Actions that do their work at once, in their first step: visibility, removal, flips,
// placement and calls back into the game.
#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/Selectors.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float t) override;
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
};

// Takes the target out of its parent; with cleanup its actions and schedules stop too.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;

private:
    bool m_bCleanup = true;
};

// Only targets that are Flippable are flipped; others get a log line.
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flip);
    void update(float t) override;
    FlipX* clone() const override;
    FlipX* reverse() const override;

private:
    bool m_bFlip = false;
};

class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flip);
    void update(float t) override;
    FlipY* clone() const override;
    FlipY* reverse() const override;

private:
    bool m_bFlip = false;
};

class Place : public ActionInstant {
public:
    static Place* create(const Point& position);
    void update(float t) override;
    Place* clone() const override;
    Place* reverse() const override;

private:
    Point m_obPosition;
};

// Calls a member function of a retained object, or a function.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(Ref* selectorTarget, SEL_CallFunc selector);
    static CallFunc* create(std::function<void()> function);
    ~CallFunc() override;

    void update(float t) override;
    // Runs the call now (update(1) does this once).
    virtual void execute();
    CallFunc* clone() const override;
    CallFunc* reverse() const override;
    Ref* getSelectorTarget() const { return m_pSelectorTarget; }

protected:
    void setSelectorTarget(Ref* target);

    Ref* m_pSelectorTarget = nullptr;   // retained
    SEL_CallFunc m_pCallFunc = nullptr;
    std::function<void()> m_function;
};

// Passes the node the action runs on.
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(Ref* selectorTarget, SEL_CallFuncN selector);
    static CallFuncN* create(std::function<void(Node*)> function);

    void execute() override;
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;

private:
    SEL_CallFuncN m_pCallFuncN = nullptr;
    std::function<void(Node*)> m_functionN;
};

// Passes the node and an untouched pointer given at creation.
class CallFuncND : public CallFunc {
public:
    static CallFuncND* create(Ref* selectorTarget, SEL_CallFuncND selector, void* data);

    void execute() override;
    CallFuncND* clone() const override;
    CallFuncND* reverse() const override;

private:
    SEL_CallFuncND m_pCallFuncND = nullptr;
    void* m_pData = nullptr;            // not owned
};

// Passes an object kept alive (retained) as long as the action lives.
class CallFuncO : public CallFunc {
public:
    static CallFuncO* create(Ref* selectorTarget, SEL_CallFuncO selector, Ref* object);
    ~CallFuncO() override;

    void execute() override;
    CallFuncO* clone() const override;
    CallFuncO* reverse() const override;
    Ref* getObject() const { return m_pObject; }

private:
    SEL_CallFuncO m_pCallFuncO = nullptr;
    Ref* m_pObject = nullptr;           // retained
};

}  // namespace engine
