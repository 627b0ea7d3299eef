// The festival song gift: the campaign's days, the gift of the day and its card.
#include "core/front/MusicDialog.h"

#include "core/front/GameModeSelectLayer.h"
#include "core/front/HomeLayer.h"
#include "core/game/GameMode.h"
#include "core/game/SongTable.h"
#include "core/game/Sound.h"
#include "core/ui/ScreenText.h"
#include "core/util/OBTimeUtil.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/storage/UserDefault.h"
#include "engine/widgets/ControlButton.h"

using engine::Color3B;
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

constexpr const char* kCard = "dialog_sf.png";
constexpr const char* kIcon = "musicicon.png";

int s_nGiftIndex = 0;   // the gift chosen by the last isShow

std::string tr(const std::string& key) { return ScreenText::localized(key); }

}  // namespace

// The card's own pictures, and those the video gift card drops too: both dialogs leave the
// texture cache as they found it.
MusicDialog::MusicDialog(int kind)
    : CardDialog("MusicDialog", {kCard, kIcon, "bg_dialog.png", "icon_musiccoin.png", "button_green.png",
                                 "button_blue.png", "gift_yellow.png", "close.png"}),
      m_nKind(kind) {}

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

MusicDialog* MusicDialog::create(int kind) { return shown(new MusicDialog(kind)); }

bool MusicDialog::buildCard() {
    const MusicGiftDay* day = dayOf(s_nGiftIndex);
    if (!day) {
        engine::log(LogLevel::Warning, "MusicDialog: no festival gift was chosen (gift %d); no card", s_nGiftIndex);
        return false;
    }
    const Size size = getContentSize();
    // The card fades in as one: each part takes the container's opacity, and the container
    // does not take the dimming layer's, so the card ends opaque over the dimmed screen.
    engine::Sprite* card = addCard(kCard, Size(size.width, 0.8f * size.width));
    card->setCascadeOpacityEnabled(true);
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

    // The button only shows where to tap: the card itself takes every touch.
    engine::ControlButton* button = makeButton(tr("Try now!"), 0.6f * W, Size(0.65f * W, 0.16f * H));
    if (button) {
        place(button, 0.5f, 0.17f);
        m_pMainButton = button;
    }
    return true;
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
