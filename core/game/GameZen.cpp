// Zen: the countdown, its last-seconds ticks and the "Time Out" that ends the game.
#include "core/game/GameZen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/app/LocalizedString.h"
#include "core/app/Sharer.h"
#include "core/game/Sound.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/SpriteFontLabel.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

namespace {

// Runs a countdown on top of the base board and ends the game when it reaches zero. start
// schedules the clock; each tick takes the elapsed time off m_fTimeLeft, redraws the bar from it,
// and either sounds a last-seconds tick or ends the game and shows the time-out label in place of
// the score. reload puts time, bar, score and label back, so one board can be played again. The
// same m_fTimeLeft decides in end whether the record counts as finished.
constexpr const char* kUiFont = "SourceSansPro-Bold.ttf";

// Falls back to 1 without a view or with a scale of 0 or less, because timeOut divides by the
// result.
float scaleX() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view && view->getScaleX() > 0.f ? view->getScaleX() : 1.f;
}

}  // namespace

GameZen::GameZen(int subMode) : GameLayer(subMode) {
    m_fDuration = subMode == kSubModeShort ? kShortDuration : kLongDuration;
    m_fTimeLeft = m_fDuration;
    if (subMode == kSubModePlus) m_nRepeatLimit = 0;
}

void GameZen::reload() {
    GameLayer::reload();
    setScoreText("00");
    if (m_pProgressBar) {
        // A bar action still running would go on changing the bar after it is set to full.
        if (m_pProgressAction) m_pProgressBar->stopAction(m_pProgressAction);
        m_pProgressBar->setVisible(true);
        m_pProgressBar->setPercentage(1.f);
    }
    m_fTimeLeft = m_fDuration;
    if (m_pTimeOutLabel) {
        m_pTimeOutLabel->stopAllActions();
        m_pTimeOutLabel->setVisible(false);
    }
}

void GameZen::start() {
    GameLayer::start();
    scheduleClock();
}

void GameZen::scheduleClock() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const bool small = view && view->getScaleX() < 1.f;
    // The inner cast picks tick(float) from the two tick overloads; without it the address would
    // be ambiguous.
    schedule(static_cast<engine::SEL_SCHEDULE>(static_cast<void (GameZen::*)(float)>(&GameZen::tick)),
             small ? 0.05f : 1.f / 60.f);
}

void GameZen::touch(engine::Sprite* tile) {
    GameLayer::touch(tile);
    char text[16];
    std::snprintf(text, sizeof text, "%02d", m_nTilesHit);
    setScoreText(text);
}

void GameZen::progress() {}

bool GameZen::onTouchBegan(engine::Touch* touch) { return GameLayer::onTouchBegan(touch); }

void GameZen::tick(float dt) {
    const float before = m_fTimeLeft;
    m_fTimeLeft = std::max(m_fTimeLeft - dt, 0.f);
    if (sceneMode() == kGameModeZen && m_pProgressBar && m_fDuration > 0.f) {
        m_pProgressBar->setPercentage(m_fTimeLeft / m_fDuration);
    }
    if (m_fTimeLeft <= 0.f) {
        // Ending takes its position and colour from a tile. With none touchable the time stays at
        // 0 and the next tick tries again.
        if (engine::Sprite* t = getTouchableTile(0)) {
            end(t->getPosition(), t->getColor());
            timeOut();
        }
        return;
    }
    // The whole second just passed (the largest one below the time before): one tick for each
    // of 5, 4, 3, 2 and 1 s left, none as the clock leaves 6 s nor at the end itself.
    const float passed = std::ceil(before) - 1.f;
    // From 5.01 to 4.99 s, passed is 5 and the tick sounds. From exactly 5 s to 4.98 s it is 4,
    // not reached yet, so 5 is not sounded twice.
    if (passed >= 1.f && passed <= static_cast<float>(kFirstTickSecond) && m_fTimeLeft <= passed) tick();
}

void GameZen::tick() { Sound::playEffect("tick.m4a"); }

void GameZen::timeOut() {
    if (!m_pTimeOutLabel) {
        const float sx = scaleX();
        const std::string text = Sharer::shareApp()->shareLocalizedString()->localizedStringForKey("Time Out");
        // The font is made larger by the view scale and the label shrunk by the same factor, so
        // its size in the layout stays 65: at scale 2 it is a 130 font shown at one half.
        m_pTimeOutLabel = engine::LabelTTF::create(text, kUiFont, 65.f * sx);
        if (!m_pTimeOutLabel) return;
        m_pTimeOutLabel->setScale(1.f / sx);
        m_pTimeOutLabel->enableShadow(engine::Size(2.5f, -5.f), 192.f / 255.f, 1.f);
        if (m_pScoreLabel) {
            m_pTimeOutLabel->setAnchorPoint(m_pScoreLabel->getAnchorPoint());
            m_pTimeOutLabel->setPosition(m_pScoreLabel->getPosition());
            m_pTimeOutLabel->setColor(m_pScoreLabel->getColor());
        } else {
            m_pTimeOutLabel->setAnchorPoint(engine::Point(0.5f, 1.f));
            m_pTimeOutLabel->setPosition(engine::Point(getContentSize().width / 2.f, getContentSize().height));
        }
        addChild(m_pTimeOutLabel, 2);
    }
    m_pTimeOutLabel->stopAllActions();
    m_pTimeOutLabel->setVisible(true);
    m_pTimeOutLabel->runAction(engine::Blink::create(0.6f, 3));
    setScoreVisible(false);
    Sound::playEffect("beep.m4a");
}

void GameZen::end(GameOverDef& record) {
    // A second call must not rewrite the finished flag of a game that is already over.
    if (m_bEnded) return;
    record.finished = m_fTimeLeft <= 0.f;
    GameLayer::end(record);
}
