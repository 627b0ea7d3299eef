// The rewarded-video offer and its hand-over to the result.
#include "core/online/VideoTips.h"

#include <algorithm>
#include <climits>

#include "core/app/Analytics.h"
#include "core/app/NativeUtils.h"
#include "core/app/NotificationNames.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/game/GameScore.h"
#include "core/ui/ChildLayout.h"
#include "core/ui/ScreenText.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemImage.h"
#include "engine/widgets/Scale9Sprite.h"

using engine::Point;
using engine::Size;

namespace {

// Builds the offer on a square panel and ends it in one of two ways. init creates the content
// node, the panel and its parts; the owner then adds the layer and calls show, which grows the
// content while the layer dims. The play button asks the host for a video and removes the layer at
// once, while the close button and the back key run hide, which animates and then hands over to a
// GameScore parent. m_bHiding is shared by both ways, so whichever comes first locks out the
// other.
constexpr const char* kTextFont = "微软雅黑";
constexpr const char* kNumberFont = "SourceSansPro-Bold.ttf";
constexpr float kNoteGap = 20.f;

// The built-in texts: the key, its fallback, and whether the fallback is a key of the string tables.
struct Fallback {
    const char* key;
    const char* text;
    bool localised;
};
constexpr Fallback kFallbacks[] = {
    {VideoTips::kContentKey, "Watch video and get bonus!", true},
    {VideoTips::kGiftKey, "500", false},
    {VideoTips::kButtonKey, "Get it now", true},
};

}  // namespace

VideoTips* VideoTips::create() {
    auto* tips = new VideoTips();
    if (!tips->init()) {
        delete tips;
        return nullptr;
    }
    tips->autorelease();
    return tips;
}

bool VideoTips::init() {
    const Size size = engine::Director::getInstance()->getWinSize();
    if (!initWithColor(engine::Color4B(0, 0, 0, 0), size.width, size.height)) return false;
    claimTouches(kTouchPriority);

    // The layer's 128 dims what lies below; the offer fades by the content's opacity alone.
    m_pContent = engine::Node::create();
    m_pContent->setCascadeOpacityEnabled(false);
    m_pContent->setContentSize(size);
    m_pContent->setAnchorPoint(Point(0.5f, 0.5f));
    m_pContent->setPosition(Point(size.width / 2.f, size.height / 2.f));
    addChild(m_pContent);

    // The rays are decoration, so a missing picture is skipped. They are stretched to four screen
    // widths by two screen heights: on a 640 wide screen a 512 wide picture gets an x scale of 5.
    // They share z 200 with the panel and are added first, which leaves them behind it.
    if (engine::Sprite* rays = engine::Sprite::create("radiation.png")) {
        const Size picture = rays->getContentSize();
        rays->setScaleX(4.f * size.width / picture.width);
        rays->setScaleY(2.f * size.height / picture.height);
        rays->setPosition(Point(size.width / 2.f, size.height / 2.f));
        m_pContent->addChild(rays, 200);
    }
    m_pPanel = engine::Scale9Sprite::create("video_tips_bg.png");
    if (!m_pPanel) return false;
    // Both sides come from the screen's width, so the panel is square: 640 gives 583 by 583. The
    // parts below are placed by fractions of this size, so it must be set before they are built.
    m_pPanel->setContentSize(Size(size.width - 57.f, size.width - 57.f));
    m_pPanel->setPosition(Point(size.width / 2.f, size.height / 2.f));
    m_pContent->addChild(m_pPanel, 200);

    initBackBtn();
    initDesc();
    initNote();
    initShowVideoBtn();
    // Walks the tree as it stands now, so it has to follow the init calls above; a node added
    // later would not fade with the content.
    fadeWithParent(m_pContent);
    UniqueNotificationCenter::getInstance()->addObserver(this, callfuncO_selector(VideoTips::back),
                                                         kNotificationPressBackKey);
    Analytics::event(kEvent, "1");
    return true;
}

// Also covers an offer that was created but never entered a scene, for which onExit never ran.
VideoTips::~VideoTips() { UniqueNotificationCenter::getInstance()->removeAllObservers(this); }

// A cloud string wins only when it is not empty. Otherwise the table decides: the gift key gives
// "500" as it stands, the two wordings go through localisation, and an unknown key gives an empty
// string.
std::string VideoTips::getConfigStr(const std::string& key) const {
    if (m_bUseConfig) {
        const std::string cloud = NativeUtils::getCloudCfgString(key);
        if (!cloud.empty()) return cloud;
    }
    for (const Fallback& f : kFallbacks) {
        if (key == f.key) return f.localised ? ScreenText::localized(f.text) : f.text;
    }
    return std::string();
}

void VideoTips::initBackBtn() {
    engine::MenuItemImage* close =
        engine::MenuItemImage::create("close.png", "close.png", std::string(), this, menu_selector(VideoTips::back));
    if (!close) return;
    const Size panel = m_pPanel->getContentSize();
    const Size item = close->getContentSize();
    engine::Menu* menu = engine::Menu::create(close);
    menu->setPosition(Point::ZERO);
    // Keeps the button's edges 25 units from the panel's top and right: on a 583 panel a 50 unit
    // wide button is centred at x = 583 - 25 - 25 = 533.
    close->setPosition(Point(panel.width - 25.f - item.width / 2.f, panel.height - 25.f - item.height / 2.f));
    // The layer itself claims every touch at priority -128, so the menu has to be asked before it
    // or the button would never react.
    menu->setTouchPriority(INT_MIN);
    m_pPanel->addChild(menu);
}

void VideoTips::initDesc() {
    const float scale = ScreenText::viewScaleX();
    const Size panel = m_pPanel->getContentSize();
    m_sDescription = getConfigStr(kContentKey);
    engine::LabelTTF* label = engine::LabelTTF::create(m_sDescription, kTextFont, 38.f * scale);
    const float width = label->getContentSize().width;
    // The font is enlarged by scale and the label shrunk by it, so the text keeps its layout size.
    // Text wider than 80% of the panel shrinks further: with scale 2, a panel of 583 and a label
    // 1000 wide, min(0.5, 466.4 / 1000) gives about 0.47. An empty text has width 0 and skips the
    // division.
    label->setScale(std::min(1.f / scale, width > 0.f ? 0.8f * panel.width / width : 1.f / scale));
    label->setPosition(Point(panel.width / 2.f, 0.466f * panel.height));
    m_pPanel->addChild(label);
}

void VideoTips::initNote() {
    const float scale = ScreenText::viewScaleX();
    const Size panel = m_pPanel->getContentSize();
    m_sGift = getConfigStr(kGiftKey);
    engine::Node* row = engine::Node::create();
    engine::Sprite* note = engine::Sprite::create("yin1_white.png");
    engine::Sprite* plus = engine::Sprite::create("jia.png");
    engine::LabelTTF* amount = engine::LabelTTF::create(m_sGift, kNumberFont, 95.f * scale);
    amount->setScale(1.f / scale);
    if (note) note->setScale(1.5f);
    for (engine::Node* part : {static_cast<engine::Node*>(note), static_cast<engine::Node*>(plus),
                               static_cast<engine::Node*>(amount)}) {
        if (part) row->addChild(part);
    }
    // Runs after the scales are set, because the row is measured by scaled sizes. Parts of 60, 40
    // and 160 with two gaps of 20 make 300, so the row spans -150 to 150.
    alignChildrenHorizontallyWithPadding(row, kNoteGap);
    row->setPosition(Point(panel.width / 2.f, 0.687f * panel.height));
    m_pPanel->addChild(row);
}

void VideoTips::initShowVideoBtn() {
    const float scale = ScreenText::viewScaleX();
    const Size panel = m_pPanel->getContentSize();
    engine::Scale9Sprite* background = engine::Scale9Sprite::create("green_button_bg.png");
    if (!background) return;
    engine::ControlButton* button = engine::ControlButton::create(background);
    if (!button) return;
    if (engine::Scale9Sprite* pressed = engine::Scale9Sprite::create("green_button_bg.png")) {
        button->setBackgroundSpriteForState(pressed, engine::ControlState::Highlighted);
    }
    button->setAdjustBackgroundImage(false);
    const Size size(0.84f * panel.width, 0.21f * panel.height);
    button->setPreferredSize(size);
    button->setAnchorPoint(Point(0.5f, 0.5f));
    button->setPosition(Point(panel.width / 2.f, 0.21f * panel.height));
    button->setTouchPriority(INT_MIN);
    button->addTargetWithActionForControlEvents(this, static_cast<engine::SEL_ControlHandler>(&VideoTips::playVideo),
                                                engine::kControlEventTouchUpInside);
    m_sButtonText = getConfigStr(kButtonKey);
    engine::LabelTTF* caption = engine::LabelTTF::create(m_sButtonText, kTextFont, 38.f * scale);
    // Same fitting as the description, against 80% of the button's width; the floor of 1 keeps an
    // empty caption from dividing by zero.
    caption->setScale(std::min(1.f / scale, 0.8f * size.width / std::max(1.f, caption->getContentSize().width)));
    caption->setPosition(Point(size.width / 2.f - 15.f, size.height / 2.f));
    button->addChild(caption, 1);
    m_pPanel->addChild(button);
}

void VideoTips::initTitle() {
    const float scale = ScreenText::viewScaleX();
    const Size panel = m_pPanel->getContentSize();
    engine::LabelTTF* title = engine::LabelTTF::create(ScreenText::localized("Not enough notes"), kNumberFont, 50.f * scale);
    title->setScale(1.f / scale);
    title->setPosition(Point(panel.width / 2.f, 0.79f * panel.height));
    m_pPanel->addChild(title);
}

// Content and layer are animated apart: the content grows from nothing to full size and opacity,
// while the layer's own colour stops at kDimOpacity.
void VideoTips::show() {
    m_pContent->setScale(0.f);
    m_pContent->setOpacity(0);
    m_pContent->runAction(engine::EaseExponentialOut::create(
        engine::Spawn::createWithTwoActions(engine::FadeIn::create(kShowTime), engine::ScaleTo::create(kShowTime, 1.f))));
    setOpacity(0);
    runAction(engine::FadeTo::create(kShowTime, kDimOpacity));
}

void VideoTips::playVideo(engine::Ref*, unsigned int) {
    // A press during the closing animation, or a second press, must not ask for another video.
    if (m_bHiding) return;
    m_bHiding = true;
    Analytics::event(kEvent, "2");
    NativeUtils::doAction(NativeActionCode::kPlayVideo);
    // Leaves without removeAndHandOver, so the parent is not sent on to the result. Removal comes
    // last because it may release this layer.
    if (getParent()) removeFromParentAndCleanup(true);
}

void VideoTips::back(engine::Ref*) { hide(); }

void VideoTips::hide() {
    if (m_bHiding) return;
    m_bHiding = true;
    setTouchEnabled(false);
    UniqueNotificationCenter::getInstance()->removeObserver(this, kNotificationPressBackKey);
    // Stops an opening animation still in progress, which would otherwise work against the
    // shrinking and fading below.
    m_pContent->stopAllActions();
    m_pContent->runAction(engine::EaseExponentialOut::create(
        engine::Spawn::createWithTwoActions(engine::FadeOut::create(kHideTime), engine::ScaleTo::create(kHideTime, 0.f))));
    // Removal comes at 0.25 s, before the 0.35 s animation ends. The exponential ease has covered
    // about 99% by then, so the cut is hardly visible.
    runAction(engine::Sequence::create(engine::DelayTime::create(kRemoveDelay),
                                       engine::CallFunc::create([this] { removeAndHandOver(); })));
}

void VideoTips::removeAndHandOver() {
    // The panel may be released with this layer's removal; it is kept until it has handed over.
    engine::RefPtr<engine::Node> parent(getParent());
    engine::RefPtr<VideoTips> self(this);
    removeFromParentAndCleanup(true);
    // The parent was fetched before the removal, which clears it. Under any other kind of parent
    // the cast gives null and the offer simply closes.
    if (auto* panel = dynamic_cast<GameScore*>(parent.get())) panel->goToResult();
}

// Runs for every way out, so event "3" also follows the "2" of a started video. The back key is
// dropped here too, since playVideo does not do it.
void VideoTips::onExit() {
    UniqueNotificationCenter::getInstance()->removeObserver(this, kNotificationPressBackKey);
    Analytics::event(kEvent, "3");
    engine::LayerColor::onExit();
}
