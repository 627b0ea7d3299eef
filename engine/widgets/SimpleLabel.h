// A text node measured by code points: the label widgets use until a font-backed one is installed.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/widgets/LabelProtocol.h"

namespace engine {

// Measures each UTF-8 code point as half the font size wide and the line as the font size high,
// so layouts are deterministic headless. It draws nothing.
class SimpleLabel : public Node, public LabelProtocol {
public:
    static SimpleLabel* create(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text) override;
    std::string getString() const override { return m_sText; }
    const std::string& getFontName() const { return m_sFontName; }
    float getFontSize() const { return m_fFontSize; }

private:
    bool initWithText(const std::string& text, const std::string& fontName, float fontSize);

    std::string m_sText;
    std::string m_sFontName;
    float m_fFontSize = 0.f;
};

}  // namespace engine
