// Code-point measuring for the stand-in label.
#include "engine/widgets/SimpleLabel.h"

#include "engine/widgets/Utf8Text.h"

namespace engine {

SimpleLabel* SimpleLabel::create(const std::string& text, const std::string& fontName, float fontSize) {
    SimpleLabel* l = new SimpleLabel();
    if (!l->initWithText(text, fontName, fontSize)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool SimpleLabel::initWithText(const std::string& text, const std::string& fontName, float fontSize) {
    if (!Node::init()) return false;
    m_sFontName = fontName;
    m_fFontSize = fontSize > 0.f ? fontSize : 12.f;
    setAnchorPoint(Point(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setString(text);
    return true;
}

void SimpleLabel::setString(const std::string& text) {
    m_sText = text;
    float w = static_cast<float>(Utf8Text::countCodePoints(text)) * m_fFontSize * 0.5f;
    setContentSize(Size(w, text.empty() ? 0.f : m_fFontSize));
}

}  // namespace engine
