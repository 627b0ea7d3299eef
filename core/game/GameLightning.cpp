// Lightning: the darkness is one sprite over the board and one retained action that repeats.
#include "core/game/GameLightning.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

GameLightning::GameLightning() : GameArcade(0, kGameModeArcadePlus) {
    m_fStartSpeed = 15.f;
    m_fMaxSpeed = 20.f;
    m_fAccel = 0.005f;
    m_nSubMode = kSubMode;
}

GameLightning::~GameLightning() {
    if (m_pDarkness && m_pDarkAction) m_pDarkness->stopAction(m_pDarkAction);
    engine::safeRelease(m_pDarkAction);
}

bool GameLightning::init() {
    if (!GameArcade::init()) return false;
    // Short cells slow this board twice, once here on top of the endless board's own scaling:
    // rows that go dark are harder to follow on a squat screen.
    scaleSpeedsToCell();
    const engine::Size size = getContentSize();
    m_pDarkness = engine::Sprite::createWithTexture(m_pTileTexture, engine::Rect(0.f, 0.f, size.width, size.height));
    if (!m_pDarkness) {
        engine::log(engine::LogLevel::Error, "board: the darkness of Lightning could not be made");
        return false;
    }
    m_pDarkness->setPosition(engine::Point(size.width / 2.f, size.height / 2.f));
    m_pDarkness->setColor(engine::Color3B(0, 0, 0));
    m_pDarkness->setOpacity(0);
    m_pDarkness->setVisible(false);
    m_pBoard->addChild(m_pDarkness);

    engine::Action* cycle = engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kCalmTime), engine::EaseSineOut::create(engine::FadeTo::create(kFadeInTime, 255)),
        engine::Blink::create(kBlinkTime, kBlinks), engine::EaseSineOut::create(engine::FadeOut::create(kFadeOutTime))));
    engine::assignRetained(m_pDarkAction, cycle);
    return true;
}

void GameLightning::stopDarkness() {
    if (m_pDarkness && m_pDarkAction) m_pDarkness->stopAction(m_pDarkAction);
}

void GameLightning::restartDarkness() {
    stopDarkness();
    if (!m_pDarkness || !m_pDarkAction) return;
    m_pDarkness->setColor(engine::Color3B(0, 0, 0));
    m_pDarkness->setOpacity(0);
    m_pDarkness->setVisible(true);
    m_pDarkness->runAction(m_pDarkAction);
}

void GameLightning::reload() {
    GameArcade::reload();
    stopDarkness();
    if (!m_pDarkness) return;
    m_pDarkness->setVisible(false);
    m_pDarkness->setColor(engine::Color3B(0, 0, 0));
    m_pDarkness->setOpacity(0);
}

void GameLightning::start() {
    GameArcade::start();
    // A boost plays its rows through the hit, which asks to start; the game (and its dark
    // cycle) starts only at the player's own first hit.
    if (!m_bStarted) return;
    restartDarkness();
}

void GameLightning::end(GameOverDef& record) {
    GameArcade::end(record);
    stopDarkness();
    if (m_pDarkness) m_pDarkness->setVisible(false);
}

void GameLightning::save(engine::Node* panel) {
    restartDarkness();
    GameArcade::save(panel);
}

void GameLightning::pause() {
    GameArcade::pause();
    if (!m_pDarkness) return;
    m_pDarkness->stopAllActions();
    m_pDarkness->setVisible(false);
}

void GameLightning::resume() {
    GameArcade::resume();
    restartDarkness();
}
