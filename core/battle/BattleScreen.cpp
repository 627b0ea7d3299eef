// The battle screens' shared parts: one background, one button, one way to start a round.
#include "core/battle/BattleScreen.h"

#include <algorithm>

#include "core/ui/ScreenText.h"
#include "core/ui/SpriteButton.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

using engine::Color3B;
using engine::Point;
using engine::Rect;
using engine::Size;

const Color3B BattleScreen::kBackgroundColor(62, 169, 211);
const Color3B BattleScreen::kPressedTint(0, 255, 0);
const Color3B BattleScreen::kDisabledTint(166, 166, 166);
// The board's black: a label's own white would not read on the yellow button.
const Color3B BattleScreen::kCaptionColor(32, 32, 32);

namespace {

constexpr float kCaptionMargin = 24.f;   // points kept free on each side of the caption

}  // namespace

engine::Sprite* BattleScreen::addBackground(engine::Node* layer) {
    const Size size = layer->getContentSize();
    engine::Sprite* background = engine::Sprite::create("whiteBlock.png", Rect(0.f, 0.f, size.width, size.height));
    if (!background) return nullptr;
    background->setColor(kBackgroundColor);
    background->setAnchorPoint(Point::ZERO);
    layer->addChild(background, -1);
    return background;
}

// A sprite's tint does not reach its texture, so the pressed and disabled frames are drawn
// tinted into textures of their own.
engine::Texture2D* BattleScreen::tintedTexture(engine::Texture2D* picture, const Color3B& tint) {
    if (!picture) return nullptr;
    engine::Sprite* sprite = engine::Sprite::createWithTexture(picture);
    if (!sprite) return picture;
    const Size size = sprite->getContentSize();
    engine::RenderTexture* target = engine::RenderTexture::create(size.width, size.height);
    if (!target) return picture;
    sprite->setColor(tint);
    // Drawn upside down, so the texture's first row is the picture's top, as a loaded one's is.
    sprite->setFlipY(true);
    sprite->setAnchorPoint(Point::ZERO);
    sprite->setPosition(Point::ZERO);
    target->beginWithClear(0.f, 0.f, 0.f, 0.f);
    sprite->visit();
    target->end();
    return target->getTexture();
}

SpriteButton* BattleScreen::createButton(const std::string& caption, float fontSize, engine::Ref* target,
                                         engine::SEL_MenuHandler handler) {
    engine::Texture2D* normal = engine::TextureCache::getInstance()->addImage(kButtonPicture);
    if (!normal) return nullptr;
    SpriteButton* button = SpriteButton::createWithTextures(normal, tintedTexture(normal, kPressedTint),
                                                            tintedTexture(normal, kDisabledTint));
    if (!button) return nullptr;
    button->setListner(target, handler);

    const float s = ScreenText::viewScaleX();
    engine::LabelTTF* label = engine::LabelTTF::create(caption, kFont, fontSize * s);
    if (label) {
        const Size b = button->getContentSize();
        const float width = label->getContentSize().width;
        const float room = b.width - 2.f * kCaptionMargin;
        label->setScale(width > 0.f ? std::min(1.f / s, room / width) : 1.f / s);
        label->setColor(kCaptionColor);
        label->setPosition(Point(b.width / 2.f, b.height / 2.f));
        button->addChild(label);
    }
    return button;
}

GameLayer* BattleScreen::startRound(engine::Node* screen, int mode, int subMode, const GameLayer::Start& start) {
    GameLayer* board = screen && screen->getParent() ? GameLayer::create(mode, subMode) : nullptr;
    return board && board->takePlaceOf(screen, mode, start) ? board : nullptr;
}
