// Relay: the clock of the current leg, its colour from green to red, and the refill at every leg.
#include "core/game/GameRelay.h"

#include <algorithm>
#include <cstdio>

#include "core/ui/ProgressBar.h"
#include "core/ui/SpriteFontLabel.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

namespace {

// Plays a board in legs: hits are counted by the plain board, and the hit that completes a leg
// puts the countdown back to its full length. tick repaints the remaining time after the base
// class has had its turn, progress shows the share of the leg that is done, and reload returns
// label, colour and bar to the start of a game. The seconds a leg lasts are fixed by the sub mode
// in the constructor.
constexpr const char* kUiFont = "SourceSansPro-Bold.ttf";
const engine::Color3B kLegGreen(0, 255, 0);

float scaleX() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view && view->getScaleX() > 0.f ? view->getScaleX() : 1.f;
}

float legDuration(int subMode) {
    switch (subMode) {
        case 0: return 8.f;
        case 2: return 12.f;
        default: return 10.f;
    }
}

}  // namespace

GameRelay::GameRelay(int subMode) : GameZen(subMode) {
    m_nLegTiles = kLegTiles;
    m_fDuration = legDuration(subMode);
    m_fTimeLeft = m_fDuration;
    if (subMode == kSubModePlus) m_nRepeatLimit = 0;
}

bool GameRelay::init() {
    if (!GameZen::init()) return false;
    m_nTotal = m_nLegTiles;
    if (m_pProgressBar) m_pProgressBar->setVisible(true);
    const float sx = scaleX();
    char text[16];
    std::snprintf(text, sizeof text, "%d\"", static_cast<int>(m_fDuration));
    // Made at the scaled font size and shrunk back, so the glyphs are drawn at the screen's
    // resolution. Only the x is set here, as onTouchBegan places the label before showing it.
    m_pLegLabel = engine::LabelTTF::create(text, kUiFont, 130.f * sx);
    if (m_pLegLabel) {
        m_pLegLabel->setScale(1.f / sx);
        m_pLegLabel->enableShadow(engine::Size(5.f, -10.f), 192.f / 255.f, 1.f);
        m_pLegLabel->setColor(kLegGreen);
        m_pLegLabel->setVisible(false);
        m_pLegLabel->setPositionX(getContentSize().width / 2.f);
        addChild(m_pLegLabel, 2);
    }
    return true;
}

void GameRelay::reload() {
    GameZen::reload();
    setScoreText(timeToCStr(m_fDuration));
    if (m_pScoreLabel) m_pScoreLabel->setColor(kLegGreen);
    if (m_pLegLabel) {
        m_pLegLabel->stopAllActions();
        m_pLegLabel->setVisible(false);
    }
    if (m_pProgressBar) {
        m_pProgressBar->setVisible(true);
        m_pProgressBar->setPercentage(0.f);
    }
}

void GameRelay::tick(float dt) {
    GameZen::tick(dt);
    setScoreText(timeToCStr(m_fTimeLeft));
    // The share of time left, clamped so the casts below stay within 0 to 255. Of 10 seconds, 7.5
    // left gives (127, 255, 0), 5 gives yellow and 2.5 gives (255, 127, 0).
    const float f = m_fDuration > 0.f ? std::clamp(m_fTimeLeft / m_fDuration, 0.f, 1.f) : 0.f;
    const engine::Color3B colour = f > 0.5f
        ? engine::Color3B(static_cast<uint8_t>(255.f * (1.f - 2.f * (f - 0.5f))), 255, 0)
        : engine::Color3B(255, static_cast<uint8_t>(2.f * 255.f * f), 0);
    if (m_pScoreLabel) m_pScoreLabel->setColor(colour);
}

void GameRelay::tick() {}

void GameRelay::progress() {
    // At least 1, so the modulo cannot divide by zero. With 50 tiles, hit 73 gives 23/50 = 0.46
    // and hit 100 empties the bar.
    const int legs = std::max(m_nLegTiles, 1);
    progress(static_cast<float>(m_nTilesHit % legs) / static_cast<float>(legs));
}

void GameRelay::touch(engine::Sprite* tile) { GameLayer::touch(tile); }

bool GameRelay::onTouchBegan(engine::Touch* finger) {
    const int hitsBefore = m_nTilesHit;
    const bool taken = GameLayer::onTouchBegan(finger);
    // Only a hit that just finished a leg refills: a white tile touched after the 50th hit
    // leaves the count on a multiple of 50 too, and must not refill a game it just ended.
    const bool hit = m_nTilesHit > hitsBefore && !m_bEnded;
    if (!taken || !hit || m_nLegTiles <= 0 || m_nTilesHit % m_nLegTiles != 0) return taken;
    // The clock is set, not added to: seconds left over from the leg are lost.
    m_fTimeLeft = m_fDuration;
    if (m_pLegLabel) {
        const engine::Size size = getContentSize();
        m_pLegLabel->stopAllActions();
        // The last run may have left the label faded out and 50 points higher, so opacity and
        // place are set afresh.
        m_pLegLabel->setOpacity(255);
        m_pLegLabel->setPosition(engine::Point(size.width / 2.f, 0.75f * size.height));
        m_pLegLabel->setVisible(true);
        m_pLegLabel->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::EaseSineIn::create(engine::FadeOut::create(1.f)),
                                  engine::EaseSineOut::create(engine::MoveBy::create(1.f, engine::Point(0.f, 50.f)))),
            engine::Hide::create()));
    }
    return taken;
}
