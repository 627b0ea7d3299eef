// Actions that run an interval action through an easing curve (see Easing.h).
#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/Easing.h"

namespace engine {

// Runs the inner action with its normalised time passed through ease().
class ActionEase : public ActionInterval {
public:
    // Gives back the reference taken by initWithAction.
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    // Borrowed: the ease keeps its own reference, so a caller who holds on to the action must
    // retain it.
    ActionInterval* getInnerAction() const { return m_pInner; }

protected:
    bool initWithAction(ActionInterval* action);
    // The plain version leaves the time as it is. An override should give 0 at 0 and 1 at 1, or
    // the inner action will not finish at its end.
    virtual float ease(float t) const { return t; }
    // What every create shares: an autoreleased T around the action, or null and a log line.
    template <class T>
    static T* make(ActionInterval* action, const char* name) {
        // Tested before anything is allocated, so the subclasses' create methods have only a null
        // result to pass on.
        if (!action) {
            logMissingAction(name);
            return nullptr;
        }
        // T needs a default constructor reachable from here; parameters such as the rate are set
        // by the caller afterwards.
        auto* e = new T;
        e->initWithAction(action);
        e->autorelease();
        return e;
    }
    static void logMissingAction(const char* name);

    // Null only until initWithAction has run. startWithTarget and stop use it without a test, so
    // an ease has to be built through create.
    ActionInterval* m_pInner = nullptr;     // retained
};

// Power curves with a rate (2: quadratic).
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return m_fRate; }
    // ease reads the rate on every update, so a change in mid-run shows at once and can make the
    // target jump.
    void setRate(float rate) { m_fRate = rate; }

protected:
    float m_fRate = 2.f;
};

class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    ActionInterval* reverse() const override;

protected:
    // Slow start for rates above 1: at rate 2, t = 0.5 gives 0.25.
    float ease(float t) const override { return easing::easeIn(t, m_fRate); }
};

class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    // Fast start for rates above 1, using the inverse power: at rate 2, t = 0.25 gives 0.5.
    float ease(float t) const override { return easing::easeOut(t, m_fRate); }
};

class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    // Eases in up to the middle and out after it: at rate 2, t = 0.25 gives 0.125 and t = 0.75
    // gives 0.875.
    float ease(float t) const override { return easing::easeInOut(t, m_fRate); }
};

// Elastic curves with a period in normalised time.
class EaseElastic : public ActionEase {
public:
    float getPeriod() const { return m_fPeriod; }
    // A period of 0 or less is stored as given, but the curves then use kElasticPeriod in its
    // place.
    void setPeriod(float period) { m_fPeriod = period; }

protected:
    float m_fPeriod = easing::kElasticPeriod;
};

class EaseElasticIn : public EaseElastic {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = easing::kElasticPeriod);
    EaseElasticIn* clone() const override;
    ActionInterval* reverse() const override;

protected:
    // The swings grow towards the end and can go below 0, taking the inner action to before its
    // start.
    float ease(float t) const override { return easing::elasticIn(t, m_fPeriod); }
};

class EaseElasticOut : public EaseElastic {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = easing::kElasticPeriod);
    EaseElasticOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    // The swings come first and fade, and can go above 1, taking the inner action past its end.
    float ease(float t) const override { return easing::elasticOut(t, m_fPeriod); }
};

class EaseElasticInOut : public EaseElastic {
public:
    static EaseElasticInOut* create(ActionInterval* action, float period = easing::kElasticPeriod);
    EaseElasticInOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    // Swings on both sides of the middle, strongest around t = 0.5.
    float ease(float t) const override { return easing::elasticInOut(t, m_fPeriod); }
};

// The curves without parameters; the reverse of an In is the Out of the reversed action.
#define ENGINE_DECLARE_EASE(Name, curve)                                      \
    class Name : public ActionEase {                                          \
    public:                                                                   \
        static Name* create(ActionInterval* action);                          \
        Name* clone() const override;                                         \
        ActionInterval* reverse() const override;                             \
                                                                              \
    protected:                                                                \
        float ease(float t) const override { return easing::curve(t); }       \
    };

// Each line declares a whole class whose ease calls the named function in easing, which must take
// just the time. A new line here needs its partner in the ENGINE_DEFINE_EASE list of
// EaseActions.cpp, or create, clone and reverse have no definition.
ENGINE_DECLARE_EASE(EaseExponentialIn, exponentialIn)
ENGINE_DECLARE_EASE(EaseExponentialOut, exponentialOut)
ENGINE_DECLARE_EASE(EaseExponentialInOut, exponentialInOut)
ENGINE_DECLARE_EASE(EaseSineIn, sineIn)
ENGINE_DECLARE_EASE(EaseSineOut, sineOut)
ENGINE_DECLARE_EASE(EaseSineInOut, sineInOut)
ENGINE_DECLARE_EASE(EaseBounceIn, bounceIn)
ENGINE_DECLARE_EASE(EaseBounceOut, bounceOut)
ENGINE_DECLARE_EASE(EaseBounceInOut, bounceInOut)
ENGINE_DECLARE_EASE(EaseBackIn, backIn)
ENGINE_DECLARE_EASE(EaseBackOut, backOut)
ENGINE_DECLARE_EASE(EaseBackInOut, backInOut)

#undef ENGINE_DECLARE_EASE

}  // namespace engine
