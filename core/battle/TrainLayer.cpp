#include "core/battle/TrainLayer.h"

#include "core/battle/BattleButton.h"
#include "core/front/GameModeSelectLayer.h"
#include "core/game/BoardTables.h"
#include "core/game/GameLayer.h"
#include "core/game/GameMode.h"
#include "core/game/Sound.h"
#include "core/ui/ScreenText.h"
#include "core/ui/SpriteButton.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Scale9Sprite.h"

using engine::Color3B;
using engine::LogLevel;
using engine::Point;
using engine::Rect;
using engine::Size;

const Color3B TrainLayer::kBackgroundColor(62, 169, 211);

namespace {

const Size kPanelSize(400.f, 300.f);
const Rect kPanelInsets(10.f, 10.f, 20.f, 20.f);
const Size kNoticeBox(380.f, 200.f);
constexpr float kNoticeFontSize = 30.f;
constexpr float kButtonFontSize = 40.f;
constexpr float kPanelRise = 50.f;
constexpr float kButtonDrop = 150.f;

void removeTagged(engine::Node* parent, int tag) {
    if (parent->getChildByTag(tag)) parent->removeChildByTag(tag, true);
}

}  // namespace

TrainLayer* TrainLayer::create() {
    auto* layer = new TrainLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void TrainLayer::onEnter() {
    engine::Layer::onEnter();
    // Entering again (the scene shown anew) keeps the screen it has.
    if (!m_pBackground) build();
}

void TrainLayer::build() {
    const Size size = getContentSize();
    const float w = size.width, h = size.height;

    m_pBackground = engine::Sprite::create("whiteBlock.png", Rect(0.f, 0.f, w, h));
    if (m_pBackground) {
        m_pBackground->setColor(kBackgroundColor);
        m_pBackground->setAnchorPoint(Point::ZERO);
        addChild(m_pBackground, -1);
    }

    if (engine::Scale9Sprite* panel = engine::Scale9Sprite::create(kPanelInsets, kPanelPicture)) {
        panel->setContentSize(kPanelSize);
        panel->setPosition(Point(w / 2.f, h / 2.f + kPanelRise));
        addChild(panel);
    }

    const float s = ScreenText::viewScaleX();
    m_pNotice = engine::LabelTTF::create(
        ScreenText::localized("Your cups no longer let you take part in battles. Practise to move up."), kFont,
        kNoticeFontSize * s, Size(kNoticeBox.width * s, kNoticeBox.height * s), engine::TextHAlignment::Center,
        engine::TextVAlignment::Top);
    if (m_pNotice) {
        m_pNotice->setScale(1.f / s);
        m_pNotice->setColor(kBackgroundColor);
        m_pNotice->setPosition(Point(w / 2.f, h / 2.f));
        addChild(m_pNotice);
    }

    m_pPracticeButton =
        BattleButton::create(ScreenText::localized("Practice"), kButtonFontSize, this, menu_selector(TrainLayer::onTrain));
    if (m_pPracticeButton) {
        m_pPracticeButton->setPosition(Point(w / 2.f, h / 2.f - kButtonDrop));
        addChild(m_pPracticeButton);
    }
}

int TrainLayer::getLastSubmode(int mode) {
    const int sub = engine::UserDefault::getInstance()->getIntegerForKey(GameModeSelectLayer::lastPlayKey(mode), 0);
    const int count = static_cast<int>(GameModeSelectLayer::itemsForMode(mode).size());
    if (count > 0 && (sub < 0 || sub >= count)) {
        engine::log(LogLevel::Warning, "practice: stored sub-mode %d of mode %d is out of range; 0 is used", sub, mode);
        return 0;
    }
    return sub;
}

bool TrainLayer::game(int mode, int subMode) {
    engine::Node* parent = getParent();
    GameLayer* board = parent ? GameLayer::create(mode, subMode) : nullptr;
    if (!board) {
        engine::log(LogLevel::Warning, "practice: mode %d sub-mode %d cannot start; the practice entry stays", mode,
                    subMode);
        return false;
    }
    stopAllActions();
    unscheduleAllSelectors();
    // A round left behind would lie under the new one with the same tag.
    removeTagged(parent, kTagGameOver);
    removeTagged(parent, kTagBoard);
    parent->setTag(mode);
    Sound::resetPiano(mode == kGameModeMusic);
    parent->addChild(board, 0, kTagBoard);
    board->reload();
    removeFromParentAndCleanup(true);
    return true;
}

void TrainLayer::gotoBattle() { game(kGameModeClassic, getLastSubmode(kGameModeClassic)); }

void TrainLayer::onTrain(engine::Ref*) { gotoBattle(); }
