// The share sheet and its targets.
#include "core/front/ShareLayer.h"

#include <algorithm>

#include "core/app/Helper.h"
#include "core/app/Sharer.h"
#include "core/ui/MenuItemSprite.h"
#include "core/ui/ScreenText.h"
#include "core/ui/TopLayer.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Menu.h"

using engine::Color3B;
using engine::Point;
using engine::Rect;

namespace {

// Builds the sheet as a clear colour layer holding one panel, whose single menu carries both the
// target icons and the Cancel row. The layer animates the dimming while the panel animates its own
// slide, so showing and hiding each start two actions of equal length. A chosen target goes
// through share, which starts hide and then passes the stored title and text to the helper. Once
// the fade out ends, the layer removes itself from its parent.
constexpr const char* kWhite = "share_white.png";
constexpr const char* kIcons = "share_icons.plist";
constexpr const char* kIconFont = "Helvetica Neue";
constexpr const char* kCancelFont = "Helvetica";
constexpr float kIconSpacing = 65.f;
constexpr float kIconsY = 275.f;
const Color3B kIconTextColor(64, 64, 64);
const Color3B kCancelColor(40, 130, 255);
const Color3B kCancelHighLight(232, 232, 232);

// One target: the atlas frame, its label and its handler.
struct Target {
    // Looked up in the sprite frame cache, so init loads the atlas before it walks the table.
    const char* frame;
    const char* label;
    void (ShareLayer::*handler)(engine::Ref*);
};
// Table order is the order from left to right on the panel, and the second entry is the one init
// shifts by 4 points.
const Target kTargets[] = {
    {"share_facebook", "Facebook", &ShareLayer::facebook},
    {"share_weixin", "Wechat", &ShareLayer::weixinMoment},
    {"share_photos", "Save", &ShareLayer::photos},
};

}  // namespace

// A failed init deletes the half-built layer at once. A successful one is autoreleased, so it must
// gain a parent or be retained to outlive the current pool.
ShareLayer* ShareLayer::create(const std::string& title, const std::string& text) {
    auto* layer = new ShareLayer();
    if (!layer->init(title, text)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ShareLayer::init(const std::string& title, const std::string& text) {
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    // Alpha starts at 0, which gives the fade in show its starting point.
    if (!initWithColor(engine::Color4B(0, 0, 0, 0), size.width, size.height)) return false;
    m_sTitle = title;
    m_sText = text;
    const float w = size.width;

    m_pPanel = engine::Sprite::create(kWhite, Rect(0.f, 0.f, w, kPanelHeight));
    if (!m_pPanel) return false;
    m_pPanel->setAnchorPoint(Point::ZERO);
    // Starts at y -200, so the slide in covers half the panel's height, while hide moves it down
    // by the full 400.
    m_pPanel->setPositionY(-kPanelHeight / 2.f);
    addChild(m_pPanel);

    if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kIcons)) return false;
    engine::Menu* menu = engine::Menu::create();
    for (const Target& target : kTargets) {
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(target.frame);
        if (!icon) return false;
        engine::LabelTTF* label = engine::LabelTTF::create(ScreenText::localized(target.label), kIconFont, 23.f);
        label->setColor(kIconTextColor);
        label->setPosition(Point(icon->getContentSize().width * 0.5f, -25.f));
        icon->addChild(label);
        menu->addChild(MenuItemSprite::create(icon, this, static_cast<engine::SEL_MenuHandler>(target.handler)));
    }
    // Done before Cancel joins the menu, or that row would be lined up among the icons.
    menu->alignItemsHorizontallyWithPadding(kIconSpacing);
    menu->setPosition(Point(w * 0.5f + 2.f, kIconsY));
    menu->setTag(kMenuTag);
    if (engine::Node* middle = menu->getChildren().size() > 1 ? menu->getChildren()[1] : nullptr) {
        middle->setPositionX(middle->getPositionX() + 4.f);
    }
    m_pPanel->addChild(menu);

    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // One frame pixel in design points: 0.5 at a vertical scale of 2, and 1 without a usable view.
    const float pixel = view && view->getScaleY() > 0.f ? 1.f / view->getScaleY() : 1.f;
    if (engine::Sprite* line = engine::Sprite::create(kWhite, Rect(0.f, 0.f, w, pixel))) {
        line->setColor(Color3B(0, 0, 0));
        line->setOpacity(128);
        line->setAnchorPoint(Point::ZERO);
        line->setPositionY(kRowHeight);
        m_pPanel->addChild(line, 1);
    }

    engine::Sprite* row = engine::Sprite::create(kWhite, Rect(0.f, 0.f, w, kRowHeight));
    if (!row) return false;
    engine::LabelTTF* cancel = engine::LabelTTF::create(ScreenText::localized("Cancel"), kCancelFont, 35.f);
    cancel->setColor(kCancelColor);
    cancel->setPosition(Point(w * 0.5f, kRowHeight / 2.f));
    row->addChild(cancel);
    MenuItemSprite* cancelItem = MenuItemSprite::create(row, this, menu_selector(ShareLayer::hide));
    cancelItem->setHighLightColor(kCancelHighLight);
    cancelItem->setAnchorPoint(Point::ZERO);
    // Items are placed relative to the menu. With a window 640 wide the menu is at (322, 275), so
    // (-322, -275) brings the row back to the panel's lower-left corner.
    cancelItem->setPosition(Point(-menu->getPositionX(), -menu->getPositionY()));
    menu->addChild(cancelItem);

    // Comes last, so a sheet that could not be built has claimed no touches.
    claimTouches(kTouchPriority);
    return true;
}

engine::Menu* ShareLayer::getMenu() const {
    return m_pPanel ? dynamic_cast<engine::Menu*>(m_pPanel->getChildByTag(kMenuTag)) : nullptr;
}

void ShareLayer::show(float delay) {
    if (delay <= 0.f) {
        show();
        return;
    }
    // A sheet that already has a parent is not added a second time.
    if (!getParent()) addOverRunningScene(this, kZOrder);
    // A delay of 2 waits 1.5 seconds; one of 0.3 gives 0 and shows straight away.
    const float wait = std::max(delay - 0.5f, 0.f);
    if (wait <= 0.f) {
        show();
        return;
    }
    // The layer itself runs this, so stopAllActions in hide also cancels a show still waiting.
    runAction(engine::Sequence::create(engine::DelayTime::create(wait),
                                       engine::CallFunc::create([this] { show(); })));
}

void ShareLayer::show() {
    runAction(engine::EaseSineOut::create(engine::FadeTo::create(kSlideDuration, kDimOpacity)));
    m_pPanel->runAction(engine::EaseSineOut::create(engine::MoveTo::create(kSlideDuration, Point::ZERO)));
}

void ShareLayer::hide(engine::Ref*) {
    // Turned off first, so a second tap during the slide out cannot pick another item.
    if (engine::Menu* menu = getMenu()) menu->setEnabled(false);
    // A slide in that is still running would pull the panel against the new move.
    m_pPanel->stopAllActions();
    m_pPanel->runAction(
        engine::EaseSineOut::create(engine::MoveTo::create(kSlideDuration, Point(0.f, -m_pPanel->getContentSize().height))));
    stopAllActions();
    runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::FadeTo::create(kSlideDuration, 0)),
                                       engine::RemoveSelf::create(true)));
}

void ShareLayer::share(int type) {
    // hide only starts the animation; the layer is removed when its fade ends, so the title and
    // text are still there for the next call.
    hide(nullptr);
    Sharer::shareApp()->shareHelper()->socialShare(type, m_sTitle, m_sText);
}

void ShareLayer::facebook(engine::Ref*) { share(kFacebook); }
void ShareLayer::weixinMoment(engine::Ref*) { share(kWeixinMoment); }
void ShareLayer::photos(engine::Ref*) { share(kPhotos); }
void ShareLayer::twitter(engine::Ref*) { share(kTwitter); }
void ShareLayer::weixin(engine::Ref*) { share(kWeixin); }
void ShareLayer::qqWeibo(engine::Ref*) { share(kQqWeibo); }
