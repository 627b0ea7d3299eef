// A node that takes targeted touches itself and reports them as control events to its handlers.
#pragma once

#include <functional>
#include <vector>

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace engine {

// Event bits; handlers subscribe to any mix.
enum ControlEvent : unsigned int {
    kControlEventTouchDown = 1u << 0,        // a touch began inside
    kControlEventTouchDragInside = 1u << 1,  // a move inside
    kControlEventTouchDragOutside = 1u << 2, // a move outside
    kControlEventTouchDragEnter = 1u << 3,   // a move came back inside
    kControlEventTouchDragExit = 1u << 4,    // a move left
    kControlEventTouchUpInside = 1u << 5,    // the finger lifted inside
    kControlEventTouchUpOutside = 1u << 6,   // the finger lifted outside
    kControlEventTouchCancel = 1u << 7,      // the system took the touch away
    kControlEventValueChanged = 1u << 8,     // the control's value (its selection) changed
};
constexpr int kControlEventCount = 9;

enum class ControlState { Normal, Highlighted, Disabled, Selected };

using SEL_ControlHandler = void (Ref::*)(Ref* sender, unsigned int event);

// Controls run after menus (-128) and ordinary layers (0): kControlTouchPriority is 1 unless set.
constexpr int kControlTouchPriority = 1;

// Registers with the touch dispatcher (swallowing) while running and enabled for touches; takes
// a touch that begins inside its content rectangle when it is enabled and visible in the tree.
class Control : public Node, public TargetedTouchDelegate {
public:
    using Handler = std::function<void(Ref* sender, unsigned int event)>;

    // Targets are not retained (they usually own the control). Each matching event calls the
    // handler once with the single event bit.
    void addTargetWithActionForControlEvents(Ref* target, SEL_ControlHandler action, unsigned int events);
    // A null action removes every action of the target for the events.
    void removeTargetWithActionForControlEvents(Ref* target, SEL_ControlHandler action, unsigned int events);
    void addHandlerForControlEvents(Handler handler, unsigned int events);
    // Calls the handlers of every bit set, lowest bit first.
    void sendActionsForControlEvents(unsigned int events);

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_bEnabled; }
    // Selection sends ValueChanged when it changes.
    virtual void setSelected(bool selected);
    bool isSelected() const { return m_bSelected; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_bHighlighted; }
    // Disabled wins over highlighted, which wins over selected.
    ControlState getState() const;

    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_nTouchPriority; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_bTouchEnabled; }

    // The touch's point is in the content rectangle and not hidden by a clipping scroll view.
    bool isTouchInside(Touch* touch) const;

    void onEnter() override;
    void onExit() override;

protected:
    bool init() override;
    // State changed: subclasses redraw.
    virtual void needsLayout() {}

    struct Binding {
        Ref* pTarget = nullptr;
        SEL_ControlHandler pAction = nullptr;
        Handler handler;
        unsigned int uEvents = 0;
    };
    std::vector<Binding> m_bindings;
    bool m_bEnabled = true;
    bool m_bSelected = false;
    bool m_bHighlighted = false;
    bool m_bTouchEnabled = true;
    bool m_bRegistered = false;
    int m_nTouchPriority = kControlTouchPriority;
};

}  // namespace engine
