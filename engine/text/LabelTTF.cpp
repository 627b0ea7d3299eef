// TTF label: layout sets the content size at once; pixels and texture wait until drawn or asked.
#include "engine/text/LabelTTF.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

namespace engine {

// Draws text into a single texture shown as a sprite, splitting the cheap measuring from the
// rasterising. Setters that change something call updateContent, which measures the text, sets the
// content size and marks bitmap and texture as stale. getTexture then renders through getBitmap
// and uploads, at once if a renderer is active, otherwise on a later request or draw. Members hold
// points; layoutOptions and pixelStyle convert them to pixels for TextRasterizer, and results are
// divided by the same scale on the way back.
LabelTTF::LabelTTF() = default;

LabelTTF::~LabelTTF() = default;

LabelTTF* LabelTTF::create() { return create("", "", 12.f); }

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new LabelTTF();
    if (!label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    // The sprite starts without a texture and must be initialised before updateContent sets its
    // rectangle.
    if (!Sprite::initWithTexture(nullptr, Rect::ZERO)) return false;
    m_sText = text;
    m_sFontName = fontName;
    m_fFontSize = fontSize;
    m_obDimensions = dimensions;
    m_eHAlignment = hAlignment;
    m_eVAlignment = vAlignment;
    updateContent();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    // Equal values return early in the setters because updateContent lays out again and, with a
    // renderer, also rasterises and uploads.
    if (text == m_sText) return;
    m_sText = text;
    updateContent();
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName == m_sFontName) return;
    m_sFontName = fontName;
    updateContent();
}

void LabelTTF::setFontSize(float fontSize) {
    if (fontSize == m_fFontSize) return;
    m_fFontSize = fontSize;
    updateContent();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    if (dimensions == m_obDimensions) return;
    m_obDimensions = dimensions;
    updateContent();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == m_eHAlignment) return;
    m_eHAlignment = alignment;
    updateContent();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == m_eVAlignment) return;
    m_eVAlignment = alignment;
    updateContent();
}

void LabelTTF::setFontFillColor(const Color3B& color) {
    if (color == m_tFillColor) return;
    m_tFillColor = color;
    // The colour is part of the pixels, so the picture has to be made again; a tint would not do.
    updateContent();
}

// There is no check for equal values here, so every call rebuilds the content, even with the same
// settings.
void LabelTTF::enableShadow(const Size& offset, float opacity, float blur) {
    m_style.shadowEnabled = true;
    m_style.shadowOffset = offset;
    m_style.shadowOpacity = opacity;
    m_style.shadowBlur = blur;
    updateContent();
}

void LabelTTF::disableShadow() {
    if (!m_style.shadowEnabled) return;
    m_style.shadowEnabled = false;
    updateContent();
}

void LabelTTF::enableStroke(const Color3B& color, float size) {
    m_style.strokeEnabled = true;
    m_style.strokeColor = color;
    m_style.strokeSize = size;
    updateContent();
}

void LabelTTF::disableStroke() {
    if (!m_style.strokeEnabled) return;
    m_style.strokeEnabled = false;
    updateContent();
}

float LabelTTF::contentScale() const {
    float f = Director::getInstance()->getContentScaleFactor();
    // A factor that is zero, negative or not finite counts as 1, since sizes are divided by it.
    return std::isfinite(f) && f > 0.f ? f : 1.f;
}

TextLayoutOptions LabelTTF::layoutOptions() const {
    float scale = contentScale();
    TextLayoutOptions o;
    o.fontName = m_sFontName;
    // At scale 2 a 12 point font is laid out at 24 pixels, and the dimensions grow alike, so lines
    // break in the same proportion.
    o.fontSize = m_fFontSize * scale;
    o.dimensions = m_obDimensions * scale;
    o.hAlignment = m_eHAlignment;
    o.vAlignment = m_eVAlignment;
    return o;
}

TextStyle LabelTTF::pixelStyle() const {
    float scale = contentScale();
    TextStyle s = m_style;
    s.fillColor = Color4B(m_tFillColor, 255);
    s.shadowOffset = m_style.shadowOffset * scale;
    s.shadowBlur = m_style.shadowBlur * scale;
    s.strokeSize = m_style.strokeSize * scale;
    return s;
}

void LabelTTF::updateContent() {
    TextStyle style = pixelStyle();
    // Kept for getTextRect, and taken from the same style as the measurement below so that the two
    // agree.
    m_margins = TextRasterizer::effectMargins(style);
    Size pixels = TextRasterizer::measure(m_sText, layoutOptions(), style);
    // Drops pixels of the old content. Both flags must be set before getTexture is called below,
    // or it would return the previous texture.
    m_bitmap = TextBitmap();
    m_bBitmapDirty = true;
    m_bTextureDirty = true;
    // The rectangle is the whole picture; without a texture yet it only sets the content size.
    Size points = pixels / contentScale();
    setTextureRect(Rect(Point::ZERO, points));
    if (SceneRenderer::activeRenderer()) getTexture();
}

// Renders only when stale. The reference points at m_bitmap, so its content is replaced by the
// next change of text or style and emptied once a texture is made.
const TextBitmap& LabelTTF::getBitmap() {
    if (m_bBitmapDirty) {
        m_bitmap = TextRasterizer::render(m_sText, layoutOptions(), pixelStyle(), TextBitmapFormat::Rgba8888Premultiplied);
        m_bBitmapDirty = false;
    }
    return m_bitmap;
}

// Margins are in pixels and the content size in points. At scale 2, with margins left 4, right 8,
// bottom 6, top 2 and a content of 60 by 30, the result is (2, 3) sized 54 by 26.
Rect LabelTTF::getTextRect() const {
    float scale = contentScale();
    const Size& size = getContentSize();
    float left = m_margins.left / scale, bottom = m_margins.bottom / scale;
    return Rect(left, bottom, size.width - left - m_margins.right / scale,
                size.height - bottom - m_margins.top / scale);
}

Texture2D* LabelTTF::getTexture() {
    if (!m_bTextureDirty) return m_pTexture;
    // Without a surface there is no GL context to upload to (headless runs): no texture and no log.
    if (!SceneRenderer::activeRenderer()) return nullptr;
    m_bTextureDirty = false;
    const TextBitmap& bitmap = getBitmap();
    // An empty bitmap gives a null texture, which also removes the picture of the previous text
    // below.
    Texture2D* texture = bitmap.empty() ? nullptr
                         : Texture2D::createWithData(bitmap.pixels.data(), bitmap.width, bitmap.height, true);
    setTexture(texture);
    // Uses the size in points set by updateContent; the bitmap's own width and height are in
    // pixels.
    setTextureRect(Rect(Point::ZERO, getContentSize()));
    if (texture) {
        // This also empties what the local reference "bitmap" refers to, so it must not be read
        // from here on. With the flag set, a later getBitmap renders the pixels afresh. If the
        // upload failed, the pixels are kept.
        m_bitmap = TextBitmap();    // the texture holds the pixels now
        m_bBitmapDirty = true;
    }
    return m_pTexture;
}

void LabelTTF::draw() {
    // Catches labels whose content last changed while no renderer was active.
    if (m_bTextureDirty) getTexture();
    if (!m_pTexture) return;    // a sprite without a texture would draw a box of its colour
    Sprite::draw();
}

}  // namespace engine
