// The bar first shows the values before the profile's last changes and then counts each change
// in, one flying icon per step, so the player sees what the last battle brought.
#include "core/battle/PvpHomeLayer.h"

#include "core/battle/GamePvpBase.h"

#include <cstdio>
#include <cstdlib>

#include "core/app/NotificationNames.h"
#include "core/app/Sharer.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/battle/BattleScreen.h"
#include "core/battle/GamePvpBase.h"
#include "core/battle/PkManager.h"
#include "core/battle/PlayerManager.h"
#include "core/battle/StrokeLabel.h"
#include "core/front/HomeLayer.h"
#include "core/game/GameMode.h"
#include "core/online/RecommendRequest.h"
#include "core/ui/ScreenText.h"
#include "core/ui/SpriteButton.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Scale9Sprite.h"

using engine::Color3B;
using engine::LogLevel;
using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Size;

namespace {

const Size kItemSize(130.f, 50.f);
const Rect kItemInsets(15.f, 15.f, 70.f, 5.f);
constexpr uint8_t kItemOpacity = 128;
// Used for the bar's icons and the flying ones alike, so an icon lands at the size of the one it
// meets.
constexpr float kIconScale = 0.5f;
constexpr float kValueX = 60.f;
constexpr float kValueFontSize = 25.f;
constexpr float kValueStroke = 1.f;
constexpr float kButtonFontSize = 30.f;
constexpr float kEmblemRise = 70.f;
constexpr float kButtonDrop = 200.f;
constexpr float kCupX = 66.f;
constexpr float kHomeShow = 0.4f;
const Color3B kValueColor(255, 255, 255);
const Color3B kValueStrokeColor(0, 0, 0);

// The longest int, -2147483648, takes 11 characters and the terminator, so 16 is enough.
std::string countText(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// One step of a count towards 0, whatever its sign.
int towardsZero(int remaining, int step) {
    // Stops at 0 instead of crossing it: with a step of 10, 25 becomes 15 and 7 becomes 0; on the
    // losing side -25 becomes -15 and -7 becomes 0.
    if (remaining > 0) return remaining > step ? remaining - step : 0;
    if (remaining < 0) return -remaining > step ? remaining + step : 0;
    return 0;
}

}  // namespace

PvpHomeLayer::PvpHomeLayer() {
    // Registered in the constructor and removed in the destructor, so the pair also holds when
    // init fails and create deletes the layer.
    Sharer::shareApp()->shareUniqueNotificationCenter()->addObserver(this, callfuncO_selector(PvpHomeLayer::backToHome),
                                                         kNotificationPressBackKey);
}

PvpHomeLayer::~PvpHomeLayer() {
    Sharer::shareApp()->shareUniqueNotificationCenter()->removeObserver(this, kNotificationPressBackKey);
    // A room answer after this screen has gone reaches nobody.
    if (m_bChallengePending) PkManager::getInstance()->clearCallback(this);
}

PvpHomeLayer* PvpHomeLayer::create() {
    auto* layer = new PvpHomeLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The background goes in first, so the emblem, button and bar added later at the same order are
// drawn over it. The top bar comes last because building it also starts the count-up.
bool PvpHomeLayer::init() {
    if (!engine::Layer::init()) return false;
    const Size size = getContentSize();
    const float w = size.width, h = size.height;

    m_pBackground = BattleScreen::addBackground(this);
    // The emblem is optional: without its file the screen is built the same, and no load is tried.
    if (engine::FileUtils::getInstance()->isFileExist(kEmblemPicture)) {
        if (engine::Sprite* emblem = engine::Sprite::create(kEmblemPicture)) {
            emblem->setPosition(Point(w / 2.f, h / 2.f + kEmblemRise));
            addChild(emblem);
        }
    }
    m_pChallengeButton = BattleScreen::createButton(ScreenText::localized("Battle"), kButtonFontSize, this,
                                              menu_selector(PvpHomeLayer::onClickChallengeBtn));
    if (m_pChallengeButton) {
        m_pChallengeButton->setPosition(Point(w / 2.f, h / 2.f - kButtonDrop));
        addChild(m_pChallengeButton);
    }
    createTopBar();
    return true;
}

// ---- the top bar ------------------------------------------------------------------------------

Point PvpHomeLayer::cupTarget() const { return Point(kCupX, getContentSize().height - kBarDrop); }

// Like the other two targets, this is both where the bar item stands and where its icons land, so
// the two cannot drift apart. At a width of 640 it gives 320 - 65 + 16 = 271.
Point PvpHomeLayer::energyTarget() const {
    return Point(getContentSize().width / 2.f - kItemSize.width / 2.f + 16.f, getContentSize().height - kBarDrop);
}

Point PvpHomeLayer::coinTarget() const {
    return Point(getContentSize().width - kItemSize.width - 50.f, getContentSize().height - kBarDrop);
}

void PvpHomeLayer::createTopBar() {
    PlayerManager* profile = PlayerManager::getInstance();
    // The changes are copied into members because the profile's records are cleared further down,
    // while the flights go on counting from these copies.
    m_nAddedCup = profile->getAddedCup();
    m_nAddedCoin = profile->getAddedCoin();
    m_nAddedLife = profile->getAddedLife();
    m_nCup = profile->getCup();
    m_nEnergy = profile->getEnergy();
    m_nCoin = profile->getCoin();

    // Each item starts at the value before its change. With 103 cups after winning 3 it shows 100
    // and counts up; with 97 after losing 3 it shows 100 too and counts down.
    const struct {
        const char* picture;
        int shown;
        Point at;
        // Points at the member to fill, so the loop can store each label for the later showCount
        // calls.
        StrokeLabel** label;
    } kItems[] = {
        {kCupIcon, m_nCup - m_nAddedCup, cupTarget(), &m_pCupLabel},
        {kEnergyIcon, m_nEnergy - m_nAddedLife, energyTarget(), &m_pEnergyLabel},
        {kCoinIcon, m_nCoin - m_nAddedCoin, coinTarget(), &m_pCoinLabel},
    };
    for (const auto& item : kItems) {
        // Starts null and may stay so if no label can be made; showCount then skips the item, and
        // the rest of the count goes on.
        StrokeLabel* label = nullptr;
        Node* node = createTopBarItem(item.picture, item.shown, label);
        *item.label = label;
        node->setPosition(item.at);
        addChild(node);
    }
    // Each change is counted in once: the next visit shows the values as they are.
    profile->resetAddedRecords();
    // Starts the chain: cups, then coins, then energy. Each landing handler calls its own run
    // method again, which moves on to the next kind when nothing remains.
    runAddCupAni();
}

// The item's origin is the centre of its icon and the middle of the backing's left edge, so an
// icon flown to the item's position lands exactly on the one shown there.
Node* PvpHomeLayer::createTopBarItem(const std::string& picture, int value, StrokeLabel*& label) {
    Node* item = Node::create();
    if (engine::Scale9Sprite* backing = engine::Scale9Sprite::create(kItemInsets, kItemPicture)) {
        backing->setContentSize(kItemSize);
        backing->setAnchorPoint(Point(0.f, 0.5f));
        backing->setOpacity(kItemOpacity);
        item->addChild(backing);
    }
    if (engine::Sprite* icon = engine::Sprite::create(picture)) {
        icon->setScale(kIconScale);
        item->addChild(icon);
    }
    // Drawn at the view's scale and shown at its inverse, so the figures stay sharp.
    const float s = ScreenText::viewScaleX();
    engine::LabelTTF* text = engine::LabelTTF::create(countText(value), BattleScreen::kFont, kValueFontSize * s);
    label = StrokeLabel::create(text, kValueColor, kValueStrokeColor, kValueStroke * s);
    if (label) {
        label->setScale(1.f / s);
        label->setPosition(Point(kValueX, 0.f));
        item->addChild(label);
    }
    return item;
}

// ---- the count-up -----------------------------------------------------------------------------

void PvpHomeLayer::flyIcon(const char* picture, const Point& target, void (PvpHomeLayer::*landed)(Node*)) {
    // Sends one icon from the middle of the layer to the target. The landing handler removes it
    // and starts the next, so a single icon is in the air at a time.
    engine::Sprite* icon = engine::Sprite::create(picture);
    if (!icon) {
        // Without its picture the count still lands, at once.
        (this->*landed)(nullptr);
        return;
    }
    icon->setScale(kIconScale);
    icon->setPosition(Point(getContentSize().width / 2.f, getContentSize().height / 2.f));
    // Order 1 puts the icon above the bar items, which are added at the default order.
    addChild(icon, 1);
    icon->runAction(engine::Sequence::create(
        engine::EaseExponentialIn::create(engine::MoveTo::create(kFlyDuration, target)),
        engine::CallFuncN::create([this, landed](Node* node) { (this->*landed)(node); })));
}

void PvpHomeLayer::showCount(StrokeLabel* label, int value, int remaining, bool pulse) {
    if (!label) return;
    // The value is the final one and remaining is what is still to land, so the same subtraction
    // serves gains and losses: 103 - 2 shows 101, and 97 - (-2) shows 99.
    label->setLabel(kValueColor, countText(value - remaining));
    if (!pulse) return;
    const float base = 1.f / ScreenText::viewScaleX();
    // A pulse may still be running when the next icon lands. It is stopped and the scale put back
    // first, or the two would fight over the label's size. The base is the inverse view scale the
    // label was given when made, not 1.
    label->stopAllActions();
    label->setScale(base);
    label->runAction(engine::Sequence::create(engine::ScaleTo::create(kPulseUp, base * kPulseScale),
                                              engine::ScaleTo::create(kPulseDown, base)));
}

void PvpHomeLayer::runAddCupAni() {
    // Nothing left of the cups, or no change at all, hands over to the coins at once.
    if (m_nAddedCup == 0) {
        runAddCoinAni();
        return;
    }
    flyIcon(kCupIcon, cupTarget(), &PvpHomeLayer::addCupAniEnd);
}

void PvpHomeLayer::addCupAniEnd(Node* icon) {
    if (icon) icon->removeFromParentAndCleanup(true);
    // Taken before the step, because the last step brings the remainder to 0 and must still pulse.
    const bool counted = m_nAddedCup != 0;
    m_nAddedCup = towardsZero(m_nAddedCup, 1);
    showCount(m_pCupLabel, m_nCup, m_nAddedCup, counted);
    runAddCupAni();
}

void PvpHomeLayer::runAddCoinAni() {
    if (m_nAddedCoin == 0) {
        // The energy is counted last, so every item ends on its current value.
        runAddLifeAni();
        return;
    }
    // Chosen afresh before each flight. If the big step were 10, a change of 23 would land as 10,
    // 10, 1, 1, 1. It is kept in a member because the landing handler needs the same step after
    // the flight.
    m_nCoinStep = std::abs(m_nAddedCoin) > kCoinBigStep - 1 ? kCoinBigStep : 1;
    flyIcon(kCoinIcon, coinTarget(), &PvpHomeLayer::addCoinAniEnd);
}

void PvpHomeLayer::addCoinAniEnd(Node* icon) {
    if (icon) icon->removeFromParentAndCleanup(true);
    const bool counted = m_nAddedCoin != 0;
    // The sign of the remainder gives the direction, so the step itself stays positive for a loss
    // as well.
    m_nAddedCoin = towardsZero(m_nAddedCoin, m_nCoinStep);
    showCount(m_pCoinLabel, m_nCoin, m_nAddedCoin, counted);
    runAddCoinAni();
}

void PvpHomeLayer::runAddLifeAni() {
    // The end of the chain: with no energy change left, no further flight starts.
    if (m_nAddedLife == 0) return;
    flyIcon(kEnergyIcon, energyTarget(), &PvpHomeLayer::addLifeAniEnd);
}

void PvpHomeLayer::addLifeAniEnd(Node* icon) {
    if (icon) icon->removeFromParentAndCleanup(true);
    const bool counted = m_nAddedLife != 0;
    // Lives move one by one, as cups do; only coins have a larger step.
    m_nAddedLife = towardsZero(m_nAddedLife, 1);
    showCount(m_pEnergyLabel, m_nEnergy, m_nAddedLife, counted);
    runAddLifeAni();
}

// ---- starting the battle, leaving -------------------------------------------------------------

void PvpHomeLayer::onClickChallengeBtn(engine::Ref*) {
    // The server grants no room to a player it does not know: the board registers the player
    // first and then enters its room itself.
    if (PlayerManager::getInstance()->getUserId() == PlayerManager::kNoUserId) {
        startRound(kGameModeSpeedPvp, 0, &GameLayer::reload);
        return;
    }
    // Set before the call, so an answer given during it would still leave the flag false.
    m_bChallengePending = true;
    PkManager::getInstance()->beginChallenge(
        [this](bool entered) {
            // Cleared before game runs, because a started round removes this layer and may destroy
            // it; the destructor then finds no challenge pending. When no room was entered, the
            // battle home simply stays.
            m_bChallengePending = false;
            if (entered) game(kGameModeSpeedPvp, 0);
        },
        this);
}

bool PvpHomeLayer::game(int mode, int subMode) {
    // The challenge has already entered a room: the battle board takes it as it is, rather than
    // checking the registration and asking for a second room.
    return startRound(mode, subMode, [](GameLayer& board) {
        // The cast picks out the battle boards, since reloadInRoom belongs to GamePvpBase and the
        // start function receives a plain GameLayer.
        if (auto* battle = dynamic_cast<GamePvpBase*>(&board)) battle->reloadInRoom();
    });
}

// Both ways into a battle end here, differing only in the start function given to the board. This
// layer is taken down only after the board has started, so false means the screen is unchanged.
bool PvpHomeLayer::startRound(int mode, int subMode, const GameLayer::Start& start) {
    if (!BattleScreen::startRound(this, mode, subMode, start)) {
        // A battle home left with an empty scene behind it would be a dead end.
        engine::log(LogLevel::Warning, "battle home: mode %d sub-mode %d cannot start; the battle home stays", mode,
                    subMode);
        return false;
    }
    if (Node* transient = getChildByTag(kTransientTag)) {
        // Its actions are stopped before it is removed, so none of them can call back while the
        // screen is being taken down.
        transient->stopAllActions();
        transient->removeFromParentAndCleanup(true);
    }
    // This screen may go with its parent's last reference to it: nothing of it is read after.
    removeFromParentAndCleanup(true);
    // Reached through its own singleton, so it does not depend on this layer still existing.
    RecommendRequest::getInstance()->onDownLoadPause();
    return true;
}

void PvpHomeLayer::backToHome(engine::Ref*) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The home screen is made before anything is removed. With no running scene, or if it cannot
    // be made, the battle home stays and the back key has no effect.
    HomeLayer* home = scene ? HomeLayer::create() : nullptr;
    if (!home) return;
    scene->addChild(home, HomeLayer::kZOrder, HomeLayer::kTag);
    home->show(kHomeShow);
    // Comes last, since it may destroy this layer; by then the home screen is already in the scene
    // and showing.
    removeFromParentAndCleanup(true);
}
