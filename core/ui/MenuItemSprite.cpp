// The tinting menu item.
#include "core/ui/MenuItemSprite.h"

// Swaps the normal picture's tint as the item is pressed and released, by adding a tint call after
// the base class's own handling. The two colours are stored here, and a setter repaints at once
// only when its colour is the one on show.
MenuItemSprite* MenuItemSprite::create(engine::Node* normal, engine::Ref* target, engine::SEL_MenuHandler selector) {
    if (!normal) return nullptr;
    auto* item = new MenuItemSprite();
    if (!item->initWithImages(normal, nullptr, nullptr, target, selector)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

void MenuItemSprite::setOriginalColor(const engine::Color3B& color) {
    m_tOriginalColor = color;
    if (!isSelected()) tint(color);
}

void MenuItemSprite::setHighLightColor(const engine::Color3B& color) {
    m_tHighLightColor = color;
    if (isSelected()) tint(color);
}

void MenuItemSprite::selected() {
    engine::MenuItemSprite::selected();
    tint(m_tHighLightColor);
}

void MenuItemSprite::unselected() {
    engine::MenuItemSprite::unselected();
    // The stored colour is used, white until setOriginalColor is called; it is not read from the
    // picture.
    tint(m_tOriginalColor);
}

void MenuItemSprite::tint(const engine::Color3B& color) {
    if (engine::Node* picture = getNormalImage()) picture->setColor(color);
}
