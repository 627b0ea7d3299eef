// Label items zoom while pressed; the zoom is undone before the handler runs.
#include "engine/widgets/MenuItemLabel.h"

#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/widgets/LabelProtocol.h"

namespace engine {

// Keeps a label node as a child and matches the item's size to it, while presses animate the scale
// of the whole item. selected() and unselected() start tagged scale actions towards the enlarged
// or the resting scale, and activate() cancels such an action before handing over to the base
// class. Disabling recolours the label and stores its former colour for enabling again.
MenuItemLabel* MenuItemLabel::create(Node* label) { return create(label, nullptr, nullptr); }

MenuItemLabel* MenuItemLabel::create(Node* label, Ref* target, SEL_MenuHandler selector) {
    MenuItemLabel* m = new MenuItemLabel();
    if (!m->initWithLabel(label, target, selector)) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    MenuItemLabel* m = create(label, nullptr, nullptr);
    if (m) m->setCallback(std::move(callback));
    return m;
}

bool MenuItemLabel::initWithLabel(Node* label, Ref* target, SEL_MenuHandler selector) {
    if (!initWithTarget(target, selector)) return false;
    m_fOriginalScale = 1.f;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label == m_pLabel) return;
    if (m_pLabel) removeChild(m_pLabel, true);
    m_pLabel = label;
    if (!label) {
        setContentSize(Size::ZERO);
        return;
    }
    addChild(label);
    label->setAnchorPoint(Point::ZERO);
    label->setPosition(Point::ZERO);
    m_tColorBackup = label->getColor();
    setContentSize(label->getContentSize());
}

void MenuItemLabel::setString(const std::string& text) {
    // dynamic_cast of a null pointer gives null, so an item without a label also ends in the log
    // line.
    auto* p = dynamic_cast<LabelProtocol*>(m_pLabel);
    if (!p) {
        log("MenuItemLabel: the label takes no text");
        return;
    }
    p->setString(text);
    setContentSize(m_pLabel->getContentSize());
}

std::string MenuItemLabel::getString() const {
    auto* p = dynamic_cast<LabelProtocol*>(m_pLabel);
    return p ? p->getString() : std::string();
}

void MenuItemLabel::setDisabledColor(const Color3B& c) {
    m_tDisabledColor = c;
    if (!m_bEnabled && m_pLabel) m_pLabel->setColor(c);
}

void MenuItemLabel::activate() {
    if (!m_bEnabled) return;
    stopActionByTag(kZoomActionTag);
    // Set at once, not animated, so the handler finds the item at its resting scale.
    setScale(m_fOriginalScale);
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!m_bEnabled) return;
    MenuItem::selected();
    // A running zoom means the current scale is an in-between value, so the stored resting scale
    // is kept. Example: at rest 1.0, pressed again while shrinking through 1.1; taking 1.1 as the
    // resting scale would give a target of 1.32 instead of 1.2, and quick taps would make the item
    // grow.
    if (getActionByTag(kZoomActionTag)) {
        stopActionByTag(kZoomActionTag);
    } else {
        m_fOriginalScale = getScaleX();
    }
    Action* zoom = ScaleTo::create(0.1f, m_fOriginalScale * kZoomFactor);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::unselected() {
    if (!m_bEnabled) return;
    MenuItem::unselected();
    stopActionByTag(kZoomActionTag);
    Action* zoom = ScaleTo::create(0.1f, m_fOriginalScale);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Repeating a state must stop here: a second disable would back up the disabled colour and
    // lose the real one.
    if (m_bEnabled == enabled) return;
    if (m_pLabel) {
        if (enabled) {
            m_pLabel->setColor(m_tColorBackup);
        } else {
            m_tColorBackup = m_pLabel->getColor();
            m_pLabel->setColor(m_tDisabledColor);
        }
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace engine
