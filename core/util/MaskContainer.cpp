// Masking through a render texture: the mask's alpha first, then the sprite times that alpha.
#include "core/util/MaskContainer.h"

#include "engine/base/Log.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
constexpr unsigned int kGlDstAlpha = 0x0304;
constexpr unsigned int kGlZero = 0;
}  // namespace

Sprite* MaskContainer::maskSprite(Sprite* sprite, Sprite* mask) {
    if (!sprite || !mask) {
        log(LogLevel::Warning, "MaskContainer: a sprite and a mask are both needed");
        return nullptr;
    }
    Size size = mask->getContentSize();
    RenderTexture* target = RenderTexture::create(size.width, size.height);
    if (!target) return nullptr;

    // The two are borrowed: keep what the caller set up and put it back afterwards.
    const Point maskPos = mask->getPosition(), spritePos = sprite->getPosition();
    const BlendFunc maskBlend = mask->getBlendFunc(), spriteBlend = sprite->getBlendFunc();
    const Point centre(size.width / 2.f, size.height / 2.f);
    mask->setPosition(centre);
    sprite->setPosition(centre);
    mask->setBlendFunc(BlendFunc{1, kGlZero});
    sprite->setBlendFunc(BlendFunc{kGlDstAlpha, kGlZero});

    target->beginWithClear(0.f, 0.f, 0.f, 0.f);
    mask->visit();
    sprite->visit();
    target->end();

    mask->setPosition(maskPos);
    sprite->setPosition(spritePos);
    mask->setBlendFunc(maskBlend);
    sprite->setBlendFunc(spriteBlend);

    Sprite* result = Sprite::createWithTexture(target->getTexture());
    if (result) result->setFlipY(true);
    return result;
}

Sprite* MaskContainer::maskPhysicsSprite(Sprite* sprite, Sprite* mask) { return maskSprite(sprite, mask); }
