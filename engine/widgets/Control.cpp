// Control event dispatch and touch registration.
#include "engine/widgets/Control.h"

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/widgets/ScrollView.h"

namespace engine {

// Keeps a list of event subscriptions, calls them when an event is sent, and holds the control's
// place in the touch dispatcher in step with its time in the running scene. The enabled, selected
// and highlighted flags feed getState; their setters call needsLayout, the hook through which a
// subclass redraws. m_bRegistered records whether the dispatcher has this control, and
// setTouchEnabled, onEnter and onExit all check it so that it is added and removed once.
bool Control::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void Control::addTargetWithActionForControlEvents(Ref* target, SEL_ControlHandler action, unsigned int events) {
    // Equal bindings are not merged: adding the same pair twice calls it twice.
    if (!action || !events) return;
    Binding b;
    b.pTarget = target;
    b.pAction = action;
    b.uEvents = events;
    m_bindings.push_back(b);
}

void Control::removeTargetWithActionForControlEvents(Ref* target, SEL_ControlHandler action, unsigned int events) {
    for (auto it = m_bindings.begin(); it != m_bindings.end();) {
        // Bindings made from a Handler are skipped, since they have no target to match; nothing
        // here removes them.
        if (it->pTarget == target && !it->handler && (!action || it->pAction == action)) {
            // Only the given bits are cleared. A binding for TouchDown and TouchUpInside (0x21)
            // keeps 0x01 when TouchUpInside is removed, and is erased once no bit is left.
            it->uEvents &= ~events;
            if (!it->uEvents) {
                it = m_bindings.erase(it);
                continue;
            }
        }
        ++it;
    }
}

void Control::addHandlerForControlEvents(Handler handler, unsigned int events) {
    if (!handler || !events) return;
    Binding b;
    b.handler = std::move(handler);
    b.uEvents = events;
    m_bindings.push_back(std::move(b));
}

void Control::sendActionsForControlEvents(unsigned int events) {
    // Handlers may add, remove or drop this control: work on a copy and stay alive.
    retain();
    // Bindings added or removed by a handler therefore take effect from the next send.
    std::vector<Binding> bindings = m_bindings;
    for (int i = 0; i < kControlEventCount; ++i) {
        unsigned int bit = 1u << i;
        if (!(events & bit)) continue;
        // Bits form the outer loop: with 0x21 every TouchDown subscriber runs before the first
        // TouchUpInside one, each in the order it was added.
        for (const Binding& b : bindings) {
            if (!(b.uEvents & bit)) continue;
            if (b.handler) b.handler(this, bit);
            else if (b.pTarget && b.pAction) (b.pTarget->*b.pAction)(this, bit);
        }
    }
    release();
}

void Control::setEnabled(bool enabled) {
    m_bEnabled = enabled;
    needsLayout();
}

void Control::setSelected(bool selected) {
    // Setting the same value sends no event, so a handler that sets the selection again does not
    // loop.
    if (selected == m_bSelected) return;
    m_bSelected = selected;
    needsLayout();
    sendActionsForControlEvents(kControlEventValueChanged);
}

void Control::setHighlighted(bool highlighted) {
    m_bHighlighted = highlighted;
    needsLayout();
}

ControlState Control::getState() const {
    if (!m_bEnabled) return ControlState::Disabled;
    if (m_bHighlighted) return ControlState::Highlighted;
    if (m_bSelected) return ControlState::Selected;
    return ControlState::Normal;
}

void Control::setTouchPriority(int priority) {
    m_nTouchPriority = priority;
    // An unregistered control just stores the priority and passes it on when it registers.
    if (m_bRegistered) Director::getInstance()->getTouchDispatcher()->setPriority(priority, this);
}

void Control::setTouchEnabled(bool enabled) {
    if (enabled == m_bTouchEnabled) return;
    m_bTouchEnabled = enabled;
    TouchDispatcher* td = Director::getInstance()->getTouchDispatcher();
    if (!enabled && m_bRegistered) {
        td->removeDelegate(this);
        // Outside a running scene only the flag changes, and onEnter does the registration.
        m_bRegistered = false;
    } else if (enabled && m_bRunning && !m_bRegistered) {
        td->addTargetedDelegate(this, m_nTouchPriority, true);
        m_bRegistered = true;
    }
}

bool Control::isTouchInside(Touch* touch) const {
    // Clipping is tested with the touch's location, the rectangle with the point converted to this
    // node's space, so the control's own transform counts.
    if (!touch || !ScrollView::isVisibleThroughClippingAncestors(this, touch->getLocation())) return false;
    return Rect(Point::ZERO, getContentSize()).containsPoint(convertTouchToNodeSpace(touch));
}

void Control::onEnter() {
    if (m_bTouchEnabled && !m_bRegistered) {
        Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_nTouchPriority, true);
        m_bRegistered = true;
    }
    Node::onEnter();
}

void Control::onExit() {
    // Tests the registration rather than m_bTouchEnabled, so the dispatcher keeps no pointer to a
    // control that left the scene.
    if (m_bRegistered) {
        Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
        m_bRegistered = false;
    }
    Node::onExit();
}

}  // namespace engine
