// Base menu item behaviour.
#include "engine/widgets/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create() { return create(nullptr, nullptr); }

MenuItem* MenuItem::create(Ref* target, SEL_MenuHandler selector) {
    MenuItem* m = new MenuItem();
    if (!m->initWithTarget(target, selector)) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

MenuItem* MenuItem::create(Callback callback) {
    MenuItem* m = create(nullptr, nullptr);
    if (m) m->setCallback(std::move(callback));
    return m;
}

bool MenuItem::initWithTarget(Ref* target, SEL_MenuHandler selector) {
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    // Tints and fades given to the item reach its images and labels.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    m_pTarget = target;
    m_pSelector = selector;
    return true;
}

void MenuItem::activate() {
    if (!m_bEnabled) return;
    // The handler may remove this item (or its menu); keep it alive until both calls returned.
    retain();
    if (m_callback) m_callback(this);
    if (m_pTarget && m_pSelector) (m_pTarget->*m_pSelector)(this);
    release();
}

void MenuItem::selected() { m_bSelected = true; }

void MenuItem::unselected() { m_bSelected = false; }

void MenuItem::setEnabled(bool enabled) { m_bEnabled = enabled; }

Rect MenuItem::rect() const { return boundingBox(); }

void MenuItem::setTarget(Ref* target, SEL_MenuHandler selector) {
    m_pTarget = target;
    m_pSelector = selector;
}

}  // namespace engine
