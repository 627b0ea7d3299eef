// A sprite's tint does not reach its texture, so the pressed and disabled frames are drawn tinted
// into textures of their own.
#include "core/battle/BattleButton.h"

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
using engine::Size;

const Color3B BattleButton::kPressedTint(0, 255, 0);
const Color3B BattleButton::kDisabledTint(166, 166, 166);
const Color3B BattleButton::kCaptionColor(32, 32, 32);

namespace {
constexpr float kCaptionMargin = 24.f;   // points kept free on each side of the caption
}

engine::Texture2D* BattleButton::tintedTexture(engine::Texture2D* picture, const Color3B& tint) {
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

SpriteButton* BattleButton::create(const std::string& caption, float fontSize, engine::Ref* target,
                                   engine::SEL_MenuHandler handler) {
    engine::Texture2D* normal = engine::TextureCache::getInstance()->addImage(kPicture);
    if (!normal) return nullptr;
    SpriteButton* button =
        SpriteButton::createWithTextures(normal, tintedTexture(normal, kPressedTint), tintedTexture(normal, kDisabledTint));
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
