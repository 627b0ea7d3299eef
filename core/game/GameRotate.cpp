// The turn holds the scroll and the touches; the board's own resume at its end gives them back.
#include "core/game/GameRotate.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/text/LabelTTF.h"

GameRotate::GameRotate() {
    m_nSubMode = kSubModeRotate;
    m_nGapMin = 15;
    m_nGapMax = 30;
}

GameRotate::~GameRotate() {
    // The turn calls back into this board; it must not outlive it.
    if (m_pBoard) m_pBoard->stopAllActions();
}

bool GameRotate::boardMoving() const { return m_pBoard && m_pBoard->getNumberOfRunningActions() > 0; }

void GameRotate::reload() {
    // A turn cut short never reaches its resume: give back what its pause held.
    if (boardMoving()) {
        m_pBoard->stopAllActions();
        GameLayer::resume();
    }
    GameDouble::reload();
    m_pBoard->setRotation(0.f);
    if (m_pStartLabel) m_pStartLabel->setRotation(0.f);
}

void GameRotate::newSpecial() {
    // The plain board's row: the special-row count already took this row, and a row dealt here
    // must not be counted or made special a second time.
    GameArcade::newRow();
    m_nRowIndex -= 1;
    if (!m_bBoosting && !m_bEnded) rotate();
}

void GameRotate::rotate() {
    m_pBoard->runAction(engine::Sequence::create(
        engine::EaseExponentialOut::create(engine::RotateBy::create(kTurnDuration, kTurnDegrees)),
        engine::CallFunc::create([this] { resume(); })));
    pause();
}

void GameRotate::pause() {
    GameLayer::pause();
    if (boardMoving()) m_bEnded = true;
}

void GameRotate::resume() {
    GameLayer::resume();
    if (boardMoving()) m_bEnded = false;
}
