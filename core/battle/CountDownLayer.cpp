// The count-down overlay: the number's picture swapped on each update.
#include "core/battle/CountDownLayer.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace {

// Puts up a dimmed overlay that shows one number at a time and takes the touches that reach it.
// The sprite is made hidden on the first onEnter, and upDateTime gives it a picture and makes it
// visible, so the layer must be on a running scene before an update can be seen. An update before
// that just records the number.
const char* const kNumberFile = "countdown_%d.png";
// Divides the layer's height: on a layer 960 high the number's centre stands at 960 / 1.5 = 640.
constexpr float kHeightDivisor = 1.5f;

}  // namespace

CountDownLayer* CountDownLayer::create() {
    auto* layer = new CountDownLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool CountDownLayer::init() {
    if (!LayerColor::init()) return false;
    claimTouches(kTouchPriority);
    return true;
}

void CountDownLayer::close() { removeFromParent(); }

bool CountDownLayer::onTouchBegan(engine::Touch* touch) {
    (void)touch;
    return true;
}

void CountDownLayer::onEnter() {
    LayerColor::onEnter();
    if (m_pNumberSprite) return;
    setColor(engine::Color3B::BLACK);
    setOpacity(kOpacity);
    const engine::Size win = getContentSize();
    m_pNumberSprite = engine::Sprite::create();
    m_pNumberSprite->setPosition(engine::Point(win.width / 2.f, win.height / kHeightDivisor));
    m_pNumberSprite->setVisible(false);
    addChild(m_pNumberSprite);
}

void CountDownLayer::upDateTime(int seconds) {
    int n = seconds;
    if (n > kHighest) n = kHighest;
    if (n < 0) n = 1;
    m_nShown = n;
    if (!m_pNumberSprite) return;
    char name[32];
    std::snprintf(name, sizeof name, kNumberFile, n);
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(name);
    if (!texture) {
        engine::log(engine::LogLevel::Warning, "CountDownLayer: no picture \"%s\"", name);
        return;
    }
    m_pNumberSprite->setTexture(texture);
    const engine::Size size = texture->getContentSize();
    // The rect follows the new texture, so pictures of different sizes are shown whole.
    m_pNumberSprite->setTextureRect(engine::Rect(0.f, 0.f, size.width, size.height));
    m_pNumberSprite->setVisible(true);
}
