// The splash card: its decision, its view, its count-down and its click.
#include "core/online/FlashLayer.h"

#include <algorithm>
#include <cstdio>

#include "core/app/NativeUtils.h"
#include "core/online/RecommendManager.h"
#include "core/ui/ScreenText.h"
#include "core/ui/SpriteButton.h"
#include "core/util/OBTimeUtil.h"
#include "core/util/ReportUtil.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"

using engine::Point;
using engine::Size;

namespace {

// Decides whether a splash card may appear, then builds it, counts it down and closes it. create
// runs the checks and loads the pictures before any view exists; once they pass, initView records
// the show, stores the earliest time of the next one and lays out the picture, buttons and label.
// A one-second timer, the skip button and a tap on the card's buttons all end in removeSelf, which
// posts the leaving notification once.
constexpr const char* kFont = "SourceSansPro-Bold.ttf";
const engine::Color3B kTryColor(144, 49, 7);

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

}  // namespace

FlashLayer* FlashLayer::create() {
    auto* layer = new FlashLayer();
    // Order matters: initData fills in the card and textures that initView uses without checking
    // them again.
    if (!layer->init() || !layer->initData()) {
        delete layer;
        return nullptr;
    }
    layer->initView();
    layer->autorelease();
    return layer;
}

// Also covers a refused card: if the button picture fails after the main one loaded, create
// deletes the layer and the retained texture is released here.
FlashLayer::~FlashLayer() {
    if (m_pPicture) m_pPicture->release();
    if (m_pButtonPicture) m_pButtonPicture->release();
}

bool FlashLayer::getIsNewPlayer() { return NativeUtils::getGameStartCount() < 2; }

void FlashLayer::reportAction(int action) { ReportUtil::reportneitui_app(4, 1, action, m_card.id, m_card.pkg_name); }

void FlashLayer::reportErrorCode(int action, int errCode) {
    ReportUtil::reportFlashFaileReasons(m_card.pkg_name, action, errCode);
}

bool FlashLayer::initData() {
    m_card = RecommendManager::getInstance()->getCardInfo(kSectionType);
    // Any status other than 0 refuses the card. The missing section is tested first because its
    // reason depends on the player: 1 for a new one, 2 otherwise.
    const int status = m_card.status;
    if (status == RecommendManager::getInstance()->kStatusNoSection) {
        reportErrorCode(kRefused, getIsNewPlayer() ? kNoConfigNewPlayer : kNoConfig);
        return false;
    }
    if (status != 0) {
        // Statuses 3 to 6 are the card filter's reasons, sent as they are; a section without any
        // card says nothing.
        if (status >= 3 && status <= 6) reportErrorCode(kRefused, status);
        return false;
    }
    if (m_card.new_user_avoid_hours == 0 && getIsNewPlayer()) {
        reportErrorCode(kRefused, kNewPlayerAvoided);
        return false;
    }
    const int next = store()->getIntegerForKey(kNextShowKey, 0);
    // A stored 0 means no show has been recorded yet, and an interval of 0 hours switches the
    // waiting time off.
    if (next != 0 && m_card.interval_hours != 0 && !OBTimeUtil::isOutTime(next, 0.f)) {
        reportErrorCode(kRefused, kTooSoon);
        return false;
    }
    // A picture that does not decode shows nothing, so it is neither reported as shown nor
    // counted against the card's shows.
    if (!loadPictures()) {
        reportErrorCode(kRefused, kPictureMissing);
        return false;
    }
    reportErrorCode(kShown, 0);
    return true;
}

bool FlashLayer::loadPictures() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    m_pPicture = m_card.image_local_path.empty() ? nullptr : cache->addImage(m_card.image_local_path);
    if (!m_pPicture) {
        engine::log(engine::LogLevel::Warning, "splash card %d: its picture does not load; not shown", m_card.id);
        return false;
    }
    // Retained because the sprite that will use it is only created later, in initView.
    m_pPicture->retain();
    // An empty path is allowed and leads to the built-in button. A path that is given but does not
    // load refuses the whole card.
    if (!m_card.button_local_path.empty()) {
        m_pButtonPicture = cache->addImage(m_card.button_local_path);
        if (!m_pButtonPicture) {
            engine::log(engine::LogLevel::Warning, "splash card %d: its button picture does not load; not shown", m_card.id);
            return false;
        }
        m_pButtonPicture->retain();
    }
    return true;
}

void FlashLayer::registerWithTouchDispatcher() {
    // The last argument swallows touches, and onTouchBegan claims each one offered, so nothing of
    // lower priority beneath the card reacts to them.
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void FlashLayer::initView() {
    const Size win = engine::Director::getInstance()->getWinSize();
    setContentSize(win);
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchEnabled(true);
    RecommendManager::getInstance()->setCardShow(m_card.id);
    reportAction(1);
    // Stored as an absolute second, which initData compares on the next attempt: an interval of 6
    // hours adds 21600. The flush keeps the wait in force even if the app ends while the card is
    // up.
    store()->setIntegerForKey(kNextShowKey,
                              static_cast<int>(OBTimeUtil::GetGameSecond() + m_card.interval_hours * 3600));
    store()->flush();

    engine::Sprite* picture = engine::Sprite::createWithTexture(m_pPicture);
    const Size p = picture->getContentSize();
    picture->setPosition(Point(win.width / 2.f, win.height / 2.f));
    // Each axis has its own scale, so the picture fills the window exactly and is stretched if its
    // proportions differ.
    picture->setScaleX(win.width / p.width);
    picture->setScaleY(win.height / p.height);
    addChild(picture);

    m_pAdButton = SpriteButton::create("ad.png", nullptr, nullptr);
    if (m_pAdButton) {
        m_pAdButton->setListner(this, menu_selector(FlashLayer::jumpCallBack));
        m_pAdButton->setAnchorPoint(Point(0.f, 1.f));
        m_pAdButton->setPosition(Point(0.f, win.height));
        addChild(m_pAdButton);
    }

    m_pSkipButton = SpriteButton::create("skip.png", nullptr, nullptr);
    if (m_pSkipButton) {
        m_pSkipButton->setListner(this, menu_selector(FlashLayer::removeCallBack));
        m_pSkipButton->setAnchorPoint(Point(1.f, 0.5f));
        m_pSkipButton->setPosition(Point(0.95f * win.width, 0.95f * win.height));
        addChild(m_pSkipButton);
    }

    // Must be set before showCount, which writes this number into the label; the label in turn
    // needs its text before its size is measured below.
    m_nCountdown = m_card.show_seconds;
    const float scale = ScreenText::viewScaleX();
    m_pSkipLabel = engine::LabelTTF::create("", kFont, 35.f * scale);
    showCount();
    m_pSkipLabel->setColor(engine::Color3B(255, 255, 255));
    m_pSkipLabel->setAnchorPoint(Point(1.f, 0.5f));
    m_pSkipLabel->setPosition(Point(0.93f * win.width, 0.95f * win.height));
    // The font was made larger by the view scale, so 1 / scale undoes that, capped so the text
    // takes at most 5% of the window height. With scale 2, a label 80 high and a window of 960,
    // the choice is between 0.5 and 48 / 80 = 0.6, giving 0.5. The max avoids dividing by zero.
    const float s = std::min(1.f / scale, 0.05f * win.height / std::max(1.f, m_pSkipLabel->getContentSize().height));
    m_pSkipLabel->setScale(s);
    addChild(m_pSkipLabel, 1);
    if (m_pSkipButton) {
        const Size b = m_pSkipButton->getContentSize();
        // Stretches the button behind the text. Its right edge is at 95% of the width and the
        // label's at 93%, so the extra 5% leaves 2% free on the right and 3% on the left.
        m_pSkipButton->setScaleX((0.05f * win.width + s * m_pSkipLabel->getContentSize().width) / b.width);
        m_pSkipButton->setScaleY(0.05f * win.height / b.height);
    }
    schedule(schedule_selector(FlashLayer::onTimeCallBack), 1.f);

    m_pMainButton = m_pButtonPicture ? SpriteButton::createWithTextures(m_pButtonPicture, nullptr, nullptr)
                                     : SpriteButton::create(kDefaultButton, nullptr, nullptr);
    if (m_pMainButton) {
        m_pMainButton->setListner(this, menu_selector(FlashLayer::jumpCallBack));
        // The card gives the height in thousandths of the window: 150 on a window 1280 high puts
        // the button's centre at 192.
        m_pMainButton->setPosition(Point(win.width / 2.f, m_card.button_bottom_distane * win.height / 1000.f));
        const Size b = m_pMainButton->getContentSize();
        const float u = 0.7f * win.width / b.width;
        m_pMainButton->setScale(u);
        if (!m_pButtonPicture) {
            engine::LabelTTF* label = engine::LabelTTF::create(ScreenText::localized("TRY"), kFont, 90.f * scale);
            label->setColor(kTryColor);
            label->setScale(std::min(1.f / scale, 0.09f * win.height / std::max(1.f, label->getContentSize().height)));
            // The label is a child of the button, so it is centred in the button's unscaled size
            // and shrinks and grows with it.
            label->setPosition(Point(b.width / 2.f, b.height / 2.f));
            m_pMainButton->addChild(label);
        }
        addChild(m_pMainButton);
        // Pulses between 0.8 and 1 times the fitted scale, not the plain 1, which would undo the
        // 70% width. One pulse takes 1.6 s, so 3000 of them last 80 minutes.
        m_pMainButton->runAction(engine::Repeat::create(
            engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(kPulseTime, 0.8f * u)),
                                     engine::EaseSineIn::create(engine::ScaleTo::create(kPulseTime, u))),
            kPulseRepeats));
    }
}

void FlashLayer::showCount() {
    char text[128];
    // A translation too long for the buffer is cut off rather than overrunning it.
    std::snprintf(text, sizeof text, "%s %ds", ScreenText::localized("Skip").c_str(), m_nCountdown);
    m_pSkipLabel->setString(text);
}

void FlashLayer::onTimeCallBack(float) {
    --m_nCountdown;
    // Zero is still shown for a second: starting from 5, the ticks show 4, 3, 2, 1 and 0, and the
    // sixth removes the card.
    if (m_nCountdown < 0) {
        removeSelf();
        return;
    }
    showCount();
}

void FlashLayer::jumpCallBack(engine::Ref*) {
    if (m_bRemoved) return;
    reportAction(2);
    // Copied because removeSelf may free this layer; after it, only the local copy is used.
    const CardInfo card = m_card;
    removeSelf();
    RecommendManager::getInstance()->openCard(card);
}

void FlashLayer::removeCallBack(engine::Ref*) { removeSelf(); }

void FlashLayer::removeSelf() {
    if (m_bRemoved) return;
    m_bRemoved = true;
    // Leaving the parent can drop the last reference, so this one keeps the layer alive until the
    // notification has been posted.
    engine::RefPtr<FlashLayer> keep(this);
    if (getParent()) removeFromParentAndCleanup(true);
    engine::NotificationCenter::getInstance()->postNotification(kOutNotification);
}
