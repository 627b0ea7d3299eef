// A text in a bitmap font (.fnt + page picture): one child sprite per glyph, all sharing the
// page's texture, so the label can sit inside a sprite batch of that texture and its glyphs can
// be moved or tinted one by one. Colour and opacity cascade to the glyphs.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/text/BMFontLayout.h"
#include "engine/text/TextAlignment.h"
#include "engine/widgets/LabelProtocol.h"

namespace engine {

class BMFontConfiguration;

class LabelBMFont : public Sprite, public LabelProtocol {
public:
    static LabelBMFont* create();
    // Null when the .fnt file is missing or refused (logged once by the configuration).
    static LabelBMFont* create(const std::string& text, const std::string& fntFile);
    // width 0: lines break only at '\n'; otherwise at spaces, or between characters when a
    // line has none. Alignment places lines within the widest (or the width).
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width,
                               TextHAlignment alignment = TextHAlignment::Left);
    ~LabelBMFont() override;

    void setString(const std::string& text) override;
    std::string getString() const override { return m_sText; }
    // False (the label unchanged) when the file is missing or refused.
    bool setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return m_sFntFile; }
    void setWidth(float width);
    float getWidth() const { return m_fWidth; }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return m_eAlignment; }
    BMFontConfiguration* getConfiguration() const { return m_pConfiguration; }

    // The sprites showing the glyphs with ink, in text order (spaces have none); their tags
    // are the characters' positions in the decoded text.
    size_t getGlyphCount() const { return m_nGlyphsShown; }
    Sprite* getGlyphSprite(size_t index) const;
    // Characters the font has no glyph for in the current text (they are skipped).
    size_t getMissingGlyphCount() const { return m_nMissing; }

    // Takes the page texture when a surface has appeared since the label was made; with a
    // surface but no readable page picture, draws nothing (glyphs would be boxes).
    void visit() override;

    // Purges the shared .fnt configurations (labels keep the ones they hold).
    static void purgeCachedData();

protected:
    LabelBMFont() = default;
    bool initWithString(const std::string& text, const std::string& fntFile, float width, TextHAlignment alignment);

private:
    // Lays the text out again, reusing glyph sprites and hiding the ones left over.
    void updateLabel();
    // Loads the page texture once per font while a surface exists and gives it to the glyphs.
    void adoptPageTexture();

    std::string m_sText;
    std::string m_sFntFile;
    float m_fWidth = 0.f;
    TextHAlignment m_eAlignment = TextHAlignment::Left;
    BMFontConfiguration* m_pConfiguration = nullptr;    // retained
    std::vector<Sprite*> m_glyphSprites;                // also children; retained by the node tree
    size_t m_nGlyphsShown = 0;
    size_t m_nMissing = 0;
    bool m_bTextureTried = false;                       // for the current font file
};

}  // namespace engine
