// Ease actions: the inner action does the work; only its time is bent.
#include "engine/actions/EaseActions.h"

#include "engine/base/Log.h"

namespace engine {

// Wraps an interval action so that it runs on the same node for the same duration but at a bent
// pace. Each create goes through make, which refuses a null action, and then stores the curve's
// parameter if there is one. While running, update sends the time through the virtual ease and
// passes the result to the inner action's update. clone and reverse build a new ease around a copy
// or a reverse of the inner action, and a null from there travels through create or a check to the
// caller.
ActionEase::~ActionEase() { safeRelease(m_pInner); }

// The action must not be null, since it is read on the next line; make checks that. The duration
// is taken once, at creation.
bool ActionEase::initWithAction(ActionInterval* action) {
    assignRetained(m_pInner, action);
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_pInner->startWithTarget(target);
}

// The inner action gets update but not step, so the ease alone keeps the time. Results below 0 or
// above 1 are passed on unclamped.
void ActionEase::update(float t) {
    if (m_pTarget) m_pInner->update(ease(t));
}

// Defined here so that the template in the header needs no logging include.
void ActionEase::logMissingAction(const char* name) { log(LogLevel::Warning, "%s: no action to ease", name); }

void ActionEase::stop() {
    m_pInner->stop();
    ActionInterval::stop();
}

namespace {

ActionInterval* innerReverse(const ActionInterval* inner) { return inner->reverse(); }

// Gives null when the copy is not an interval action; create then logs and returns null.
ActionInterval* innerClone(const ActionInterval* inner) { return dynamic_cast<ActionInterval*>(inner->clone()); }

}  // namespace

// ---- rate ----

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    EaseIn* e = make<EaseIn>(action, "EaseIn");
    if (e) e->m_fRate = rate;
    return e;
}
EaseIn* EaseIn::clone() const { return create(innerClone(m_pInner), m_fRate); }
ActionInterval* EaseIn::reverse() const {
    ActionInterval* r = innerReverse(m_pInner);
    // The inverse rate undoes the power: rate 2 becomes 0.5, so t = 0.25 maps to 0.5. Rate 0 has
    // no inverse, hence null.
    return r && m_fRate != 0.f ? create(r, 1.f / m_fRate) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    EaseOut* e = make<EaseOut>(action, "EaseOut");
    if (e) e->m_fRate = rate;
    return e;
}
EaseOut* EaseOut::clone() const { return create(innerClone(m_pInner), m_fRate); }
ActionInterval* EaseOut::reverse() const {
    ActionInterval* r = innerReverse(m_pInner);
    // The result is again an EaseOut: at rate 2 the curve is t to the 0.5, and at the inverse rate
    // 0.5 it is t squared.
    return r && m_fRate != 0.f ? create(r, 1.f / m_fRate) : nullptr;
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    EaseInOut* e = make<EaseInOut>(action, "EaseInOut");
    if (e) e->m_fRate = rate;
    return e;
}
EaseInOut* EaseInOut::clone() const { return create(innerClone(m_pInner), m_fRate); }
// The curve is symmetric, so its reverse is itself.
ActionInterval* EaseInOut::reverse() const {
    // No test for rate 0 is needed, because the rate is reused and not inverted.
    ActionInterval* r = innerReverse(m_pInner);
    return r ? create(r, m_fRate) : nullptr;
}

// ---- elastic ----

#define ENGINE_DEFINE_ELASTIC(Name, Reverse)                                  \
    Name* Name::create(ActionInterval* action, float period) {                \
        Name* e = make<Name>(action, #Name);                                  \
        if (e) e->m_fPeriod = period;                                         \
        return e;                                                             \
    }                                                                         \
    Name* Name::clone() const { return create(innerClone(m_pInner), m_fPeriod); } \
    ActionInterval* Name::reverse() const {                                   \
        ActionInterval* r = innerReverse(m_pInner);                           \
        return r ? Reverse::create(r, m_fPeriod) : nullptr;                   \
    }

// Each line defines create, clone and reverse for the first class; the second names the class its
// reverse returns. In and Out are paired because 1 - elasticIn(1 - t) equals elasticOut(t), and
// InOut mirrors itself. The period is carried over unchanged.
ENGINE_DEFINE_ELASTIC(EaseElasticIn, EaseElasticOut)
ENGINE_DEFINE_ELASTIC(EaseElasticOut, EaseElasticIn)
ENGINE_DEFINE_ELASTIC(EaseElasticInOut, EaseElasticInOut)

#undef ENGINE_DEFINE_ELASTIC

// ---- plain curves ----

#define ENGINE_DEFINE_EASE(Name, Reverse)                                     \
    Name* Name::create(ActionInterval* action) { return make<Name>(action, #Name); } \
    Name* Name::clone() const { return create(innerClone(m_pInner)); }        \
    ActionInterval* Name::reverse() const {                                   \
        ActionInterval* r = innerReverse(m_pInner);                           \
        return r ? Reverse::create(r) : nullptr;                              \
    }

ENGINE_DEFINE_EASE(EaseExponentialIn, EaseExponentialOut)
ENGINE_DEFINE_EASE(EaseExponentialOut, EaseExponentialIn)
ENGINE_DEFINE_EASE(EaseExponentialInOut, EaseExponentialInOut)
ENGINE_DEFINE_EASE(EaseSineIn, EaseSineOut)
ENGINE_DEFINE_EASE(EaseSineOut, EaseSineIn)
ENGINE_DEFINE_EASE(EaseSineInOut, EaseSineInOut)
ENGINE_DEFINE_EASE(EaseBounceIn, EaseBounceOut)
ENGINE_DEFINE_EASE(EaseBounceOut, EaseBounceIn)
ENGINE_DEFINE_EASE(EaseBounceInOut, EaseBounceInOut)
ENGINE_DEFINE_EASE(EaseBackIn, EaseBackOut)
ENGINE_DEFINE_EASE(EaseBackOut, EaseBackIn)
ENGINE_DEFINE_EASE(EaseBackInOut, EaseBackInOut)

#undef ENGINE_DEFINE_EASE

}  // namespace engine
