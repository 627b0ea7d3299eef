// A sprite menu item that tints its picture while pressed and gives it its own colour back.
#pragma once

#include "engine/base/Color.h"
#include "engine/widgets/MenuItemSprite.h"

class MenuItemSprite : public engine::MenuItemSprite {
public:
    static constexpr engine::Color3B kDefaultHighLight = engine::Color3B(166, 166, 166);

    // Autoreleased; null without a picture.
    static MenuItemSprite* create(engine::Node* normal, engine::Ref* target, engine::SEL_MenuHandler selector);

    const engine::Color3B& getOriginalColor() const { return m_tOriginalColor; }
    // Shown at once unless the item is pressed.
    void setOriginalColor(const engine::Color3B& color);
    const engine::Color3B& getHighLightColor() const { return m_tHighLightColor; }
    // Shown at once while the item is pressed.
    void setHighLightColor(const engine::Color3B& color);

    void selected() override;
    void unselected() override;

private:
    MenuItemSprite() = default;
    void tint(const engine::Color3B& color);

    engine::Color3B m_tOriginalColor = engine::Color3B(255, 255, 255);
    engine::Color3B m_tHighLightColor = kDefaultHighLight;
};
