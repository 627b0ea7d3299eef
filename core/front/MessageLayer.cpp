// The message inbox page: its title bar, its list and its slide in and out.
#include "core/front/MessageLayer.h"

#include "core/app/NotificationNames.h"
#include "core/app/Sharer.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/app/UserData.h"
#include "core/front/MessageTable.h"
#include "core/ui/ScreenText.h"
#include "core/ui/SpriteButton.h"
#include "core/ui/TopLayer.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Array.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Number.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

using engine::Color3B;
using engine::Point;
using engine::Size;

namespace {

// Builds the inbox page and runs it from slide-in to removal. init lays out the background, the
// table, the title bar and a disabled back button, and show then slides the page up. When that
// slide ends, showDone calls load, which fills the table, enables the button through loadDone, and
// then saves and reports the unread count. back can cut in at any point: it stops whatever slide
// is running, slides the page down and removes it. m_bLeaving makes that exit happen once.
constexpr const char* kBlock = "whiteBlock.png";
constexpr const char* kEmptyFont = "Arial";
const Color3B kBackground(229, 229, 229);
const Color3B kRuleColor(178, 178, 178);
const Color3B kBackOff(166, 166, 166);
const Color3B kBackOn(22, 162, 252);
const Color3B kEmptyColor(128, 128, 128);

// Stretches one picture to the wanted size through the node's scale, so the content size stays
// that of the picture and children live in the stretched space. Returns null when the picture
// cannot be loaded, and the callers then go on without that block.
engine::Sprite* block(const Size& size, const Color3B& color) {
    engine::Sprite* sprite = engine::Sprite::create(kBlock);
    if (!sprite) return nullptr;
    const Size picture = sprite->getContentSize();
    sprite->setScaleX(size.width / picture.width);
    sprite->setScaleY(size.height / picture.height);
    sprite->setColor(color);
    return sprite;
}

}  // namespace

MessageLayer* MessageLayer::create() {
    auto* layer = new MessageLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool MessageLayer::init() {
    if (!engine::Layer::init()) return false;
    const Size size = engine::Director::getInstance()->getWinSize();
    setContentSize(size);
    claimTouches(kTouchPriority);
    // Registered here rather than in show, so the back key works even while the page is still
    // sliding in and the back button is disabled.
    UniqueNotificationCenter::getInstance()->addObserver(this, callfuncO_selector(MessageLayer::back),
                                                         kNotificationPressBackKey);

    if (engine::Sprite* background = block(size, kBackground)) {
        background->setAnchorPoint(Point::ZERO);
        addChild(background);
    }
    // The table fills the window below the title bar: a 1136 high window leaves 1036. It is added
    // before the bar, so cards scrolled past its top edge pass underneath the bar.
    m_pTable = MessageTable::create(Size(size.width, size.height - kTitleBarHeight));
    if (!m_pTable) return false;
    m_pTable->setPosition(Point::ZERO);
    addChild(m_pTable);

    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // The fallback of 1 keeps the division for the rule's height below from dividing by zero when
    // there is no view or no usable scale.
    const float scaleY = view && view->getScaleY() > 0.f ? view->getScaleY() : 1.f;
    if (engine::Sprite* bar = block(Size(size.width, kTitleBarHeight), Color3B(255, 255, 255))) {
        bar->setAnchorPoint(Point(0.f, 1.f));
        bar->setPosition(Point(0.f, size.height));
        addChild(bar);
        // The rule is drawn in the title bar's own (scaled) space: one screen pixel high.
        if (engine::Sprite* rule = engine::Sprite::create(kBlock)) {
            const Size picture = rule->getContentSize();
            rule->setAnchorPoint(Point::ZERO);
            rule->setScaleX(1.f);
            // Each division undoes one scale above the rule. With a picture 10 high the bar is
            // scaled by 100 / 10 = 10; at a view scale of 0.5 the rule gets 1 / 0.5 / 10 / 10 =
            // 0.02, and 10 * 0.02 * 10 * 0.5 is 1 pixel.
            rule->setScaleY(1.f / scaleY / bar->getScaleY() / picture.height);
            rule->setColor(kRuleColor);
            bar->addChild(rule);
        }
    }

    const float scale = ScreenText::viewScaleX();
    // The text is rendered at screen resolution and scaled back by the next line, which keeps it
    // sharp. At a scale of 2 the font is 84 and the label is halved, so it still measures as 42.
    m_pTitleLabel = engine::LabelTTF::create(ScreenText::localized("Loading..."), kTitleFont, 42.f * scale);
    m_pTitleLabel->setScale(1.f / scale);
    m_pTitleLabel->setColor(Color3B(0, 0, 0));
    m_pTitleLabel->setPosition(Point(size.width / 2.f, size.height - kTitleBarHeight / 2.f));
    addChild(m_pTitleLabel);

    m_pBackButton = SpriteButton::create("back.png", nullptr, nullptr);
    if (m_pBackButton) {
        // Stays disabled and grey until loadDone, so a tap cannot close the page before the
        // messages are listed.
        m_pBackButton->setEnabled(false);
        m_pBackButton->setColor(kBackOff);
        m_pBackButton->setOpacity(128);
        m_pBackButton->setPosition(Point(40.f, m_pTitleLabel->getPositionY()));
        m_pBackButton->setTouchRadius(60.f);
        m_pBackButton->setListner(this, menu_selector(MessageLayer::back));
        addChild(m_pBackButton);
    }
    return true;
}

// Covers the ways out that do not pass through back, such as a failed init or the scene being torn
// down, where the back key observer is still registered.
MessageLayer::~MessageLayer() { UniqueNotificationCenter::getInstance()->removeAllObservers(this); }

void MessageLayer::show() {
    if (!addOverRunningScene(this, kZOrder)) return;
    const float height = getContentSize().height;
    // The start lies exactly one page height down, so the relative move by the same height ends at
    // y 0.
    setPositionY(-height);
    runAction(engine::Sequence::create(
        engine::EaseExponentialOut::create(engine::MoveBy::create(kSlideDuration, Point(0.f, height))),
        engine::CallFunc::create([this] { showDone(); })));
}

void MessageLayer::showDone() { load(); }

// The order matters: addNewMessage sets the read flag in the dictionaries it is given, so saving
// and counting have to come after it.
void MessageLayer::load() {
    UserData* user = Sharer::shareApp()->shareUserData();
    m_pTable->addNewMessage(user->getLocalMessgaes());
    loadDone();
    user->saveLocalMessages();
    engine::NotificationCenter::getInstance()->postNotification(
        kNotificationMessageUpdate, engine::Integer::create(user->getUnCheckMessageCount()));
}

void MessageLayer::loadDone() {
    m_pTitleLabel->setString(ScreenText::localized("Messages"));
    if (m_pBackButton) {
        m_pBackButton->setColor(kBackOn);
        m_pBackButton->setOpacity(255);
        m_pBackButton->setEnabled(true);
    }
    // Counts cards, not messages. A list holding nothing but expired messages makes no cards and
    // so shows the warning too.
    if (m_pTable->getCardCount() == 0)
        showEmptyTableWarning();
    else
        hideEmptyTableWarning();
}

void MessageLayer::newMessages(engine::Ref* object) {
    if (auto* messages = dynamic_cast<engine::Array*>(object)) m_pTable->addNewMessage(messages);
}

void MessageLayer::back(engine::Ref*) {
    // The button and the key both lead here; a second call would restart the slide from wherever
    // the page is.
    if (m_bLeaving) return;
    m_bLeaving = true;
    m_pTable->setClippingToBounds(true);
    if (m_pBackButton) m_pBackButton->setEnabled(false);
    UniqueNotificationCenter::getInstance()->removeObserver(this, kNotificationPressBackKey);
    // Ends a slide-in that is still running together with its final callback, so load does not run
    // on a page that is leaving.
    stopAllActions();
    // The move is relative. A page caught at y -400 with a height of 1136 ends at -1536, still
    // fully off the screen, before RemoveSelf takes it out of its parent.
    runAction(engine::Sequence::create(
        engine::EaseExponentialOut::create(engine::MoveBy::create(kSlideDuration, Point(0.f, -getContentSize().height))),
        engine::RemoveSelf::create(true)));
}

void MessageLayer::showEmptyTableWarning() {
    // The tag marks the label as present, so repeated calls do not stack several labels on each
    // other.
    if (getChildByTag(m_nEmptyWarningTag)) return;
    const float scale = ScreenText::viewScaleX();
    engine::LabelTTF* label = engine::LabelTTF::create(ScreenText::localized("No Message"), kEmptyFont, 35.f * scale);
    label->setScale(1.f / scale);
    label->setColor(kEmptyColor);
    label->setPosition(Point(getContentSize().width / 2.f, getContentSize().height / 2.f));
    addChild(label, 2, m_nEmptyWarningTag);
}

void MessageLayer::hideEmptyTableWarning() {
    if (getChildByTag(m_nEmptyWarningTag)) removeChildByTag(m_nEmptyWarningTag, true);
}
