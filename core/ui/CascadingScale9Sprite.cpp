// Nine-slice sprite whose slices always follow its displayed opacity.
#include "core/ui/CascadingScale9Sprite.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

using namespace engine;

CascadingScale9Sprite* CascadingScale9Sprite::create(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    return createWithTexture(texture, rect, Rect::ZERO);
}

CascadingScale9Sprite* CascadingScale9Sprite::createWithTexture(Texture2D* texture, const Rect& rect,
                                                                const Rect& capInsets) {
    auto* sprite = new CascadingScale9Sprite();
    if (!sprite->initWithTexture(texture, rect, capInsets)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

void CascadingScale9Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
    Scale9Sprite::updateDisplayedOpacity(parentOpacity);
    if (!isCascadeOpacityEnabled()) return;
    // The slices sit in a holder of their own; they are told directly so that no holder
    // setting can keep them at an older value.
    for (int i = 0; i < kScale9SliceCount; ++i) {
        if (Sprite* slice = getSlice(static_cast<Scale9Slice>(i))) slice->updateDisplayedOpacity(getDisplayedOpacity());
    }
}
