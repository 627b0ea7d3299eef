// Image items switch which child is visible; they never resize on press.
#include "engine/widgets/MenuItemSprite.h"

namespace engine {

namespace {
// Holds up to three image nodes as children and makes visible the one that fits the item's state.
// Image setters swap their slot through replaceImage and then call updateImagesVisibility, as do
// the state changes, so what shows is derived afresh from the enabled and selected flags. The
// normal image also gives the item its size; the other two have no effect on it.
constexpr int kNormalTag = 1;
constexpr int kSelectedTag = 2;
constexpr int kDisabledTag = 3;
}  // namespace

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    return create(normal, selected, disabled, nullptr, nullptr);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       SEL_MenuHandler selector) {
    MenuItemSprite* m = new MenuItemSprite();
    if (!m->initWithImages(normal, selected, disabled, target, selector)) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    MenuItemSprite* m = create(normal, selected, disabled, nullptr, nullptr);
    if (m) m->setCallback(std::move(callback));
    return m;
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled, Ref* target,
                                    SEL_MenuHandler selector) {
    if (!initWithTarget(target, selector)) return false;
    // The item is still enabled and unselected here, so the normal image is the one that shows.
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The slot is a reference, so one routine serves the three members; a null image just empties it.
void MenuItemSprite::replaceImage(Node*& slot, Node* image, int tag) {
    if (image == slot) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        addChild(image, 0, tag);
        // Places the image's corner at the item's origin, so a selected or disabled image of
        // another size is not centred on the normal one.
        image->setAnchorPoint(Point::ZERO);
        image->setPosition(Point::ZERO);
    }
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_pNormalImage, image, kNormalTag);
    setContentSize(image ? image->getContentSize() : Size::ZERO);
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(m_pSelectedImage, image, kSelectedTag);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(m_pDisabledImage, image, kDisabledTag);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // The normal image is the fallback: a disabled item without a disabled image shows it even
    // while pressed. If the choice ends up null, the images that exist are all hidden.
    Node* shown = m_pNormalImage;
    if (!m_bEnabled && m_pDisabledImage) shown = m_pDisabledImage;
    else if (m_bEnabled && m_bSelected && m_pSelectedImage) shown = m_pSelectedImage;
    for (Node* n : {m_pNormalImage, m_pSelectedImage, m_pDisabledImage})
        if (n) n->setVisible(n == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    // The flag is written first, since the visibility is computed from it.
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

}  // namespace engine
