// What the modal cards share: the dim and container, the show and the close, the back key, the
// touches and the pictures dropped with the card.
#include "core/front/CardDialog.h"

#include <algorithm>
#include <utility>

#include "core/app/NotificationNames.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/ui/ScreenText.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/Scale9Sprite.h"

using engine::LogLevel;
using engine::Point;
using engine::Size;

namespace {
// A concrete card supplies buildCard, and the shared code here does the rest. init makes the dim
// layer and the container, lets buildCard fill it, then starts listening for the back key and
// touches; show animates the result. Closing goes through Exit, guarded by m_bClosed, while onExit
// and the destructor undo the registrations when the card goes another way. addCard, makeButton
// and label are the building blocks for buildCard.
constexpr const char* kFont = "SourceSansPro-Bold.ttf";
constexpr const char* kButton = "button_blue.png";
constexpr float kCardWidth = 0.92f;   // of the layer's width
}  // namespace

// The picture names are kept as bare pointers and read again in the destructor, so they must
// outlive the card, as string literals do.
CardDialog::CardDialog(const char* name, std::vector<const char*> dropped)
    : m_sName(name), m_vDropped(std::move(dropped)) {}

bool CardDialog::init() {
    const Size win = engine::Director::getInstance()->getWinSize();
    if (!initWithColor(engine::Color4B(0, 0, 0, 0), win.width, win.height)) return false;
    const Size size = getContentSize();
    m_pContainer = engine::Node::create();
    m_pContainer->setAnchorPoint(Point(0.5f, 0.5f));
    m_pContainer->setPosition(Point(size.width / 2.f, size.height / 2.f));
    addChild(m_pContainer);
    // buildCard is pure virtual, so it is called from init, when the derived object is complete,
    // and not from the constructor. The container must exist by then, because addCard adds to it.
    if (!buildCard()) return false;
    UniqueNotificationCenter::getInstance()->addObserver(this, callfuncO_selector(CardDialog::Exit),
                                                         kNotificationPressBackKey);
    claimTouches(kTouchPriority);
    return true;
}

engine::Sprite* CardDialog::addCard(const char* picture, const Size& fallback) {
    engine::Sprite* card = engine::Sprite::create(picture);
    if (!card) {
        engine::log(LogLevel::Warning, "%s: picture %s is missing; the card is laid out on its own size",
                    m_sName.c_str(), picture);
        card = engine::Sprite::create();
        card->setContentSize(fallback);
    }
    const float cw = card->getContentSize().width;
    // On a layer 640 wide, a picture 736 wide gets 0.92 * 640 / 736 = 0.8. A zero width keeps
    // scale 1 instead of dividing by zero.
    card->setScale(cw > 0.f ? kCardWidth * getContentSize().width / cw : 1.f);
    card->setAnchorPoint(Point(0.5f, 0.5f));
    m_pContainer->addChild(card);
    return card;
}

// The button is returned without a parent, so the caller has to add it, and must be ready for
// null.
engine::ControlButton* CardDialog::makeButton(const std::string& text, float maxTextWidth, const Size& size) {
    engine::Scale9Sprite* background = engine::Scale9Sprite::create(kButton);
    if (!background) {
        engine::log(LogLevel::Warning, "%s: picture %s is missing; the button is drawn empty", m_sName.c_str(), kButton);
        background = engine::Scale9Sprite::create();
    }
    engine::ControlButton* button =
        engine::ControlButton::create(label(text, 47.f, maxTextWidth, engine::Color3B(255, 255, 255)), background);
    if (!button) return nullptr;
    // The background keeps the requested size instead of following the width of the text.
    button->setAdjustBackgroundImage(false);
    button->setAnchorPoint(Point(0.5f, 0.5f));
    button->setPreferredSize(size);
    return button;
}

engine::LabelTTF* CardDialog::label(const std::string& text, float size, float maxWidth, const engine::Color3B& colour) {
    const float s = ScreenText::viewScaleX();
    engine::LabelTTF* l = engine::LabelTTF::create(text, kFont, size * s);
    if (!l) return nullptr;
    float k = 1.f / s;
    const float w = l->getContentSize().width;
    // With a view scale of 2, k starts at 0.5. A text 800 wide with 300 allowed drops to 0.375;
    // one 400 wide would fit at 0.75 and so stays at 0.5.
    if (w > 0.f) k = std::min(k, maxWidth / w);
    l->setScale(k);
    l->setColor(colour);
    return l;
}

CardDialog::~CardDialog() {
    // This covers a card deleted without Exit, such as one whose init failed, so that the centre
    // keeps no entry for a destroyed object.
    UniqueNotificationCenter::getInstance()->removeAllObservers(this);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const char* name : m_vDropped) cache->removeTextureForKey(name);
}

// init must have succeeded first, since the container is made there. The dim layer and the
// container animate separately over the same 0.5 s, because the dim stops at 128 while the
// container becomes fully opaque.
void CardDialog::show() {
    m_pContainer->setScale(0.f);
    m_pContainer->setOpacity(0);
    m_pContainer->runAction(engine::EaseExponentialOut::create(engine::Spawn::createWithTwoActions(
        engine::FadeIn::create(kShowTime), engine::ScaleTo::create(kShowTime, 1.f))));
    setOpacity(0);
    runAction(engine::FadeTo::create(kShowTime, kDimOpacity));
}

void CardDialog::Exit(engine::Ref*) {
    // A button and the back key can both ask for the close; the second request ends here.
    if (m_bClosed) return;
    m_bClosed = true;
    // Removal may release the last reference, so every use of the card comes before it; the
    // removal runs the leave-the-scene steps once.
    UniqueNotificationCenter::getInstance()->removeObserver(this, kNotificationPressBackKey);
    setTouchEnabled(false);
    // A card that was not added to a parent is just marked closed.
    if (getParent()) removeFromParentAndCleanup(true);
}

// A card can leave with its scene without passing through Exit, and the back key must not reach it
// then either.
void CardDialog::onExit() {
    UniqueNotificationCenter::getInstance()->removeObserver(this, kNotificationPressBackKey);
    LayerColor::onExit();
}
