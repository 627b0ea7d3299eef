// A menu item showing a label node; grows while pressed and takes a disabled colour.
#pragma once

#include <string>

#include "engine/widgets/MenuItem.h"

namespace engine {

class MenuItemLabel : public MenuItem {
public:
    // The label must implement LabelProtocol for setString/getString (others still show).
    static MenuItemLabel* create(Node* label);
    static MenuItemLabel* create(Node* label, Ref* target, SEL_MenuHandler selector);
    static MenuItemLabel* create(Node* label, Callback callback);

    // Replaces the label (the old one leaves); the item takes the label's size.
    void setLabel(Node* label);
    Node* getLabel() const { return m_pLabel; }
    void setString(const std::string& text);
    std::string getString() const;
    void setDisabledColor(const Color3B& c);
    const Color3B& getDisabledColor() const { return m_tDisabledColor; }

    // Pressed: the item scales to kZoomFactor of its scale in a tenth of a second.
    static constexpr float kZoomFactor = 1.2f;
    static constexpr int kZoomActionTag = 0x0c005001;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    bool initWithLabel(Node* label, Ref* target, SEL_MenuHandler selector);

    Node* m_pLabel = nullptr;                  // a child
    Color3B m_tDisabledColor = Color3B(126, 126, 126);
    Color3B m_tColorBackup = Color3B::WHITE;
    float m_fOriginalScale = 1.f;
};

}  // namespace engine
