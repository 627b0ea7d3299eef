// The Play On panel: payment in notes, the video gift when notes are short, the hand-over to
// the result screen, and the board's two hand-over slots.
#include "core/game/GameScore.h"

#include <algorithm>
#include <cmath>

#include "core/app/Analytics.h"
#include "core/app/Helper.h"
#include "core/app/LocalizedString.h"
#include "core/app/NativeUtils.h"
#include "core/app/NotificationNames.h"
#include "core/app/Sharer.h"
#include "core/app/UniqueNotificationCenter.h"
#include "core/app/UserData.h"
#include "core/game/BoardHooks.h"
#include "core/game/GameDelegate.h"
#include "core/game/GameLayer.h"
#include "core/game/GameOver.h"
#include "core/game/ScoreControlButton.h"
#include "core/ui/EaseSinExpOut.h"
#include "core/ui/NotesCounter.h"
#include "core/ui/PopupLayer.h"
#include "core/util/ReportUtil.h"
#include "engine/actions/ActionTween.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/Scale9Sprite.h"

using engine::Color3B;
using engine::LabelTTF;
using engine::LogLevel;
using engine::Node;
using engine::Point;
using engine::Size;

namespace {

// Builds the dialog that follows the end of a game and leads the answers to one of two ends: a
// paid Play On goes back to the board through save, and ending the game goes to the result screen
// through goToResult. The installed hooks create the panel, init lays out its parts and show
// brings it in. m_bLeaving is set by whichever end comes first and turns later answers away. When
// notes are short the panel stays open and offers a video or changes its texts and buttons.
constexpr const char* kFont = "SourceSansPro-Bold.ttf";
const Color3B kGrey(166, 166, 166);
const char* const kTitles[GameScore::kTitleCount] = {
    "Get revived! Get higher!", "Come on! U can do better!", "Go for another new best!", "Faster! Faster! Faster!",
    "One more shot!",           "Superman never die!",       "Never give up!",
};

float screenScale() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const float s = view ? view->getScaleX() : 1.f;
    return s > 0.f ? s : 1.f;
}

std::string tr(const std::string& key) {
    LocalizedString* strings = Sharer::shareApp()->shareLocalizedString();
    return strings ? strings->localizedStringForKey(key) : key;
}

UserData* user() { return Sharer::shareApp()->shareUserData(); }

// Made at the design size times the screen scale and drawn back at most at design size, or
// smaller to fit the width. It takes its parent's opacity, so it fades with the panel.
LabelTTF* label(const std::string& text, float size, float maxWidth, const Color3B& colour) {
    const float s = screenScale();
    LabelTTF* l = LabelTTF::create(text, kFont, size * s);
    if (!l) return nullptr;
    // At screen scale 2 a size of 32 is made at 64 and drawn at 0.5. If it comes out 1000 wide and
    // maxWidth is 400, the scale drops to 0.4; a maxWidth of 0 sets no limit.
    float k = 1.f / s;
    const float w = l->getContentSize().width;
    if (maxWidth > 0.f && w * k > maxWidth && w > 0.f) k = maxWidth / w;
    l->setScale(k);
    l->setColor(colour);
    l->setCascadeOpacityEnabled(true);
    return l;
}

// A missing picture gives an empty sprite and a warning, because the callers size and place the
// result without checking it for null.
engine::Scale9Sprite* nineSlice(const char* file) {
    engine::Scale9Sprite* sprite = engine::Scale9Sprite::create(file);
    if (!sprite) {
        engine::log(LogLevel::Warning, "GameScore: picture %s is missing; drawn empty", file);
        sprite = engine::Scale9Sprite::create();
    }
    return sprite;
}

}  // namespace

// ---- creation ---------------------------------------------------------------------------

GameScore* GameScore::create(const GameOverDef* def) {
    if (!def) {
        engine::log(LogLevel::Warning, "GameScore: no record; no panel");
        return nullptr;
    }
    GameScore* panel = new GameScore(*def);
    // The panel joins the autorelease pool only after init succeeds, so a failed one is deleted by
    // hand. A caller must add the returned panel to a parent to keep it.
    if (!panel->init()) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

// Decides both whether the hook shows the offer and whether playOn may take notes, so the two
// cannot disagree on the same record. Classic, Zen, Relay and sub mode 0 of Arcade+ get no Play On
// even when canPlayOn is set.
bool GameScore::allowsPlayOn(const GameOverDef& def) {
    if (!def.canPlayOn || def.finished || def.skipPlayOn) return false;
    if (def.mode == kGameModeClassic || def.mode == kGameModeZen || def.mode == kGameModeRelay) return false;
    if (def.mode == kGameModeArcadePlus && def.subMode == 0) return false;
    return true;
}

void GameScore::installHooks() {
    // The board reaches the panel through this slot. The content is first placed at the record's
    // position, so show can grow it from there, and the board becomes the parent that board()
    // later looks up.
    BoardHooks::handOver().playOnPanel = [](GameLayer* board, const GameOverDef& record, bool offer, float delay) {
        GameScore* panel = GameScore::create(&record);
        if (!board || !panel) return;
        panel->setContentPosition(record.position);
        board->addChild(panel, kZOrder, record.overTag);
        if (offer && allowsPlayOn(record)) {
            panel->show(delay);
            return;
        }
        // Nothing to offer: the panel only passes the player on.
        panel->setVisible(false);
        panel->scheduleOnce([panel](float) {
            panel->setVisible(true);
            panel->goToResult();
        }, delay, "pass_to_result");
    };
    // A finished Classic game gets its menu and ad chance at once, while other entries go through
    // show. The node is not added to a parent here, and it is null if none could be made.
    BoardHooks::handOver().createResult = [](const GameOverDef& record, ResultEntry entry) -> Node* {
        GameOver* result = GameOver::create(&record);
        if (!result) return nullptr;
        if (entry == ResultEntry::ClassicFinished) {
            result->initOverMenu();
            result->popupAd();
        } else {
            result->show(0.f);
        }
        return result;
    };
}

std::string GameScore::getTitleStr() {
    // The draw is scaled from 31 bits to the number of titles: with 7 titles, 1073741824 gives 3.5
    // and so index 3. The clamp keeps an odd draw inside the table.
    engine::Random::seed(static_cast<long>(engine::Clock::nowMillis()));
    const double pick = static_cast<double>(engine::Random::next()) / 2147483648.0 * kTitleCount;
    const int index = std::clamp(static_cast<int>(pick), 0, kTitleCount - 1);
    return tr(kTitles[index]);
}

std::string GameScore::analyticsName() const {
    return GameDelegate::getHomeMenuLabel(m_def.mode) + "-" +
           GameDelegate::getInstance()->getSubModeName(m_def.mode, m_def.subMode);
}

bool GameScore::init() {
    // Sent before anything is built, so a panel that just passes the player on is counted as well.
    Analytics::event("is_play_show", analyticsName());
    const Size win = engine::Director::getInstance()->getWinSize();
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 0), win.width, win.height)) return false;

    // The layer's black and its 128 are the dimming of the board only: the panel keeps its own
    // colours, and fades in and out by the content's opacity alone, which its parts take.
    m_pContent = Node::create();
    m_pContent->setCascadeOpacityEnabled(false);
    m_pContent->setCascadeColorEnabled(false);
    m_pContent->setAnchorPoint(Point(0.5f, 0.5f));
    m_pContent->setPosition(Point(win.width / 2.f, win.height / 2.f));
    addChild(m_pContent);

    // Sizes and places below are fractions of this width, so the square panel scales as a whole.
    // Children of the panel are measured from its lower left corner, which makes w / 2 the middle.
    m_fPanelWidth = 0.92f * win.width;
    const float w = m_fPanelWidth;
    engine::Scale9Sprite* panel = nineSlice("score_bg.png");
    panel->setAnchorPoint(Point(0.5f, 0.5f));
    panel->setPreferredSize(Size(w, w));
    panel->setPosition(Point(0.f, 0.f));
    m_pPanel = panel;
    m_pContent->addChild(m_pPanel);

    engine::Scale9Sprite* bar = nineSlice("score_title_bg.png");
    bar->setAnchorPoint(Point(0.5f, 0.5f));
    bar->setPreferredSize(Size(0.882f * w, 0.12f * w));
    bar->setPosition(Point(w / 2.f, 0.86f * w));
    m_pPanel->addChild(bar);
    m_pTitle = label(getTitleStr(), 32.f, 0.8f * bar->getContentSize().width, Color3B(0, 0, 0));
    if (m_pTitle) {
        m_pTitle->setPosition(Point(bar->getContentSize().width / 2.f, bar->getContentSize().height / 2.f));
        bar->addChild(m_pTitle);
    }

    initScore();
    initBest();
    initMenuBtn();
    initAnima();

    claimTouches(kTouchPriority);
    UniqueNotificationCenter::getInstance()->addObserver(this, callfuncO_selector(GameScore::onBack),
                                                         kNotificationPressBackKey);
    return true;
}

void GameScore::initScore() {
    const float w = m_fPanelWidth;
    std::string text;
    // Classic reports a failure in place of a number. Rush carries its score times 1000, so 3169
    // is shown as 3.169/s; other modes print the plain count.
    if (m_def.mode == kGameModeClassic) {
        text = tr("Failed!");
    } else if (m_def.mode == kGameModeRush) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.3f/s", m_def.score * 0.001);
        text = buffer;
    } else {
        text = std::to_string(m_def.score);
    }
    m_pScore = label(text, 100.f, 0.8f * w, Color3B(0, 0, 0));
    if (!m_pScore) return;
    m_pScore->setPosition(Point(w / 2.f, 0.626f * w + m_fFooterHeight));
    m_pPanel->addChild(m_pScore);
}

void GameScore::initBest() {
    const float w = m_fPanelWidth;
    std::string text;
    if (m_def.bestState == 1) {
        text = tr("NEW BEST");
    } else if (m_def.bestState == 2) {
        text = tr("DAILY BEST");
    } else {
        const std::string key = GameDelegate::getInstance()->getKeyBest(m_def.mode, m_def.subMode);
        engine::UserDefault* store = engine::UserDefault::getInstance();
        char buffer[128];
        if (m_def.mode == kGameModeClassic) {
            // An absent key reads as -1 and is raised to 0, so a mode without a stored best shows
            // zero.
            const float best = std::max(store->getFloatForKey(key, -1.f), 0.f);
            text = tr("BEST") + "  " + GameLayer::timeToCStr(best);
        } else if (m_def.mode == kGameModeRush) {
            const float best = std::max(store->getFloatForKey(key, -1.f), 0.f);
            std::snprintf(buffer, sizeof buffer, "  %.3f/s", static_cast<double>(best));
            text = tr("BEST") + buffer;
        } else {
            const int best = std::max(store->getIntegerForKey(key, -1), 0);
            text = tr("BEST") + "  " + std::to_string(best);
        }
    }
    m_pBest = label(text, 40.f, 0.8f * w, Color3B(0, 0, 0));
    if (!m_pBest) return;
    m_pBest->setPosition(Point(w / 2.f, 0.47f * w + m_fFooterHeight));
    m_pPanel->addChild(m_pBest);
}

void GameScore::initMenuBtn() {
    const float w = m_fPanelWidth;
    const Size buttonSize(0.412f * w, 0.205f * w);
    // The two buttons leave three equal gaps. For w = 600 each button is 247.2 wide, a gap is 35.2
    // and the centres lie 141.2 either side of the middle, so the outer edges are 35.2 from the
    // panel's.
    const float gap = (w - 0.824f * w) / 3.f;
    const float offset = gap / 2.f + buttonSize.width / 2.f;
    Node* menu = Node::create();
    menu->setPosition(Point(w / 2.f, 0.183f * w));
    m_pPanel->addChild(menu);

    const float fontSize = 0.065f * w;
    LabelTTF* giveUpText = label(tr("End Game"), fontSize, 0.9f * buttonSize.width, kGrey);
    engine::Scale9Sprite* giveUpBg = nineSlice("give_up_normal.9.png");
    m_pGiveUpButton = ScoreControlButton::create(giveUpText, giveUpBg);
    if (m_pGiveUpButton) {
        m_pGiveUpButton->setAdjustBackgroundImage(false);
        m_pGiveUpButton->setPreferredSize(buttonSize);
        m_pGiveUpButton->setPosition(Point(-offset, 0.f));
        m_pGiveUpButton->setTouchPriority(kButtonTouchPriority);
        m_pGiveUpButton->addTargetWithActionForControlEvents(
            this, static_cast<engine::SEL_ControlHandler>(&GameScore::giveUp), engine::kControlEventTouchUpInside);
        menu->addChild(m_pGiveUpButton);
    }

    // Button, text and price hang on one node, so the pulse from initAnima and the squeeze from
    // hideOldNode move them together.
    m_pPlayOnNode = Node::create();
    m_pPlayOnNode->setCascadeOpacityEnabled(true);
    m_pPlayOnNode->setPosition(Point(offset, 0.f));
    menu->addChild(m_pPlayOnNode);
    engine::Scale9Sprite* playOnBg = nineSlice("play_on_normal.png");
    engine::ControlButton* playOn = engine::ControlButton::create(label(" ", fontSize, 0.f, Color3B(255, 255, 255)),
                                                                  playOnBg);
    if (playOn) {
        if (engine::Scale9Sprite* highlighted = engine::Scale9Sprite::create("play_on_normal.png")) {
            playOn->setBackgroundSpriteForState(highlighted, engine::ControlState::Highlighted);
        }
        playOn->setAdjustBackgroundImage(false);
        playOn->setPreferredSize(buttonSize);
        playOn->setTouchPriority(kButtonTouchPriority);
        playOn->addTargetWithActionForControlEvents(
            this, static_cast<engine::SEL_ControlHandler>(&GameScore::playOn), engine::kControlEventTouchUpInside);
        m_pPlayOnNode->addChild(playOn);
        m_pPlayOnButton = playOn;
    }
    if (LabelTTF* text = label(tr("Play On"), fontSize, 0.9f * buttonSize.width, Color3B(255, 255, 255))) {
        text->setPosition(Point(0.f, 20.f));
        m_pPlayOnNode->addChild(text, 2);
    }
    char cost[32];
    std::snprintf(cost, sizeof cost, " %d", m_def.playOnCost);
    // The price: the icon, then the number (its leading space is the gap) at 1.5 times the
    // button's font, fitted to the button.
    if (NotesCounter* price = NotesCounter::create(cost, 1.5f * fontSize, Color3B(255, 255, 255),
                                                   NotesCounter::Order::IconThenNumber, 0.f)) {
        const float width = price->getContentSize().width;
        if (width > 0.9f * buttonSize.width) price->setScale(0.9f * buttonSize.width / width);
        price->setAnchorPoint(Point(0.5f, 0.5f));
        price->setPosition(Point(0.f, -20.f));
        m_pPlayOnNode->addChild(price, 2);
        m_pPrice = price;
    }
}

void GameScore::initAnima() {
    // The button pulses only for a player who can pay, the exact price included. One round lasts
    // 1.5 seconds: a second of rest, then 0.25 up to 1.1 and 0.25 back.
    if (!m_pPlayOnNode || user()->getTilesCollected() < m_def.playOnCost) return;
    m_pPlayOnNode->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(1.f), engine::EaseSineOut::create(engine::ScaleTo::create(0.25f, 1.1f)),
        engine::EaseSineIn::create(engine::ScaleTo::create(0.25f, 1.f)))));
}

// ---- show and hide ----------------------------------------------------------------------

void GameScore::setContentPosition(const Point& point) {
    if (m_pContent) m_pContent->setPosition(point);
}

void GameScore::show(float delay) {
    const Size win = getContentSize();
    // Scale and opacity start at zero and the content keeps the place set by setContentPosition,
    // from which it moves to the centre. The ad chance sits inside the sequence so that it comes
    // when the delay is over, just before the panel opens.
    m_pContent->setScale(0.f);
    m_pContent->setOpacity(0);
    m_pContent->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFunc::create([this] { popupAd(); }),
        engine::EaseExponentialOut::create(engine::Spawn::create(
            engine::FadeIn::create(kShowTime), engine::ScaleTo::create(kShowTime, 1.f),
            engine::MoveTo::create(kShowTime, Point(win.width / 2.f, win.height / 2.f))))));
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeTo::create(kShowTime, 128)));
}

void GameScore::hide() { hideThen(nullptr); }

// Shrinks the content back to the record's position, then runs the given step and removes the
// panel. The step runs before RemoveSelf because save looks for the board through the panel's
// parent; an empty step is skipped, which is how hide uses it.
void GameScore::hideThen(std::function<void()> then) {
    const Point end = m_def.position;
    // Ends a show that is still running, which would otherwise pull scale, opacity and place the
    // other way.
    m_pContent->stopAllActions();
    m_pContent->runAction(EaseSinExpOut::create(engine::Spawn::create(engine::FadeOut::create(kHideTime),
                                                                      engine::ScaleTo::create(kHideTime, 0.f),
                                                                      engine::MoveTo::create(kHideTime, end))));
    runAction(engine::Sequence::create(engine::DelayTime::create(kHandOverDelay), engine::CallFunc::create([this, end, then] {
                                           setPosition(end);
                                           if (then) then();
                                       }),
                                       engine::RemoveSelf::create()));
}

// The native side is told of the chance in every case, before the filters. While canPlayOn is set,
// an ad needs isPopAdQuickly, and ads must be enabled at all. An ad that is due is shown;
// otherwise one is prepared.
void GameScore::popupAd() {
    NativeUtils::doAction(NativeActionCode::kFullScreenChance);
    UserData* data = user();
    if (m_def.canPlayOn && !data->isPopAdQuickly()) return;
    if (!data->getEnableAd()) return;
    const GameOver::Hooks& hooks = GameOver::hooks();
    if (!hooks.fullScreenAdDue) {
        engine::log(LogLevel::Debug, "GameScore: no ad frequency yet; no full-screen ad");
        return;
    }
    Helper* helper = Sharer::shareApp()->shareHelper();
    if (!helper) return;
    if (hooks.fullScreenAdDue(m_def.mode)) {
        helper->showAd(true, true, m_def.mode);
    } else {
        helper->prepareAd(true, m_def.mode);
    }
}

// ---- answers ----------------------------------------------------------------------------

GameLayer* GameScore::board() const { return dynamic_cast<GameLayer*>(getParent()); }

// The offer is checked before the notes are taken, so a record that allows no Play On costs
// nothing. After a payment save sets m_bLeaving, and a second tap returns at the top instead of
// paying again. Without enough notes the panel stays open: a ready video leads to the gift dialog,
// and otherwise the texts change once, however often the button is tapped.
void GameScore::playOn(engine::Ref*, unsigned int) {
    if (m_bLeaving) return;
    Analytics::event("is_play_Click", analyticsName());
    if (!allowsPlayOn(m_def)) {
        engine::log(LogLevel::Warning, "GameScore: no Play On left for mode %d; nothing spent", m_def.mode);
        return;
    }
    if (user()->useTilesCollected(m_def.playOnCost, true)) {
        NativeUtils::doAction(NativeActionCode::kNotesSpent);
        save();
        reportClick(kClickPlayOn);
        return;
    }
    if (NativeUtils::doAction(NativeActionCode::kIsVideoReady) == 1) {
        showVideo();
    } else if (!m_bNotEnough) {
        changeNoEnoughState();
    }
    reportClick(kClickNotEnough);
}

void GameScore::giveUp(engine::Ref*, unsigned int) {
    if (m_bLeaving) return;
    reportClick(kClickEndGame);
    goToResult();
}

void GameScore::onBack(engine::Ref*) {
    if (m_bLeaving) return;
    reportClick(kClickBackKey);
    goToResult();
}

// A dismissed popup counts as End Game, so it is reported and guarded in the same way; giveUp
// reads neither argument.
void GameScore::popupLayerDismissed(PopupLayer*) { giveUp(nullptr, 0); }

void GameScore::goToResult() {
    if (m_bLeaving) return;
    m_bLeaving = true;
    // Cleared before the record goes to the result screen, so that it does not still claim a Play
    // On.
    m_def.canPlayOn = false;
    UniqueNotificationCenter::getInstance()->removeObserver(this, kNotificationPressBackKey);
    GameOver* result = GameOver::create(&m_def);
    // Removing the panel may drop the last reference to it while this method is still running; the
    // extra one is given back by the autorelease at the end.
    retain();
    if (result) {
        result->setPosition(m_def.position);
        result->show(0.f);
    }
    removeFromParent();
    if (result) {
        if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
            // The result goes on the scene, not on the board, so it does not depend on the board's
            // node. Without a running scene it is not shown.
            scene->addChild(result, kResultZOrder, kTag);
        }
    }
    autorelease();
}

void GameScore::save() {
    if (m_bLeaving) return;
    // Set before the closing animation starts, so neither a button nor the back key can answer
    // again while the panel shrinks. The board's save is called after kHandOverDelay, with the
    // panel itself as the argument, and is skipped if the parent is no board.
    m_bLeaving = true;
    UniqueNotificationCenter::getInstance()->removeObserver(this, kNotificationPressBackKey);
    hideThen([this] {
        if (GameLayer* b = board()) b->save(static_cast<Node*>(this));
    });
}

// ---- not enough notes -------------------------------------------------------------------

void GameScore::changeNoEnoughState() {
    // playOn reads this flag to start the change once. The old texts fade for 0.25 seconds and the
    // new ones are made when that time is up, so the two sets do not overlap.
    m_bNotEnough = true;
    hideOldNode(0.25f);
    scheduleOnce([this](float dt) { showNewNode(dt); }, 0.25f, "show_new_node");
}

void GameScore::hideOldNode(float t) {
    for (Node* node : {static_cast<Node*>(m_pTitle), static_cast<Node*>(m_pScore), static_cast<Node*>(m_pBest)}) {
        if (node) node->runAction(engine::EaseSineOut::create(engine::FadeOut::create(t)));
    }
    const float w = m_fPanelWidth;
    if (m_pGiveUpButton) {
        // The remaining button grows over the place of both. For w = 600 it goes from 247.2 to
        // 529.6, which is two buttons and the gap between them, while it slides to the centre.
        m_pGiveUpButton->runAction(engine::EaseSineOut::create(engine::Spawn::create(
            engine::ActionTween::create(0.5f, ScoreControlButton::kPreferredSizeKey, 0.412f * w,
                                        w - 2.f * (w - 0.824f * w) / 3.f),
            engine::MoveTo::create(0.5f, Point(0.f, 0.f)))));
    }
    if (m_pPlayOnNode) {
        // The endless pulse also sets the scale, so it has to stop before the node is squeezed to
        // zero width and hidden.
        m_pPlayOnNode->stopAllActions();
        m_pPlayOnNode->runAction(engine::Sequence::create(
            engine::EaseSineOut::create(engine::ScaleTo::create(0.5f, 0.f, 1.f)), engine::Hide::create()));
    }
}

void GameScore::showNewNode(float) {
    const float w = m_fPanelWidth;
    // The icon is white: tinted with the number's black it shows on the light panel.
    NotesCounter* notes = NotesCounter::create(std::to_string(user()->getTilesCollected()), 32.f, Color3B(0, 0, 0));
    m_pNotesCount = notes;
    const float x = notes ? notes->getContentSize().width : 0.f;
    // The counter is placed by its lower left corner, so half its width and height are taken off
    // to centre it where the title was.
    if (notes) notes->setPosition(Point(w / 2.f - x / 2.f, 0.86f * w - notes->getContentSize().height / 2.f));
    m_pNotEnoughLabel = label(tr("Not enough notes"), 38.f, 0.8f * w, Color3B(0, 0, 0));
    LabelTTF* hint = label(tr("Play more rounds to collect more notes"), 26.f, 0.8f * w, Color3B(0, 0, 0));
    if (m_pNotEnoughLabel) m_pNotEnoughLabel->setPosition(Point(w / 2.f, 0.626f * w + m_fFooterHeight));
    if (hint) hint->setPosition(Point(w / 2.f, 0.626f * w + m_fFooterHeight - 100.f));
    for (Node* node : {static_cast<Node*>(notes), static_cast<Node*>(m_pNotEnoughLabel), static_cast<Node*>(hint)}) {
        if (!node) continue;
        node->setOpacity(0);
        m_pPanel->addChild(node);
        node->runAction(engine::FadeIn::create(0.25f));
    }
}

// ---- video ------------------------------------------------------------------------------

void GameScore::showVideo() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (!Sharer::hooks().createGiftDialog) {
        engine::log(LogLevel::Warning, "GameScore: no gift dialog is wired; the video offer waits for it");
        return;
    }
    if (Node* dialog = Sharer::hooks().createGiftDialog(kGiftDialogKind)) scene->addChild(dialog, kGiftDialogZOrder);
}

void GameScore::showVideoTips() {
    if (getChildByTag(kVideoBannerTag)) return;
    const Size win = getContentSize();
    const Size size(0.93f * win.width, 0.12f * win.height);
    engine::Scale9Sprite* bg = nineSlice("video_banner_bg.png");
    engine::ControlButton* banner = engine::ControlButton::create(label(" ", 10.f, 0.f, Color3B(255, 255, 255)), bg);
    if (!banner) return;
    banner->setAdjustBackgroundImage(false);
    banner->setPreferredSize(size);
    banner->setZoomOnTouchDown(false);
    banner->setTouchPriority(kButtonTouchPriority);
    // Below the panel with a gap of 7 percent of the height. On a 750 by 1334 layer the panel is
    // 690 high and the banner 160.08, which puts the centre at about 148.6.
    banner->setPosition(Point(win.width / 2.f, win.height / 2.f - m_fPanelWidth / 2.f - 0.07f * win.height -
                                                   size.height / 2.f));
    banner->addTargetWithActionForControlEvents(
        this, static_cast<engine::SEL_ControlHandler>(&GameScore::playVideo), engine::kControlEventTouchUpInside);
    if (engine::Sprite* bar = engine::Sprite::create("video_bar_btn.png")) {
        const float bw = bar->getContentSize().width;
        if (bw > 0.f) bar->setScale(0.23f * size.width / bw);
        bar->setPosition(Point(size.width * 0.85f, size.height / 2.f));
        banner->addChild(bar, 2, kVideoBarTag);
    }
    if (engine::Sprite* button = engine::Sprite::create("video_banner_btn.png")) {
        button->setPosition(Point(size.width * 0.1f, size.height / 2.f));
        banner->addChild(button, 2, kVideoButtonTag);
    }
    if (LabelTTF* text = label(tr("Earn 500 coins for Free"), 37.f, 0.56f * size.width, Color3B(255, 255, 255))) {
        text->setPosition(Point(size.width * 0.45f, size.height / 2.f));
        banner->addChild(text, 2, kVideoTextTag);
    }
    addChild(banner, 5, kVideoBannerTag);
}

void GameScore::playVideo(engine::Ref*, unsigned int) {
    // Readiness is asked again at the tap, since the video may have gone since the banner was put
    // up.
    if (NativeUtils::doAction(NativeActionCode::kIsVideoReady) != 1) {
        NativeUtils::doAction(NativeActionCode::kNoVideoAvailable);
        return;
    }
    NativeUtils::doAction(NativeActionCode::kPlayVideo);
    ReportUtil::reportVidioAD(5, 1, 2);
    if (Node* banner = getChildByTag(kVideoBannerTag)) {
        // Grey text and a faint bar mark the wait for the next video until checkVideo restores
        // them; the tags are how both methods find the parts.
        if (Node* text = banner->getChildByTag(kVideoTextTag)) text->setColor(kGrey);
        if (Node* bar = banner->getChildByTag(kVideoBarTag)) bar->setOpacity(50);
    }
    schedule(schedule_selector(GameScore::checkVideo), 1.f);
}

void GameScore::checkVideo(float) {
    if (NativeUtils::doAction(NativeActionCode::kIsVideoReady) != 1) return;
    if (Node* banner = getChildByTag(kVideoBannerTag)) {
        if (Node* text = banner->getChildByTag(kVideoTextTag)) text->setColor(Color3B(255, 255, 255));
        if (Node* bar = banner->getChildByTag(kVideoBarTag)) bar->setOpacity(255);
    }
    // Ends the polling, together with any other selector scheduled on this panel.
    unscheduleAllSelectors();
}

void GameScore::reportClick(int type) {
    // One report per panel, for the first answer: a tap without enough notes followed by End Game
    // sends kClickNotEnough alone.
    if (m_bClickReported) return;
    m_bClickReported = true;
    Analytics::event("is_play_on", std::to_string(type));
}

// ---- engine -----------------------------------------------------------------------------

bool GameScore::onTouchBegan(engine::Touch*) { return true; }
void GameScore::onTouchMoved(engine::Touch*) {}
void GameScore::onTouchEnded(engine::Touch*) {}

void GameScore::onExit() {
    // A panel taken away with its board has not been through goToResult or save, so the back key
    // is let go of here too.
    UniqueNotificationCenter::getInstance()->removeObserver(this, kNotificationPressBackKey);
    engine::LayerColor::onExit();
}

GameScore::~GameScore() {
    // After this neither the notification centre nor a popup should call into the deleted panel.
    UniqueNotificationCenter::getInstance()->removeAllObservers(this);
    PopupLayer::cleanDelegate(this);
}
