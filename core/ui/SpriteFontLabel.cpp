// SpriteFontLabel: the engine's bitmap-font layout turned into reusable glyph sprites.
#include "core/ui/SpriteFontLabel.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/host/Utf16.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/BMFontLayout.h"

using engine::Point;
using engine::Rect;
using engine::Size;

namespace {

// Shows a string as child sprites cut from page 0 of a bitmap font, while the label itself holds
// that page as its texture. Changes of font, width, alignment, scale, anchor or stored text lead
// to updateLabel, which works out the width limit, adds line breaks if asked and hands the result
// to placeGlyphs. That method finds its children by tag and creates the ones it lacks. The stored
// text is kept apart from the shown text, so a new layout starts from the unbroken string. Until
// initWithString has finished its set-up, updateLabel returns without doing anything.
engine::Texture2D* pageTexture(const engine::BMFontConfiguration* config) {
    std::string page = config->getPagePath(0);
    if (page.empty()) {
        engine::log(engine::LogLevel::Warning, "SpriteFontLabel: the font has no page 0");
        return nullptr;
    }
    return engine::TextureCache::getInstance()->addImage(page);
}

}  // namespace

SpriteFontLabel* SpriteFontLabel::create() {
    auto* label = new SpriteFontLabel();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

SpriteFontLabel* SpriteFontLabel::create(const char* text, const char* fntFile, float width,
                                         engine::TextHAlignment alignment, const Point& glyphOffset) {
    if (!fntFile || !*fntFile) {
        engine::log(engine::LogLevel::Warning, "SpriteFontLabel: no font file");
        return nullptr;
    }
    auto* label = new SpriteFontLabel();
    if (!label->initWithString(text, fntFile, width, alignment, glyphOffset)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

void SpriteFontLabel::purgeCachedData() { engine::BMFontConfiguration::purgeCachedData(); }

SpriteFontLabel::~SpriteFontLabel() { safeRelease(m_pConfiguration); }

bool SpriteFontLabel::init() { return initWithString(nullptr, nullptr, -1.f, engine::TextHAlignment::Left, Point::ZERO); }

bool SpriteFontLabel::initWithString(const char* text, const char* fntFile, float width,
                                     engine::TextHAlignment alignment, const Point& glyphOffset) {
    engine::BMFontConfiguration* config = nullptr;
    engine::Texture2D* texture = nullptr;
    if (fntFile && *fntFile) {
        config = engine::BMFontConfiguration::create(fntFile);
        if (!config) {
            engine::log(engine::LogLevel::Warning, "SpriteFontLabel: font '%s' cannot be loaded", fntFile);
            return false;
        }
        texture = pageTexture(config);
        if (!texture) return false;     // the texture cache logged it
    }
    // The empty rectangle keeps the label from drawing a piece of the page itself; the texture is
    // there for the glyph children made from it. Without a font file the texture is null here.
    if (!initWithTexture(texture, Rect::ZERO)) return false;
    engine::assignRetained(m_pConfiguration, config);
    m_sFntFile = fntFile ? fntFile : "";
    m_fWidth = width;
    m_eAlignment = alignment;
    m_obGlyphOffset = glyphOffset;
    m_bLineBreakWithoutSpace = false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    m_bInitialised = true;
    // The base method is named outright because m_bInitialised is already true: the override would
    // run a layout before the text below has been set.
    Sprite::setAnchorPoint(Point(0.5f, 0.5f));
    setString(std::string(text ? text : ""), true);
    return true;
}

// ---- text ----

void SpriteFontLabel::setString(const std::string& text) {
    setString(text, true);
    Point at = getPosition();
    setPosition(at);
}

void SpriteFontLabel::setString(const std::string& text, bool updateInitial) {
    if (updateInitial) m_sInitialStringUTF8 = text;
    setString(engine::Utf16::fromUtf8(text), updateInitial);
}

void SpriteFontLabel::setString(const std::u16string& text, bool updateInitial) {
    if (updateInitial) {
        m_sInitialString = text;
        updateLabel();
    } else {
        // Bypasses both the width limit and breakAnywhere, and leaves the stored text alone, so
        // the next updateLabel brings the stored text back.
        m_sString = text;
        placeGlyphs(m_sString, 0.f);
    }
}

void SpriteFontLabel::setCString(const char* text) { setString(std::string(text ? text : "")); }

// ---- layout ----

float SpriteFontLabel::widthLimitInPixels() const {
    // Written as a negated test so that NaN ends up here along with -1 and 0; a result of 0 means
    // no limit to the callers.
    if (!(m_fWidth > 0.f)) return 0.f;
    // A mirrored label has a negative scale but wraps at the same width; a scale of 0 has to be
    // caught before the division.
    float scale = std::fabs(getScaleX());
    if (!(scale > 0.f)) return 0.f;
    // The width is in the parent's points, so it is divided by the scale and then turned into font
    // pixels. A width of 200 at scale 2 with a content scale factor of 2 gives 200 / 2 * 2 = 200
    // pixels.
    return m_fWidth / scale * engine::Director::getInstance()->getContentScaleFactor();
}

// Greedy wrapping by pen position. With advances of 10, no kerning and a limit of 25, "abc"
// reaches 10, then 20, and c would reach 30, so the result is "ab", a line break, then "c".
std::u16string SpriteFontLabel::breakAnywhere(const std::u16string& text, float limitPixels) const {
    std::u16string out;
    float pen = 0.f;
    char16_t previous = 0;
    for (char16_t c : text) {
        if (c == u'\n') {
            out.push_back(c);
            pen = 0.f;
            previous = 0;
            continue;
        }
        const engine::BMFontGlyph* glyph = m_pConfiguration->getGlyph(c);
        if (!glyph) {
            out.push_back(c);   // the layout skips it without a gap
            continue;
        }
        float advance = static_cast<float>(glyph->xAdvance);
        if (previous) advance += static_cast<float>(m_pConfiguration->getKerning(previous, c));
        // The pen test lets the first glyph of a line through even when it is wider than the
        // limit; otherwise a narrow limit would put a break before it and leave an empty line.
        if (pen > 0.f && pen + advance > limitPixels) {
            out.push_back(u'\n');
            pen = 0.f;
            // Kerning belongs to a pair on the same line, so the glyph that opens the new line
            // counts with its plain advance.
            advance = static_cast<float>(glyph->xAdvance);
        }
        out.push_back(c);
        pen += advance;
        previous = c;
    }
    return out;
}

void SpriteFontLabel::updateLabel() {
    if (!m_bInitialised) return;
    float limit = widthLimitInPixels();
    // Starts from the stored text each time, so breaks added for an earlier width or scale do not
    // pile up.
    m_sString = m_pConfiguration && limit > 0.f && m_bLineBreakWithoutSpace ? breakAnywhere(m_sInitialString, limit)
                                                                             : m_sInitialString;
    placeGlyphs(m_sString, limit);
}

void SpriteFontLabel::placeGlyphs(const std::u16string& text, float limitPixels) {
    // Glyphs are hidden rather than removed, and the loop below shows again the ones it needs.
    // After a shorter text the spare sprites stay as hidden children, ready for a longer one.
    for (engine::Node* child : getChildren()) child->setVisible(false);
    if (!m_pConfiguration) {
        setContentSize(Size::ZERO);
        return;
    }
    float csf = engine::Director::getInstance()->getContentScaleFactor();
    engine::BMFontLayoutResult laid =
        engine::BMFontLayout::layout(*m_pConfiguration, engine::Utf16::toUtf8(text), limitPixels, m_eAlignment);
    for (const engine::BMGlyphQuad& q : laid.quads) {
        int tag = static_cast<int>(q.index);
        // The layout works in pixels and sprites in points, hence the division. The offset is
        // added after it and so counts in points: an origin of 64 at a factor of 2 with an offset
        // of 1 gives 33.
        Rect picture(q.textureRect.origin / csf + m_obGlyphOffset, q.textureRect.size / csf);
        auto* glyph = dynamic_cast<engine::Sprite*>(getChildByTag(tag));
        if (glyph) {
            glyph->setVisible(true);
            glyph->setTextureRect(picture);
        } else {
            glyph = engine::Sprite::createWithTexture(getTexture(), picture);
            if (!glyph) continue;
            // A new glyph copies the label's present setting, because setOpacityModifyRGB reaches
            // just the children that exist when it is called.
            glyph->setOpacityModifyRGB(isOpacityModifyRGB());
            glyph->setCascadeColorEnabled(true);
            glyph->setCascadeOpacityEnabled(true);
            // The quad's index serves as both z order and tag; the tag is what getChildByTag looks
            // up on the next layout.
            addChild(glyph, tag, tag);
        }
        Rect at(q.rect.origin / csf, q.rect.size / csf);
        // Positions the glyph by the centre of its quad: an origin of 10 and a width of 8 give x =
        // 14.
        glyph->setPosition(at.origin.x + at.size.width / 2.f, at.origin.y + at.size.height / 2.f);
    }
    setContentSize(laid.size / csf);
}

void SpriteFontLabel::setAlignment(engine::TextHAlignment alignment) {
    m_eAlignment = alignment;
    updateLabel();
}

void SpriteFontLabel::setWidth(float width) {
    m_fWidth = width;
    updateLabel();
}

void SpriteFontLabel::setLineBreakWithoutSpace(bool breakWithoutSpace) {
    m_bLineBreakWithoutSpace = breakWithoutSpace;
    updateLabel();
}

void SpriteFontLabel::setFntFile(const std::string& fntFile) {
    if (fntFile == m_sFntFile) return;
    // The new font and its page are both loaded before any member changes, so a failure of either
    // leaves the label showing the old font.
    engine::BMFontConfiguration* config = engine::BMFontConfiguration::create(fntFile);
    if (!config) {
        engine::log(engine::LogLevel::Warning, "SpriteFontLabel: font '%s' cannot be loaded; the old one stays",
                    fntFile.c_str());
        return;
    }
    engine::Texture2D* texture = pageTexture(config);
    if (!texture) return;
    engine::assignRetained(m_pConfiguration, config);
    m_sFntFile = fntFile;
    // Glyphs of the old page cannot show the new one.
    removeAllChildrenWithCleanup(true);
    setTexture(texture);
    updateLabel();
}

// ---- transform and colour ----

void SpriteFontLabel::setScale(float scale) {
    Sprite::setScale(scale);
    updateLabel();
}

void SpriteFontLabel::setScaleX(float scale) {
    Sprite::setScaleX(scale);
    updateLabel();
}

void SpriteFontLabel::setScaleY(float scale) {
    Sprite::setScaleY(scale);
    updateLabel();
}

void SpriteFontLabel::setAnchorPoint(const Point& point) {
    // An unchanged anchor skips the layout, which would otherwise visit every glyph for nothing.
    if (point == getAnchorPoint()) return;
    Sprite::setAnchorPoint(point);
    updateLabel();
}

void SpriteFontLabel::setOpacityModifyRGB(bool modify) {
    Sprite::setOpacityModifyRGB(modify);
    for (engine::Node* child : getChildren()) child->setOpacityModifyRGB(modify);
}
