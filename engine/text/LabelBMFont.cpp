// Bitmap-font label: the layout's glyph quads become sprites of the page texture.
#include "engine/text/LabelBMFont.h"

#include <cmath>

#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/text/BMFontConfiguration.h"

namespace engine {

namespace {

// Shows text in a bitmap font by giving each glyph with ink a child sprite cut from the font's
// page texture. Changes of text, width, alignment or font end in updateLabel, which has
// BMFontLayout place the glyphs in pixels, converts the quads to points and reuses earlier
// sprites. The texture comes separately through adoptPageTexture, which needs an active renderer
// and is therefore tried on creation, on layout and on each visit. Until then the label has its
// size and glyph positions but no picture.
float contentScale() {
    float f = Director::getInstance()->getContentScaleFactor();
    // Callers divide by this value, so zero, negative, infinite or NaN factors count as 1.
    return std::isfinite(f) && f > 0.f ? f : 1.f;
}

}  // namespace

LabelBMFont* LabelBMFont::create() {
    auto* label = new LabelBMFont();
    if (!label->initWithString("", "", 0.f, TextHAlignment::Left)) {
        label->release();
        return nullptr;
    }
    // The caller gets no reference of its own and must retain the label or add it to a parent to
    // keep it.
    label->autorelease();
    return label;
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile) {
    return create(text, fntFile, 0.f, TextHAlignment::Left);
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
    auto* label = new LabelBMFont();
    if (!label->initWithString(text, fntFile, width, alignment)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelBMFont::~LabelBMFont() { safeRelease(m_pConfiguration); }

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
    BMFontConfiguration* config = nullptr;
    if (!fntFile.empty()) {
        config = BMFontConfiguration::create(fntFile);
        // Fails before any member is set. An empty file name is allowed and gives a label without
        // a configuration, which shows nothing.
        if (!config) return false;
    }
    // The label's own quad stays empty: only its glyph children draw.
    if (!Sprite::initWithTexture(nullptr, Rect::ZERO)) return false;
    assignRetained(m_pConfiguration, config);
    adoptPageTexture();
    m_sFntFile = fntFile;
    m_sText = text;
    m_fWidth = width;
    m_eAlignment = alignment;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    updateLabel();
    return true;
}

void LabelBMFont::purgeCachedData() { BMFontConfiguration::purgeCachedData(); }

void LabelBMFont::setString(const std::string& text) {
    if (text == m_sText) return;
    m_sText = text;
    updateLabel();
}

bool LabelBMFont::setFntFile(const std::string& fntFile) {
    // The configuration is checked as well, because an equal name alone does not mean a font is
    // loaded.
    if (fntFile == m_sFntFile && m_pConfiguration) return true;
    BMFontConfiguration* config = BMFontConfiguration::create(fntFile);
    if (!config) return false;
    assignRetained(m_pConfiguration, config);
    m_sFntFile = fntFile;
    // Both this flag and the old texture must be cleared, as adoptPageTexture returns early while
    // either is set. The glyphs drop the old page too, so they cannot show pieces of it if the new
    // picture fails to load.
    m_bTextureTried = false;
    setTexture(nullptr);
    for (Sprite* glyph : m_glyphSprites) glyph->setTexture(nullptr);
    adoptPageTexture();
    updateLabel();
    return true;
}

void LabelBMFont::setWidth(float width) {
    if (width == m_fWidth) return;
    m_fWidth = width;
    updateLabel();
}

void LabelBMFont::setAlignment(TextHAlignment alignment) {
    if (alignment == m_eAlignment) return;
    m_eAlignment = alignment;
    updateLabel();
}

void LabelBMFont::adoptPageTexture() {
    if (m_pTexture || m_bTextureTried || m_pBatchNode || !m_pConfiguration) return;
    if (!SceneRenderer::activeRenderer()) return;      // headless: tried again once a surface exists
    // Set before loading, so an unreadable picture is not loaded again on each visit. Only a
    // change of font file allows another try.
    m_bTextureTried = true;
    Texture2D* texture = TextureCache::getInstance()->addImage(m_pConfiguration->getPagePath(0));
    if (!texture) return;
    setTexture(texture);
    for (Sprite* glyph : m_glyphSprites) glyph->setTexture(texture);
}

void LabelBMFont::visit() {
    adoptPageTexture();
    if (!m_pTexture && SceneRenderer::activeRenderer()) return;
    Sprite::visit();
}

Sprite* LabelBMFont::getGlyphSprite(size_t index) const {
    // Checked against the shown count, not the vector's size, because hidden sprites from a longer
    // earlier text remain in the vector.
    return index < m_nGlyphsShown ? m_glyphSprites[index] : nullptr;
}

void LabelBMFont::updateLabel() {
    m_nGlyphsShown = 0;
    m_nMissing = 0;
    if (!m_pConfiguration) {
        for (Sprite* glyph : m_glyphSprites) glyph->setVisible(false);
        setContentSize(Size::ZERO);
        return;
    }
    float scale = contentScale();
    // Layout works in pixels: at scale 2 a width of 100 points is passed as 200. Width 0 stays 0
    // and keeps its meaning of no wrapping.
    BMFontLayoutResult layout = BMFontLayout::layout(*m_pConfiguration, m_sText, m_fWidth * scale, m_eAlignment);
    m_nMissing = layout.missingGlyphs;
    // Runs before the loop so that sprites created below can start with the page texture.
    adoptPageTexture();
    for (const BMGlyphQuad& quad : layout.quads) {
        Sprite* glyph = nullptr;
        Rect texRect(quad.textureRect.origin / scale, quad.textureRect.size / scale);
        if (m_nGlyphsShown < m_glyphSprites.size()) {
            glyph = m_glyphSprites[m_nGlyphsShown];
            glyph->setTextureRect(texRect);
            glyph->setVisible(true);
        } else {
            glyph = Sprite::createWithTexture(m_pTexture, texRect);
            // Without a usable texture a plain sprite stands in, so positions, tags and counts
            // also work headless. adoptPageTexture gives it the texture later.
            if (!glyph) glyph = Sprite::create();
            glyph->setTextureRect(texRect);
            glyph->setCascadeColorEnabled(true);
            glyph->setCascadeOpacityEnabled(true);
            // The child list holds the reference that keeps the sprite alive; m_glyphSprites
            // stores a plain pointer.
            addChild(glyph);
            m_glyphSprites.push_back(glyph);
        }
        glyph->setTag(static_cast<int>(quad.index));
        Rect r(quad.rect.origin / scale, quad.rect.size / scale);
        // Placed by the middle of the quad: at scale 2, a pixel rect at (20, 10) sized 40 by 20
        // becomes (10, 5) sized 20 by 10, giving position (20, 10).
        glyph->setPosition(r.getMidX(), r.getMidY());
        ++m_nGlyphsShown;
    }
    for (size_t i = m_nGlyphsShown; i < m_glyphSprites.size(); ++i) m_glyphSprites[i]->setVisible(false);
    setContentSize(layout.size / scale);
}

}  // namespace engine
