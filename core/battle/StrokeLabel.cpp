// The outline is the label itself drawn around a circle of the stroke's radius and added up, so
// it follows every script the label can draw; the whole is one texture, drawn as one sprite.
#include "core/battle/StrokeLabel.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

using engine::Color3B;
using engine::LabelTTF;
using engine::LogLevel;
using engine::Point;
using engine::Size;

namespace {

// GL_SRC_ALPHA, GL_ONE: the passes of the outline add up where they overlap.
constexpr engine::BlendFunc kOutlineBlend{0x0302, 1};
constexpr float kPi = 3.14159265358979323846f;

}  // namespace

StrokeLabel* StrokeLabel::create(LabelTTF* label, const Color3B& textColor, const Color3B& strokeColor,
                                 float strokeSize) {
    auto* node = new StrokeLabel();
    if (!node->init(label, textColor, strokeColor, strokeSize)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool StrokeLabel::init(LabelTTF* label, const Color3B& textColor, const Color3B& strokeColor, float strokeSize) {
    if (!Node::init()) return false;
    if (!label) {
        engine::log(LogLevel::Warning, "StrokeLabel: no label to draw");
        return false;
    }
    setAnchorPoint(Point(0.5f, 0.5f));
    // This reference keeps the label alive between draws, when it has no parent because the sprite
    // is shown in its place. The destructor gives it back.
    engine::assignRetained(m_pLabel, label);
    m_textColor = textColor;
    m_strokeColor = strokeColor;
    m_fStrokeSize = strokeSize;
    initLabel();
    return true;
}

StrokeLabel::~StrokeLabel() { engine::safeRelease(m_pLabel); }

// Changes the fill colour and the text, then redraws the whole picture; the outline's colour and
// width stay as they were.
void StrokeLabel::setLabel(const Color3B& textColor, const std::string& text) {
    m_textColor = textColor;
    if (m_pLabel) m_pLabel->setString(text);
    initLabel();
}

void StrokeLabel::setLabel(const std::string& text) {
    if (m_pLabel) m_pLabel->setString(text);
    initLabel();
}

std::string StrokeLabel::getString() const { return m_pLabel ? m_pLabel->getString() : std::string(); }

// The fallback puts the label's lower left corner on the node's origin and takes over its size, so
// the node's own centre anchor works as it does with the sprite. Both callers reach it while the
// label has its own blend function.
void StrokeLabel::showPlainLabel() {
    m_pLabel->setColor(m_textColor);
    m_pLabel->setAnchorPoint(Point::ZERO);
    m_pLabel->setPosition(Point::ZERO);
    addChild(m_pLabel);
    setContentSize(m_pLabel->getContentSize());
}

void StrokeLabel::initLabel() {
    // This drops the previous sprite, or the label itself if the last draw fell back to it, so the
    // sprite pointer has to be cleared along with it.
    removeAllChildren();
    m_pSprite = nullptr;
    if (!m_pLabel) return;
    // The label is held by this node; it may still sit where the caller made it.
    if (m_pLabel->getParent()) m_pLabel->removeFromParentAndCleanup(false);

    const float s = m_fStrokeSize;
    const Size labelSize = m_pLabel->getContentSize();
    // The stroke needs room on both sides, and the size is rounded up to whole units: a label of
    // 100.4 by 40 with a stroke of 3 gets a target of 107 by 46.
    const float width = std::ceil(labelSize.width + 2.f * s);
    const float height = std::ceil(labelSize.height + 2.f * s);
    engine::RenderTexture* target = engine::RenderTexture::create(width, height);
    if (!target) {
        showPlainLabel();
        return;
    }

    // Kept so that the fill pass, and the plain label if it has to stand in, draw with the label's
    // usual blending.
    const engine::BlendFunc ownBlend = m_pLabel->getBlendFunc();
    m_pLabel->setColor(m_strokeColor);
    m_pLabel->setBlendFunc(kOutlineBlend);
    m_pLabel->setAnchorPoint(Point(0.5f, 0.5f));

    const Point centre(width / 2.f, height / 2.f);
    target->beginWithClear(0.f, 0.f, 0.f, 0.f);
    for (int i = 0; i < kPasses; ++i) {
        const float a = static_cast<float>(i) * kPassStepDegrees * kPi / 180.f;
        // Pass 0 lies straight above the centre at (0, s) and pass 6, at 90 degrees, to its right
        // at (s, 0). The last pass is at 345 degrees, so no direction is drawn twice.
        m_pLabel->setPosition(Point(centre.x + std::sin(a) * s, centre.y + std::cos(a) * s));
        m_pLabel->visit();
    }
    // The fill has to come after the outline passes, which also cover the middle of the letters.
    m_pLabel->setColor(m_textColor);
    m_pLabel->setBlendFunc(ownBlend);
    m_pLabel->setPosition(centre);
    m_pLabel->visit();
    target->end();

    engine::Texture2D* texture = target->getTexture();
    texture->setAliasTexParameters();
    m_pSprite = engine::Sprite::createWithTexture(texture);
    if (!m_pSprite) {
        showPlainLabel();
        return;
    }
    // OpenGL fills a render target from the bottom row up, so without the flip the text would
    // stand on its head.
    m_pSprite->setFlipY(true);
    m_pSprite->setAnchorPoint(Point::ZERO);
    m_pSprite->setPosition(Point::ZERO);
    addChild(m_pSprite);
    setContentSize(m_pSprite->getContentSize());
}
