// Percentage bars: the texture rectangle and content shrink from the right by the missing part.
#include "core/ui/SpriteProgressBar.h"

#include <vector>

#include "engine/actions/ActionTween.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

using engine::Rect;
using engine::Size;

// Cuts a sprite's picture down to a fraction of its full width and can animate that fraction. The
// setTextureRect override records the full widths, and setPercentage works from them, calling the
// base method directly so that its own cuts are not recorded as full. The progressTo methods build
// a tween that comes back through updateTweenAction into setPercentage. They share one action tag,
// so a new run replaces the one in progress.
const char* const SpriteProgressBar::kPercentageKey = "percentage";

namespace {

// Shared end of the factories: a bar whose init failed is deleted here, so callers get either null
// or an autoreleased bar.
SpriteProgressBar* finish(SpriteProgressBar* bar, bool ok) {
    if (!ok) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

// The texture's size is divided by the content scale factor to get points: 256 pixels at a factor
// of 2 give 128. A null texture gives an empty rectangle, and createWithTexture then rejects it.
Rect wholeTexture(const engine::Texture2D* texture) {
    if (!texture) return Rect::ZERO;
    return Rect(engine::Point::ZERO, texture->getContentSize() / engine::Director::getInstance()->getContentScaleFactor());
}

}  // namespace

SpriteProgressBar* SpriteProgressBar::create() {
    auto* b = new SpriteProgressBar();
    return finish(b, b->init());
}

SpriteProgressBar* SpriteProgressBar::create(const std::string& file) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(file);
    return texture ? createWithTexture(texture) : nullptr;
}

SpriteProgressBar* SpriteProgressBar::create(const std::string& file, const Rect& rect) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(file);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

SpriteProgressBar* SpriteProgressBar::createWithTexture(engine::Texture2D* texture) {
    return createWithTexture(texture, wholeTexture(texture));
}

SpriteProgressBar* SpriteProgressBar::createWithTexture(engine::Texture2D* texture, const Rect& rect) {
    if (!texture) {
        engine::log(engine::LogLevel::Warning, "SpriteProgressBar: no texture");
        return nullptr;
    }
    auto* b = new SpriteProgressBar();
    return finish(b, b->initWithTexture(texture, rect));
}

SpriteProgressBar* SpriteProgressBar::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* b = new SpriteProgressBar();
    return finish(b, b->initWithSpriteFrame(frame));
}

SpriteProgressBar* SpriteProgressBar::createWithSpriteFrameName(const std::string& name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(name);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

SpriteProgressBar::~SpriteProgressBar() { safeRelease(m_pBackground); }

bool SpriteProgressBar::initWithSpriteFrame(engine::SpriteFrame* frame) {
    if (!frame) {
        engine::log(engine::LogLevel::Warning, "SpriteProgressBar: no frame");
        return false;
    }
    engine::Texture2D* texture = frame->getTexture();
    // A frame that names a file but yields no texture counts as a failed load. A frame with
    // neither goes on with a null texture.
    if (!texture && !frame->getTextureFilename().empty()) return false;
    if (!initWithTexture(texture, frame->getRect())) return false;
    setDisplayFrame(frame);
    return true;
}

// ---- percentage ----

void SpriteProgressBar::setPercentage(float percentage) {
    if (percentage == m_fPercentage) return;
    // The clamp comes after the equality test, so the stored value stays within 0 to 1 whatever is
    // passed in.
    if (!(percentage > 0.f)) percentage = 0.f;      // NaN too
    if (percentage > 1.f) percentage = 1.f;
    m_fPercentage = percentage;
    Rect rect = getTextureRect();
    rect.size.width = percentage * m_fFullTextureWidth;
    // Takes away just the hidden part of the picture, so any transparent margin in the content
    // size survives. With a texture width of 80 and a content width of 100, 0.25 gives a rectangle
    // 20 wide and a content width of 100 - 0.75 * 80 = 40.
    Size content(m_fFullContentWidth - (1.f - percentage) * m_fFullTextureWidth, getContentSize().height);
    // Not through our override: the full widths stay those of the whole picture.
    Sprite::setTextureRect(rect, isTextureRectRotated(), content);
}

void SpriteProgressBar::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    Sprite::setTextureRect(rect, rotated, untrimmedSize);
    // Must follow the base call, because the content width read next is the one that call has just
    // set.
    m_fFullTextureWidth = rect.size.width;
    m_fFullContentWidth = getContentSize().width;
}

void SpriteProgressBar::updateTweenAction(float value, const std::string& key) {
    if (key == kPercentageKey) setPercentage(value);
}

void SpriteProgressBar::runProgress(engine::FiniteTimeAction* action) {
    // The tag sits on the outermost action, so stopping it also drops a pending delay and a
    // following action that has not yet run.
    stopActionByTag(kProgressActionTag);
    action->setTag(kProgressActionTag);
    runAction(action);
}

void SpriteProgressBar::progressTo(float duration, float to) {
    // The start value is read before the running tween is stopped. A bar caught at 0.4 on its way
    // to 1 therefore continues from 0.4 without a jump.
    runProgress(engine::ActionTween::create(duration, kPercentageKey, m_fPercentage, to));
}

void SpriteProgressBar::progressTo(float duration, float to, engine::FiniteTimeAction* then) {
    progressTo(0.f, duration, to, then);
}

void SpriteProgressBar::progressTo(float delay, float duration, float to, engine::FiniteTimeAction* then) {
    std::vector<engine::FiniteTimeAction*> steps;
    if (delay > 0.f) steps.push_back(engine::DelayTime::create(delay));
    // The start value is fixed now, not when the delay ends; a percentage set during the delay is
    // overridden once the tween starts.
    steps.push_back(engine::ActionTween::create(duration, kPercentageKey, m_fPercentage, to));
    if (then) steps.push_back(then);
    // A lone tween runs as it is; a sequence is built when there is a delay or a following action
    // to join to it.
    runProgress(steps.size() == 1 ? steps.front() : engine::Sequence::create(steps));
}

// ---- background ----

void SpriteProgressBar::setBackground(engine::Sprite* background) {
    if (background == m_pBackground) return;
    // The parent is checked because the sprite may have been moved to another node since. The
    // bar's own reference keeps the old sprite alive through the removal, until the next line lets
    // it go.
    if (m_pBackground && m_pBackground->getParent() == this) removeChild(m_pBackground, true);
    engine::assignRetained(m_pBackground, background);
    if (!background) return;
    // With the anchor ignored, the background's position refers to its lower left corner, whatever
    // its anchor point is.
    background->ignoreAnchorPointForPosition(true);
    addChild(background, 1);
}
