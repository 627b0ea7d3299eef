// The festival song gift: the campaign's days, the gift of the day and its card.
#include "core/front/MusicDialog.h"

#include <algorithm>

#include "core/app/LocalizedString.h"
#include "core/app/NotificationNames.h"
#include "core/app/Sharer.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/front/GameModeSelectLayer.h"
#include "core/front/HomeLayer.h"
#include "core/game/GameMode.h"
#include "core/game/SongTable.h"
#include "core/game/Sound.h"
#include "core/util/OBTimeUtil.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/Scale9Sprite.h"

using engine::Color3B;
using engine::LabelTTF;
using engine::LogLevel;
using engine::Node;
using engine::Point;
using engine::Size;

const MusicGiftDay MusicDialog::kDays[MusicDialog::kGiftDays] = {
    {1, "20160207000000", 0, "2016.2.8"},
    {2, "20160208000000", 2, "2016.2.9"},
    {3, "20160209000000", 4, ""},
};

namespace {

constexpr const char* kFont = "SourceSansPro-Bold.ttf";
constexpr const char* kCard = "dialog_sf.png";
constexpr const char* kIcon = "musicicon.png";
constexpr const char* kButton = "button_blue.png";
// The card's own pictures, and those the video gift card drops too: both dialogs leave the
// texture cache as they found it.
const char* const kDroppedPictures[] = {kCard, kIcon, "bg_dialog.png", "icon_musiccoin.png", "button_green.png",
                                        kButton, "gift_yellow.png", "close.png"};

int s_nGiftIndex = 0;   // the gift chosen by the last isShow

float screenScale() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const float s = view ? view->getScaleX() : 1.f;
    return s > 0.f ? s : 1.f;
}

std::string tr(const std::string& key) {
    LocalizedString* strings = Sharer::shareApp()->shareLocalizedString();
    return strings ? strings->localizedStringForKey(key) : key;
}

// Made at the design size times the screen scale, drawn at most at design size and never
// wider than the given width.
LabelTTF* label(const std::string& text, float size, float maxWidth, const Color3B& colour) {
    const float s = screenScale();
    LabelTTF* l = LabelTTF::create(text, kFont, size * s);
    if (!l) return nullptr;
    float k = 1.f / s;
    const float w = l->getContentSize().width;
    if (w > 0.f) k = std::min(k, maxWidth / w);
    l->setScale(k);
    l->setColor(colour);
    return l;
}

}  // namespace

const MusicGiftDay* MusicDialog::dayOf(int gift) {
    for (const MusicGiftDay& day : kDays) {
        if (day.gift == gift) return &day;
    }
    return nullptr;
}

int MusicDialog::getGiftIndex() { return s_nGiftIndex; }
void MusicDialog::setGiftIndex(int gift) { s_nGiftIndex = gift; }

bool MusicDialog::isShow() {
    time_t days[kGiftDays];
    for (int i = 0; i < kGiftDays; ++i) {
        days[i] = OBTimeUtil::strtotime(kDays[i].day, kDayFormat);
        if (days[i] == -1) return false;
    }
    const time_t now = OBTimeUtil::GetGameSecond();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const int given = store->getIntegerForKey(kGivenKey, 0);
    if (now < days[0] || now > days[kGiftDays - 1] + kDaySeconds) return false;
    int gift = kGiftDays;
    for (int i = 0; i < kGiftDays - 1; ++i) {
        if (now - days[i] <= kDaySeconds) {
            gift = i + 1;
            break;
        }
    }
    if (given >= gift) return false;
    // Before the start-up warm-up the list is empty and its setter would drop the gift.
    if (Sound::songNames.empty()) Sound::initNewVersion();
    Sound::giveSongs(kDays[gift - 1].firstSong);
    store->setIntegerForKey(kGivenKey, gift);
    store->flush();
    s_nGiftIndex = gift;
    return true;
}

MusicDialog* MusicDialog::create(int kind) {
    MusicDialog* dialog = new MusicDialog();
    dialog->m_nKind = kind;
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    dialog->show();
    return dialog;
}

bool MusicDialog::init() {
    const MusicGiftDay* day = dayOf(s_nGiftIndex);
    if (!day) {
        engine::log(LogLevel::Warning, "MusicDialog: no festival gift was chosen (gift %d); no card", s_nGiftIndex);
        return false;
    }
    const Size win = engine::Director::getInstance()->getWinSize();
    if (!initWithColor(engine::Color4B(0, 0, 0, 0), win.width, win.height)) return false;
    const Size size = getContentSize();
    // The card fades in as one: each part takes the container's opacity, and the container
    // does not take the dimming layer's, so the card ends opaque over the dimmed screen.
    m_pContainer = Node::create();
    m_pContainer->setAnchorPoint(Point(0.5f, 0.5f));
    m_pContainer->setPosition(Point(size.width / 2.f, size.height / 2.f));
    addChild(m_pContainer);

    engine::Sprite* card = engine::Sprite::create(kCard);
    if (!card) {
        engine::log(LogLevel::Warning, "MusicDialog: picture %s is missing; the card is laid out on its own size", kCard);
        card = engine::Sprite::create();
        card->setContentSize(Size(size.width, 0.8f * size.width));
    }
    const float cw = card->getContentSize().width;
    card->setScale(cw > 0.f ? 0.92f * size.width / cw : 1.f);
    card->setAnchorPoint(Point(0.5f, 0.5f));
    card->setCascadeOpacityEnabled(true);
    m_pContainer->addChild(card);
    // The texts and the button sit beside the card in the container, at fractions of the card
    // as drawn, so the card picture's own size scales none of them.
    const float W = card->getContentSize().width * card->getScaleX();
    const float H = card->getContentSize().height * card->getScaleY();
    auto place = [&](Node* child, float fx, float fy) {
        if (!child) return;
        child->setPosition(Point((fx - 0.5f) * W, (fy - 0.5f) * H));
        child->setCascadeOpacityEnabled(true);
        m_pContainer->addChild(child);
    };
    const float maxText = 0.8f * W;

    if (engine::Sprite* icon = engine::Sprite::create(kIcon)) {
        const float w = icon->getContentSize().width;
        if (w > 0.f) icon->setScale(0.13f * W / w);
        place(icon, 0.5f, 0.88f);
    } else {
        engine::log(LogLevel::Warning, "MusicDialog: picture %s is missing", kIcon);
    }

    if (s_nGiftIndex < kGiftDays) {
        // The next day comes from what is stored; a card shown before any gift is stored
        // announces the day after its own.
        const MusicGiftDay* stored = dayOf(engine::UserDefault::getInstance()->getIntegerForKey(kGivenKey, 0));
        const std::string next = tr("Time for the next bonus:") + (stored ? stored : day)->nextBonus;
        place(label(next, 24.f, maxText, Color3B(0, 0, 0)), 0.5f, 0.3f);
    }
    place(label(tr("You unlocked 2 new songs!"), 40.f, maxText, Color3B(255, 255, 255)), 0.5f, 0.75f);
    for (int k = 0; k < 2; ++k) {
        const int index = day->firstSong + k;
        place(label(tr(kNewSongs[index].title), 47.f, maxText, Color3B(0, 0, 0)), 0.5f, k == 0 ? 0.5f : 0.4f);
    }

    m_pButtonBg = engine::Scale9Sprite::create(kButton);
    if (!m_pButtonBg) {
        engine::log(LogLevel::Warning, "MusicDialog: picture %s is missing; the button is drawn empty", kButton);
        m_pButtonBg = engine::Scale9Sprite::create();
    }
    // The button only shows where to tap: the card itself takes every touch.
    engine::ControlButton* button =
        engine::ControlButton::create(label(tr("Try now!"), 47.f, 0.6f * W, Color3B(255, 255, 255)), m_pButtonBg);
    if (button) {
        button->setAdjustBackgroundImage(false);
        button->setAnchorPoint(Point(0.5f, 0.5f));
        button->setPreferredSize(Size(0.65f * W, 0.16f * H));
        place(button, 0.5f, 0.17f);
        m_pMainButton = button;
    }

    UniqueNotificationCenter::getInstance()->addObserver(this, callfuncO_selector(MusicDialog::Exit),
                                                         kNotificationPressBackKey);
    claimTouches(kTouchPriority);
    return true;
}

MusicDialog::~MusicDialog() {
    UniqueNotificationCenter::getInstance()->removeAllObservers(this);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const char* name : kDroppedPictures) cache->removeTextureForKey(name);
}

void MusicDialog::show() {
    m_pContainer->setScale(0.f);
    m_pContainer->setOpacity(0);
    m_pContainer->runAction(engine::EaseExponentialOut::create(engine::Spawn::createWithTwoActions(
        engine::FadeIn::create(kShowTime), engine::ScaleTo::create(kShowTime, 1.f))));
    setOpacity(0);
    runAction(engine::FadeTo::create(kShowTime, 128));
}

void MusicDialog::Exit(engine::Ref*) {
    if (m_bClosed) return;
    m_bClosed = true;
    UniqueNotificationCenter::getInstance()->removeObserver(this, kNotificationPressBackKey);
    setTouchEnabled(false);
    // Removal may release the last reference: nothing of the card is used after it.
    if (getParent()) removeFromParentAndCleanup(true);
}

void MusicDialog::playSongs() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    auto* home = scene ? dynamic_cast<HomeLayer*>(scene->getChildByTag(HomeLayer::kTag)) : nullptr;
    if (!home) return;
    if (!home->game(kGameModeArcade, 0)) return;
    if (GameModeSelectLayer* bar = GameModeSelectLayer::create(kGameModeArcade, 0)) {
        scene->addChild(bar, kArcadeZOrder, GameModeSelectLayer::kTag);
    }
}

void MusicDialog::onExit() {
    UniqueNotificationCenter::getInstance()->removeObserver(this, kNotificationPressBackKey);
    LayerColor::onExit();
}

bool MusicDialog::onTouchBegan(engine::Touch*) {
    if (!m_bClosed) playSongs();
    return true;
}

void MusicDialog::onTouchMoved(engine::Touch*) {}

void MusicDialog::onTouchEnded(engine::Touch*) {
    // Keeps the card alive through its own close, which may drop the scene's last reference.
    retain();
    Exit(nullptr);
    release();
}

void MusicDialog::onTouchCancelled(engine::Touch* touch) { onTouchEnded(touch); }
