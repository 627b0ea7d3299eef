// Font items keep their own font settings, taken from the process-wide defaults when made.
#include "engine/widgets/MenuItemFont.h"

#include "engine/base/Log.h"
#include "engine/widgets/LabelFactory.h"

namespace engine {

namespace {
// Makes text menu items whose label LabelFactory builds from a font name and size. Two
// process-wide defaults are copied into each item when it is initialised, so changing a default
// later leaves existing items as they are. A change to one item's own font stores the value, makes
// the label anew and hands it to setLabel, which swaps the child and resizes the item.
float s_fDefaultFontSize = 32.f;
// Built on the first call, so the name is usable even from another static's initialiser.
std::string& defaultFontName() {
    static std::string s_name = "Marker Felt";
    return s_name;
}
}  // namespace

MenuItemFont* MenuItemFont::create(const std::string& text) { return create(text, nullptr, nullptr); }

MenuItemFont* MenuItemFont::create(const std::string& text, Ref* target, SEL_MenuHandler selector) {
    MenuItemFont* m = new MenuItemFont();
    if (!m->initWithText(text, target, selector)) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

MenuItemFont* MenuItemFont::create(const std::string& text, Callback callback) {
    MenuItemFont* m = create(text, nullptr, nullptr);
    if (m) m->setCallback(std::move(callback));
    return m;
}

void MenuItemFont::setFontSize(float size) {
    // Zero and negative sizes leave the previous default in force.
    if (size <= 0.f) {
        log("MenuItemFont: font size %g refused", static_cast<double>(size));
        return;
    }
    s_fDefaultFontSize = size;
}

float MenuItemFont::getFontSize() { return s_fDefaultFontSize; }

void MenuItemFont::setFontName(const std::string& name) { defaultFontName() = name; }

const std::string& MenuItemFont::getFontName() { return defaultFontName(); }

bool MenuItemFont::initWithText(const std::string& text, Ref* target, SEL_MenuHandler selector) {
    // Copied before the label is made, as later remakes read only the members.
    m_fFontSize = s_fDefaultFontSize;
    m_sFontName = defaultFontName();
    return initWithLabel(LabelFactory::createLabel(text, m_sFontName, m_fFontSize), target, selector);
}

void MenuItemFont::setFontSizeObj(float size) {
    if (size <= 0.f) {
        log("MenuItemFont: font size %g refused", static_cast<double>(size));
        return;
    }
    m_fFontSize = size;
    recreateLabel();
}

void MenuItemFont::setFontNameObj(const std::string& name) {
    m_sFontName = name;
    recreateLabel();
}

void MenuItemFont::recreateLabel() {
    // Read first, because setLabel below removes the old label; with no label yet, white is used.
    Color3B color = m_pLabel ? m_pLabel->getColor() : Color3B::WHITE;
    Node* label = LabelFactory::createLabel(getString(), m_sFontName, m_fFontSize);
    label->setColor(color);
    setLabel(label);
}

}  // namespace engine
