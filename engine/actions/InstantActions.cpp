// Instant actions: each acts once, in update(1), on the node it runs on.
#include "engine/actions/InstantActions.h"

#include "engine/actions/Flippable.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Implements one-shot actions as small classes whose update ignores its t and acts straight on
// m_pTarget or calls back into game code. Each create fills a new object and hands it back
// autoreleased; clone and reverse go through create again, so a copy carries the settings but not
// the node it ran on. The callback classes share CallFunc::update, which calls the virtual
// execute, and each variant overrides only how the call is made and with which arguments.
template <class T>
T* autoreleased(T* action) {
    // The caller gets no reference of its own, so code that keeps the pointer has to retain it.
    action->autorelease();
    return action;
}

}  // namespace

// ---- visibility ----

Show* Show::create() { return autoreleased(new Show); }
void Show::update(float) {
    if (m_pTarget) m_pTarget->setVisible(true);
}
Show* Show::clone() const { return create(); }
// Returned as the common base because the opposite action is a Hide, not a Show.
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return autoreleased(new Hide); }
void Hide::update(float) {
    if (m_pTarget) m_pTarget->setVisible(false);
}
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new ToggleVisibility); }
void ToggleVisibility::update(float) {
    if (m_pTarget) m_pTarget->setVisible(!m_pTarget->isVisible());
}
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
// Toggling twice gives back the first state, so a toggle undoes itself.
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }

// ---- removal ----

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf;
    a->m_bCleanup = cleanup;
    return autoreleased(a);
}
void RemoveSelf::update(float) {
    // With cleanup the target's actions stop, this one included, so add nothing after this call
    // that uses the target.
    if (m_pTarget) m_pTarget->removeFromParentAndCleanup(m_bCleanup);
}
RemoveSelf* RemoveSelf::clone() const { return create(m_bCleanup); }
// Removes again instead of putting the node back: no former parent is recorded.
RemoveSelf* RemoveSelf::reverse() const { return create(m_bCleanup); }

// ---- flips ----

FlipX* FlipX::create(bool flip) {
    auto* a = new FlipX;
    a->m_bFlip = flip;
    return autoreleased(a);
}
void FlipX::update(float) {
    if (!m_pTarget) return;
    // A cast sideways from Node to an interface: it succeeds only if the object's real class also
    // derives from Flippable.
    if (auto* f = dynamic_cast<Flippable*>(m_pTarget)) {
        // Sets the state and does not toggle it, so running FlipX(true) twice leaves the picture
        // flipped.
        f->setFlipX(m_bFlip);
    } else {
        log(LogLevel::Warning, "FlipX: the target cannot flip, ignored");
    }
}
FlipX* FlipX::clone() const { return create(m_bFlip); }
// Uses the opposite flag, not the state found before: the reverse of FlipX(true) sets false even
// on a node that was already flipped.
FlipX* FlipX::reverse() const { return create(!m_bFlip); }

FlipY* FlipY::create(bool flip) {
    auto* a = new FlipY;
    a->m_bFlip = flip;
    return autoreleased(a);
}
void FlipY::update(float) {
    if (!m_pTarget) return;
    if (auto* f = dynamic_cast<Flippable*>(m_pTarget)) {
        f->setFlipY(m_bFlip);
    } else {
        log(LogLevel::Warning, "FlipY: the target cannot flip, ignored");
    }
}
FlipY* FlipY::clone() const { return create(m_bFlip); }
FlipY* FlipY::reverse() const { return create(!m_bFlip); }

// ---- placement ----

Place* Place::create(const Point& position) {
    auto* a = new Place;
    a->m_obPosition = position;
    return autoreleased(a);
}
void Place::update(float) {
    if (m_pTarget) m_pTarget->setPosition(m_obPosition);
}
Place* Place::clone() const { return create(m_obPosition); }
// Places at the same point again, since the position before the action is not stored.
Place* Place::reverse() const { return create(m_obPosition); }

// ---- calls ----

CallFunc* CallFunc::create(Ref* selectorTarget, SEL_CallFunc selector) {
    auto* a = new CallFunc;
    a->setSelectorTarget(selectorTarget);
    a->m_pCallFunc = selector;
    return autoreleased(a);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* a = new CallFunc;
    a->m_function = std::move(function);
    return autoreleased(a);
}

CallFunc::~CallFunc() { safeRelease(m_pSelectorTarget); }

void CallFunc::setSelectorTarget(Ref* target) { assignRetained(m_pSelectorTarget, target); }

void CallFunc::update(float) { execute(); }

void CallFunc::execute() {
    // A stored function wins over the selector. With neither, or with a null object or selector,
    // the action does nothing.
    if (m_function) {
        m_function();
    } else if (m_pSelectorTarget && m_pCallFunc) {
        (m_pSelectorTarget->*m_pCallFunc)();
    }
}

// The copy goes through the same kind of create as the original, so it holds its own copy of the
// function or its own retain on the object.
CallFunc* CallFunc::clone() const {
    if (m_function) return create(m_function);
    return create(m_pSelectorTarget, m_pCallFunc);
}
CallFunc* CallFunc::reverse() const { return clone(); }

CallFuncN* CallFuncN::create(Ref* selectorTarget, SEL_CallFuncN selector) {
    auto* a = new CallFuncN;
    a->setSelectorTarget(selectorTarget);
    // The inherited m_pCallFunc stays null; execute here looks only at the members that take a
    // node.
    a->m_pCallFuncN = selector;
    return autoreleased(a);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* a = new CallFuncN;
    a->m_functionN = std::move(function);
    return autoreleased(a);
}

void CallFuncN::execute() {
    if (m_functionN) {
        // The node is passed on unchecked, so a callback run through execute without a target must
        // be ready for null.
        m_functionN(m_pTarget);
    } else if (m_pSelectorTarget && m_pCallFuncN) {
        (m_pSelectorTarget->*m_pCallFuncN)(m_pTarget);
    }
}

CallFuncN* CallFuncN::clone() const {
    if (m_functionN) return create(m_functionN);
    return create(m_pSelectorTarget, m_pCallFuncN);
}
CallFuncN* CallFuncN::reverse() const { return clone(); }

CallFuncND* CallFuncND::create(Ref* selectorTarget, SEL_CallFuncND selector, void* data) {
    auto* a = new CallFuncND;
    a->setSelectorTarget(selectorTarget);
    a->m_pCallFuncND = selector;
    // Clones share this pointer, so the data must outlive the action and its copies.
    a->m_pData = data;
    return autoreleased(a);
}

void CallFuncND::execute() {
    if (m_pSelectorTarget && m_pCallFuncND) (m_pSelectorTarget->*m_pCallFuncND)(m_pTarget, m_pData);
}

CallFuncND* CallFuncND::clone() const { return create(m_pSelectorTarget, m_pCallFuncND, m_pData); }
CallFuncND* CallFuncND::reverse() const { return clone(); }

CallFuncO* CallFuncO::create(Ref* selectorTarget, SEL_CallFuncO selector, Ref* object) {
    auto* a = new CallFuncO;
    a->setSelectorTarget(selectorTarget);
    a->m_pCallFuncO = selector;
    assignRetained(a->m_pObject, object);
    return autoreleased(a);
}

// Releases only the argument object; ~CallFunc runs afterwards and releases the selector target.
CallFuncO::~CallFuncO() { safeRelease(m_pObject); }

void CallFuncO::execute() {
    if (m_pSelectorTarget && m_pCallFuncO) (m_pSelectorTarget->*m_pCallFuncO)(m_pObject);
}

CallFuncO* CallFuncO::clone() const { return create(m_pSelectorTarget, m_pCallFuncO, m_pObject); }
CallFuncO* CallFuncO::reverse() const { return clone(); }

}  // namespace engine
