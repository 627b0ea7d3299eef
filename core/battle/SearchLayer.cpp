// The rival search overlay: its text, the dots' beat and the magnifier's six-frame sweep.
#include "core/battle/SearchLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/ui/ScreenText.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/LabelTTF.h"

using engine::Point;
using engine::Size;

namespace {

const char* const kFont = "SourceSansPro-Bold.ttf";
constexpr float kFontSize = 40.f;
// Above the board's line at half height, where the players' start markers stand over the overlay
// with the arrow on the player's own: lower, the arrow would cut through the text.
constexpr float kTextRise = 140.f;
constexpr float kMagnifierOffset = 60.f;
constexpr float kSideMargin = 40.f;        // the text and its dots stay this far inside the window
const char* const kAtlas = "magnifier.plist";
const char* const kFrameName = "magnifier%d.png";

// The text is rasterised at the view's scale and drawn back by its inverse: at a scale of 2 the
// 40-point text is made at 80 points and shown at 0.5. The content size stays in the enlarged
// units, which is why the measurements in build() divide by the same scale.
engine::LabelTTF* makeLabel(const std::string& text) {
    const float s = ScreenText::viewScaleX();
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, kFontSize * s);
    if (label) label->setScale(1.f / s);
    return label;
}

}  // namespace

SearchLayer* SearchLayer::create() {
    auto* layer = new SearchLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool SearchLayer::init() {
    if (!LayerColor::init()) return false;
    claimTouches(kTouchPriority);
    return true;
}

SearchLayer::~SearchLayer() {
    stopAllActions();
    unscheduleAllSelectors();
}

// Removal can drop the last reference to the layer, so a caller that has not retained it must not
// use it afterwards.
void SearchLayer::close() { removeFromParent(); }

bool SearchLayer::onTouchBegan(engine::Touch* touch) {
    (void)touch;
    return true;
}

void SearchLayer::onEnter() {
    LayerColor::onEnter();
    // A node can enter a scene more than once. The flag keeps a second entry from adding the
    // labels again and from scheduling the dots' timer again.
    if (m_bBuilt) return;
    m_bBuilt = true;
    setColor(engine::Color3B::BLACK);
    setOpacity(kOpacity);
    build();
    schedule(schedule_selector(SearchLayer::updateFontAnimation), kDotsInterval);
}

void SearchLayer::build() {
    const Size win = getContentSize();
    // A missing atlas is only logged: the text and dots are still built, and the frame lookup
    // further down decides whether there is a magnifier.
    if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kAtlas))
        engine::log(engine::LogLevel::Warning, "SearchLayer: no atlas \"%s\"; the magnifier is not drawn", kAtlas);

    m_pTextLabel = makeLabel(ScreenText::localized("Looking for rivals"));
    m_pDotsLabel = makeLabel(".");
    if (!m_pTextLabel || !m_pDotsLabel) return;
    // The text and the widest dots are centred together; a long translation is shrunk to fit.
    const float s = ScreenText::viewScaleX();
    const float textWidth = m_pTextLabel->getContentSize().width / s;
    // Made only to be measured and never added as a child. Measuring the full three dots now means
    // the scale need not change while the dots grow.
    engine::LabelTTF* widest = makeLabel(std::string(kMaxDots, '.'));
    const float dotsWidth = widest ? widest->getContentSize().width / s : 0.f;
    const float room = win.width - 2.f * kSideMargin;
    // One factor serves both labels. In a window 640 wide the room is 560, so a text of 600 with
    // dots of 40 gives 560 / 640 = 0.875; anything that fits keeps 1.
    const float k = textWidth + dotsWidth > room ? room / (textWidth + dotsWidth) : 1.f;
    m_pTextLabel->setScale(k / s);
    m_pDotsLabel->setScale(k / s);
    m_pTextLabel->setPosition(Point(win.width / 2.f, win.height / 2.f + kTextRise));
    addChild(m_pTextLabel);
    const float textRight = win.width / 2.f + textWidth * k / 2.f;
    // Anchored at its left edge, the dots label grows to the right, and the dots already shown do
    // not move when another is added.
    m_pDotsLabel->setAnchorPoint(Point(0.f, 0.5f));
    m_pDotsLabel->setPosition(Point(textRight, m_pTextLabel->getPosition().y));
    addChild(m_pDotsLabel);

    std::vector<engine::SpriteFrame*> frames;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (int i = 1; i <= kMagnifierFrames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, kFrameName, i);
        // A frame the cache lacks is left out, so the sweep plays with those that were found. With
        // none found, the layer keeps just its text and m_pMagnifier stays null.
        if (engine::SpriteFrame* frame = cache->spriteFrameByName(name)) frames.push_back(frame);
    }
    if (frames.empty()) return;
    m_pMagnifier = engine::Sprite::createWithSpriteFrame(frames.front());
    if (!m_pMagnifier) return;
    const float textLeft = win.width / 2.f - textWidth * k / 2.f;
    const float textTop = m_pTextLabel->getPosition().y + m_pTextLabel->getContentSize().height / s * k / 2.f;
    // The centre of the magnifier lies 60 to the left of the text's upper left corner and 60 above
    // it. A text 400 wide in a window of 640 starts at 120, which puts the magnifier at x = 60.
    m_pMagnifier->setPosition(Point(textLeft - kMagnifierOffset, textTop + kMagnifierOffset));
    addChild(m_pMagnifier, 100);
    engine::Animation* sweep = engine::Animation::createWithSpriteFrames(frames, kMagnifierFrameTime);
    m_pMagnifier->runAction(engine::RepeatForever::create(engine::Animate::create(sweep)));
}

void SearchLayer::updateFontAnimation(float dt) {
    (void)dt;
    if (!m_pDotsLabel) return;
    // The label's own string is the counter, so no separate state has to be kept in step: lengths
    // 1, 2 and 3 lead to 2, 3 and back to 1.
    const size_t dots = m_pDotsLabel->getString().size();
    m_pDotsLabel->setString(std::string(dots >= static_cast<size_t>(kMaxDots) ? 1 : dots + 1, '.'));
}
