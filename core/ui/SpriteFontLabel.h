// A bitmap-font label that is itself a sprite on the font's page, one child sprite per glyph, so
// labels of one font can sit in a sprite batch of that page and draw together.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"
#include "engine/text/TextAlignment.h"
#include "engine/widgets/LabelProtocol.h"

namespace engine {
class BMFontConfiguration;
}

class SpriteFontLabel : public engine::Sprite, public engine::LabelProtocol {
public:
    // An empty label without a font.
    static SpriteFontLabel* create();
    // Autoreleased; null when the font file (or its page picture) cannot be loaded. A null text
    // is empty; width -1 never wraps; the offset moves every glyph's picture rectangle.
    static SpriteFontLabel* create(const char* text, const char* fntFile, float width = -1.f,
                                   engine::TextHAlignment alignment = engine::TextHAlignment::Left,
                                   const engine::Point& glyphOffset = engine::Point::ZERO);
    // Empties the engine's cache of parsed font files (labels keep theirs).
    static void purgeCachedData();
    ~SpriteFontLabel() override;

    bool initWithString(const char* text, const char* fntFile, float width, engine::TextHAlignment alignment,
                        const engine::Point& glyphOffset);

    // Sets the text and re-applies the position, so the glyphs follow the label inside a batch.
    void setString(const std::string& text) override;
    // updateInitial: the text as set (and laid out again); otherwise only the shown text changes.
    virtual void setString(const std::string& text, bool updateInitial);
    virtual void setString(const std::u16string& text, bool updateInitial);
    virtual void setCString(const char* text);
    // The UTF-8 text as last set.
    std::string getString() const override { return m_sInitialStringUTF8; }
    // The text being shown (wrapped lines included).
    const std::u16string& getShownString() const { return m_sString; }

    // Wraps within the width, aligns the lines and places the glyphs.
    virtual void updateLabel();
    virtual void setAlignment(engine::TextHAlignment alignment);
    engine::TextHAlignment getAlignment() const { return m_eAlignment; }
    // In the parent's points (the label's scale counts); -1: no wrap.
    virtual void setWidth(float width);
    float getWidth() const { return m_fWidth; }
    // Break anywhere in a line, not only at spaces (for texts written without them).
    virtual void setLineBreakWithoutSpace(bool breakWithoutSpace);

    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return m_sFntFile; }
    engine::BMFontConfiguration* getConfiguration() const { return m_pConfiguration; }

    void setScale(float scale) override;
    void setScaleX(float scale) override;
    void setScaleY(float scale) override;
    void setAnchorPoint(const engine::Point& point) override;
    // Passed to every glyph.
    void setOpacityModifyRGB(bool modify) override;
    // Both answer false, as the bitmap-font labels this one stands in for do, although the label
    // still takes its parent's colour and opacity and passes them to every glyph.
    bool isCascadeColorEnabled() const override { return false; }
    bool isCascadeOpacityEnabled() const override { return false; }

protected:
    SpriteFontLabel() = default;
    bool init() override;

private:
    // Lays the text out at the width limit (font pixels; 0 none) onto the glyph children.
    void placeGlyphs(const std::u16string& text, float limitPixels);
    float widthLimitInPixels() const;
    std::u16string breakAnywhere(const std::u16string& text, float limitPixels) const;

    std::string m_sInitialStringUTF8;
    std::u16string m_sInitialString;
    std::u16string m_sString;                           // shown, after wrapping
    std::string m_sFntFile;
    engine::BMFontConfiguration* m_pConfiguration = nullptr;   // retained (the cache shares it)
    engine::TextHAlignment m_eAlignment = engine::TextHAlignment::Left;
    float m_fWidth = -1.f;
    bool m_bLineBreakWithoutSpace = false;
    engine::Point m_obGlyphOffset;
    bool m_bInitialised = false;    // until then anchor and scale changes lay nothing out
};
