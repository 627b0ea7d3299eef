// A tappable entry of a Menu: enabled state, selection feedback and the callback it fires.
#pragma once

#include <functional>

#include "engine/base/Selectors.h"
#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    // An item with no visual of its own; target is not retained (it usually owns the menu).
    static MenuItem* create();
    static MenuItem* create(Ref* target, SEL_MenuHandler selector);
    static MenuItem* create(Callback callback);

    // Fires the callback and the target's handler (both when set) with this item as the sender,
    // only while enabled.
    virtual void activate();
    // Touch feedback from the menu: the finger is on the item / left it or was lifted.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return m_bSelected; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_bEnabled; }

    // The item's bounding box in its parent's (the menu's) space: what the menu hit-tests.
    Rect rect() const;

    void setTarget(Ref* target, SEL_MenuHandler selector);
    void setCallback(Callback callback) { m_callback = std::move(callback); }

protected:
    bool initWithTarget(Ref* target, SEL_MenuHandler selector);

    bool m_bEnabled = true;
    bool m_bSelected = false;
    Ref* m_pTarget = nullptr;              // not retained
    SEL_MenuHandler m_pSelector = nullptr;
    Callback m_callback;
};

}  // namespace engine
