// Image files become sprites; a missing optional image is logged by the texture cache and left out.
#include "engine/widgets/MenuItemImage.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

namespace {
// Loads up to three files as sprites and hands them to the image slots of the base class, which
// shows the one that fits the item's state. The normal image is loaded and checked before the item
// is allocated, so a missing one ends creation early with nothing to free. Sprite frames can later
// replace single images through the same base setters.
Sprite* spriteOrNull(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }
}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled) {
    return create(normal, selected, disabled, nullptr, nullptr);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Ref* target, SEL_MenuHandler selector) {
    Sprite* n = spriteOrNull(normal);
    // An empty name and a failed load both arrive here as null.
    if (!n) {
        log("MenuItemImage: no normal image \"%s\"", normal.c_str());
        return nullptr;
    }
    MenuItemImage* m = new MenuItemImage();
    if (!m->initWithImages(n, spriteOrNull(selected), spriteOrNull(disabled), target, selector)) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    MenuItemImage* m = create(normal, selected, disabled, nullptr, nullptr);
    if (m) m->setCallback(std::move(callback));
    return m;
}

// A null frame leaves the current image in place, unlike setNormalImage(nullptr), which clears it
// and sets the item's size to zero.
void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) {
    if (frame) setNormalImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    if (frame) setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    if (frame) setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

}  // namespace engine
