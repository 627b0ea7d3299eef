// The practice entry is built on entering, once: the card with its notice over the battle blue, and the button.
#include "core/battle/TrainLayer.h"

#include <string>

#include "core/battle/BattleScreen.h"
#include "core/front/GameModeSelectLayer.h"
#include "core/game/GameMode.h"
#include "core/ui/ScreenText.h"
#include "core/ui/SpriteButton.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Scale9Sprite.h"

using engine::LogLevel;
using engine::Point;
using engine::Rect;
using engine::Size;

namespace {

const Size kPanelSize(400.f, 300.f);
const Rect kPanelInsets(10.f, 10.f, 20.f, 20.f);
// The box is 20 narrower than the card and is centred 50 lower, so their bottom edges meet at 100
// below the middle of the screen. The text begins 100 under the card's top edge.
const Size kNoticeBox(380.f, 200.f);
constexpr float kNoticeFontSize = 30.f;
constexpr float kButtonFontSize = 40.f;
constexpr float kPanelRise = 50.f;
constexpr float kButtonDrop = 150.f;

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

    m_pBackground = BattleScreen::addBackground(this);

    if (engine::Scale9Sprite* panel = engine::Scale9Sprite::create(kPanelInsets, kPanelPicture)) {
        panel->setContentSize(kPanelSize);
        panel->setPosition(Point(w / 2.f, h / 2.f + kPanelRise));
        addChild(panel);
    }

    const float s = ScreenText::viewScaleX();
    const std::string notice =
        ScreenText::localized("Your cups no longer let you take part in battles. Practise to move up.");
    // Lines from the top of their box, so a short text sits in the middle of the card.
    m_pNotice = engine::LabelTTF::create(notice, BattleScreen::kFont, kNoticeFontSize * s,
                                         Size(kNoticeBox.width * s, kNoticeBox.height * s),
                                         engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    // The box was enlarged together with the font, so lines break where they would at design size:
    // at a view scale of 2, 60-point text wraps in 760 by 400 and is then drawn at half size.
    if (m_pNotice) {
        m_pNotice->setScale(1.f / s);
        m_pNotice->setColor(BattleScreen::kBackgroundColor);
        m_pNotice->setPosition(Point(w / 2.f, h / 2.f));
        addChild(m_pNotice);
    }

    m_pPracticeButton = BattleScreen::createButton(ScreenText::localized("Practice"), kButtonFontSize, this,
                                                   menu_selector(TrainLayer::onTrain));
    if (m_pPracticeButton) {
        // The card ends 100 below the middle of the screen, so the button's centre lies 50 beneath
        // its lower edge.
        m_pPracticeButton->setPosition(Point(w / 2.f, h / 2.f - kButtonDrop));
        addChild(m_pPracticeButton);
    }
}

// The stored number is an index into the mode's items and is checked against their count: with
// three items 0 to 2 pass, while -1 or 3 is logged and becomes 0. A mode without items has no
// range to check, and its stored value is returned as it is.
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
    // The layer is handed over while it is still in the scene, since the round starts on its
    // parent. A refusal removes nothing, so the player can press the button again.
    if (!BattleScreen::startRound(this, mode, subMode, &GameLayer::reload)) {
        engine::log(LogLevel::Warning, "practice: mode %d sub-mode %d cannot start; the practice entry stays", mode,
                    subMode);
        return false;
    }
    // Removal comes last because it clears the parent and may destroy the layer; nothing after it
    // may touch a member.
    removeFromParentAndCleanup(true);
    return true;
}

// The result can be ignored here: on failure game() has already logged the reason and left the
// entry on the screen.
void TrainLayer::gotoBattle() { game(kGameModeClassic, getLastSubmode(kGameModeClassic)); }

void TrainLayer::onTrain(engine::Ref*) { gotoBattle(); }
