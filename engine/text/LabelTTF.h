// A sprite showing a text drawn from TTF fonts: laid out and rasterised on the CPU (so its
// content size is the same headless and on screen), uploaded as its one texture. Headless (no
// surface) it has its size but no texture and draws nothing.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"
#include "engine/text/TextAlignment.h"
#include "engine/text/TextRasterizer.h"
#include "engine/widgets/LabelProtocol.h"

namespace engine {

class LabelTTF : public Sprite, public LabelProtocol {
public:
    static LabelTTF* create();
    // Font name: a file name or a family name (see FontLibrary); size in points. Lines are
    // centred on each other.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    // Dimensions in points: width 0 means no wrapping, height 0 as tall as the lines.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment = TextVAlignment::Top);
    ~LabelTTF() override;

    void setString(const std::string& text) override;
    std::string getString() const override { return m_sText; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return m_sFontName; }
    void setFontSize(float fontSize);
    float getFontSize() const { return m_fFontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_obDimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return m_eHAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return m_eVAlignment; }

    // setColor (from Node) tints the drawn quad like a sprite's colour; the fill colour is
    // painted into the texture itself, under any tint.
    void setFontFillColor(const Color3B& color);
    const Color3B& getFontFillColor() const { return m_tFillColor; }
    // Offset in points (y up), opacity 0..1, blur radius in points. Enlarges the content size.
    void enableShadow(const Size& offset, float opacity, float blur);
    void disableShadow();
    // Stroke size in points around the letters. Enlarges the content size.
    void enableStroke(const Color3B& color, float size);
    void disableStroke();

    // The label's picture, for a sprite or a button: made with each change of the text while a
    // surface exists (else on first ask or draw once one does); null headless or when empty.
    Texture2D* getTexture();
    // The premultiplied pixels the texture is made from (kept only until the texture is made).
    const TextBitmap& getBitmap();
    // The text box inside the content (without the effect margins), in points.
    Rect getTextRect() const;

    // Makes a texture that is due, then draws as a sprite.
    void draw() override;

protected:
    LabelTTF();
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

private:
    float contentScale() const;
    TextLayoutOptions layoutOptions() const;
    TextStyle pixelStyle() const;
    // Lays the text out again and sets the content size; the texture is remade when next needed.
    void updateContent();

    std::string m_sText;
    std::string m_sFontName;
    float m_fFontSize = 12.f;
    Size m_obDimensions;
    TextHAlignment m_eHAlignment = TextHAlignment::Center;
    TextVAlignment m_eVAlignment = TextVAlignment::Top;
    Color3B m_tFillColor = Color3B::WHITE;
    TextStyle m_style;                  // effects in points; made pixels by pixelStyle
    TextMargins m_margins;              // of the current content, pixels
    TextBitmap m_bitmap;
    bool m_bBitmapDirty = true;
    bool m_bTextureDirty = true;        // a failed upload is not retried until the text changes
};

}  // namespace engine
