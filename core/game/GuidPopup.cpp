// The guide picture popup: its button, its callback and the close on any touch.
#include "core/game/GuidPopup.h"

#include "core/app/NativeUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemImage.h"

using engine::LogLevel;
using engine::Point;

// Shows one picture in the middle of the visible area and closes on the first touch or on its
// button. Both ways lead through buttonCallback, which tells the target set by setCallbackFunc and
// then takes the popup off its parent. The picture gives the layer its size, and the button is
// placed relative to that size, so addButton works only on a popup that create has returned.
GuidPopup* GuidPopup::create(const char* picture) {
    GuidPopup* popup = new GuidPopup();
    if (!popup->initWith(picture)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool GuidPopup::initWith(const char* picture) {
    if (!init()) return false;
    setContentSize(engine::Size(0.f, 0.f));
    engine::Sprite* sprite = picture ? engine::Sprite::create(picture) : nullptr;
    if (!sprite) {
        engine::log(LogLevel::Warning, "GuidPopup: picture %s cannot be loaded; no popup", picture ? picture : "(none)");
        return false;
    }
    const engine::Size size = sprite->getContentSize();
    setContentSize(size);
    // The position set below is the middle of the screen, so the layer has to be placed by its
    // centre anchor and not by its corner.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Point(0.5f, 0.5f));
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const Point origin = director->getVisibleOrigin();
    setPosition(Point(origin.x + visible.width / 2.f, origin.y + visible.height / 2.f));
    sprite->setPosition(Point(size.width / 2.f, size.height / 2.f));
    addChild(sprite);
    claimTouches(kTouchPriority);
    return true;
}

void GuidPopup::setCallbackFunc(engine::Ref* target, engine::SEL_CallFuncN selector) {
    // Since the target is not retained, it must stay alive until the popup has closed or another
    // target is set.
    m_pTarget = target;
    m_pSelector = selector;
}

void GuidPopup::addButton(const char* normal, const char* selected, engine::Ref*, int, float, float) {
    engine::MenuItemImage* item = engine::MenuItemImage::create(normal ? normal : "", selected ? selected : "",
                                                                std::string(), this,
                                                                menu_selector(GuidPopup::buttonCallback));
    if (!item) {
        engine::log(LogLevel::Warning, "GuidPopup: button picture %s cannot be loaded", normal ? normal : "(none)");
        return;
    }
    const engine::Size size = getContentSize();
    const engine::Size itemSize = item->getContentSize();
    // The offsets count from the picture's centre to the button's centre. A 600 by 500 picture
    // with a 100 by 50 button gives x = 300 - 50 - 55 = 195 and y = 250 - 25 - 125.5 = 99.5.
    item->setPosition(Point(size.width / 2.f - itemSize.width / 2.f - 55.f,
                            size.height / 2.f - itemSize.height / 2.f - 125.5f));
    item->setTag(kButtonTag);
    engine::Menu* menu = engine::Menu::createWithItem(item);
    // With the menu at the origin, the item's position is read directly in the popup's own space.
    menu->setPosition(Point(0.f, 0.f));
    addChild(menu);
}

void GuidPopup::buttonCallback(engine::Ref* sender) {
    engine::Node* node = dynamic_cast<engine::Node*>(sender);
    engine::log("touch tag: %d", node ? node->getTag() : -1);
    // The target is told before the removal, because removing the popup can destroy it and with it
    // these two fields. A sender that is no node reaches the target as null.
    if (m_pTarget && m_pSelector) (m_pTarget->*m_pSelector)(node);
    removeFromParentAndCleanup(true);
}

bool GuidPopup::onTouchBegan(engine::Touch*) {
    // The host action is static: nothing of the popup is read once it has closed.
    buttonCallback(this);
    NativeUtils::doAction(1);
    return true;
}

void GuidPopup::onTouchEnded(engine::Touch*) {}

void GuidPopup::onExit() {
    engine::log("popup on exit.");
    Layer::onExit();
}
