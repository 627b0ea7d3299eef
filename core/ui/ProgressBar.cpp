// The timer bar's shadow and colour ramp.
#include "core/ui/ProgressBar.h"

#include "engine/base/Log.h"

namespace {

// Builds a bar sprite and a translucent black copy of it, drawn beneath and slightly lower. Each
// percentage change runs the base bar first, then copies the resulting texture rectangle to the
// shadow and recolours the bar.
constexpr uint8_t kShadowOpacity = 64;
constexpr float kShadowDrop = 5.f;

}  // namespace

ProgressBar* ProgressBar::create(engine::Texture2D* texture, const engine::Rect& rect) {
    if (!texture) {
        engine::log(engine::LogLevel::Warning, "ProgressBar: no texture");
        return nullptr;
    }
    auto* bar = new ProgressBar();
    if (!bar->initWithBar(texture, rect)) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

bool ProgressBar::initWithBar(engine::Texture2D* texture, const engine::Rect& rect) {
    if (!initWithTexture(texture, rect)) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    m_pShadow = engine::Sprite::createWithTexture(texture, rect);
    if (!m_pShadow) return false;
    m_pShadow->setColor(engine::Color3B::BLACK);
    m_pShadow->setOpacity(kShadowOpacity);
    m_pShadow->setAnchorPoint(engine::Point(0.f, 0.f));
    m_pShadow->setPosition(0.f, -kShadowDrop);
    // Here a child follows its parent's opacity only when it cascades itself.
    m_pShadow->setCascadeOpacityEnabled(true);
    addChild(m_pShadow, -1);
    return true;
}

void ProgressBar::setPercentage(float percentage) {
    SpriteProgressBar::setPercentage(percentage);
    // The base call has just cut the bar's rectangle, so the shadow must read it afterwards or it
    // would lag one change behind.
    if (m_pShadow) m_pShadow->setTextureRect(getTextureRect());
    setColor(colorForPercentage(m_fPercentage));
}

// Truncates towards zero: 0.75 gives (127, 255, 0), 0.25 gives (255, 127, 0), and 0.5 takes the
// lower branch to full yellow. NaN fails the first comparison and counts as 0.
engine::Color3B ProgressBar::colorForPercentage(float p) {
    if (!(p > 0.f)) p = 0.f;
    if (p > 1.f) p = 1.f;
    if (p > 0.5f) return engine::Color3B(static_cast<uint8_t>(255.f * (1.f - 2.f * (p - 0.5f))), 255, 0);
    return engine::Color3B(255, static_cast<uint8_t>(510.f * p), 0);
}
