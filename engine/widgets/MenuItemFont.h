// A label menu item whose label is made from a font name and size (LabelFactory).
#pragma once

#include <string>

#include "engine/widgets/MenuItemLabel.h"

namespace engine {

class MenuItemFont : public MenuItemLabel {
public:
    static MenuItemFont* create(const std::string& text);
    static MenuItemFont* create(const std::string& text, Ref* target, SEL_MenuHandler selector);
    static MenuItemFont* create(const std::string& text, Callback callback);

    // Defaults for items made afterwards (32 points, "Marker Felt" until set).
    static void setFontSize(float size);
    static float getFontSize();
    static void setFontName(const std::string& name);
    static const std::string& getFontName();

    // This item's font: the label is remade with the same text.
    void setFontSizeObj(float size);
    float getFontSizeObj() const { return m_fFontSize; }
    void setFontNameObj(const std::string& name);
    const std::string& getFontNameObj() const { return m_sFontName; }

private:
    bool initWithText(const std::string& text, Ref* target, SEL_MenuHandler selector);
    void recreateLabel();

    float m_fFontSize = 0.f;
    std::string m_sFontName;
};

}  // namespace engine
