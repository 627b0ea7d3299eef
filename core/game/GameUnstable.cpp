// Unstable: the swing replaces the capped growth of the endless board; the scroll itself, the
// recycling, the miss and the new rows stay the endless board's.
#include "core/game/GameUnstable.h"

#include <algorithm>
#include <cmath>

GameUnstable::GameUnstable() : GameArcade(0, kGameModeArcadePlus) {
    m_nSubMode = kSubMode;
    m_fAccel = kSwingAccel;
}

void GameUnstable::growTurns() {
    m_fLowerTurn = std::min(kTurnGrowth * m_fLowerTurn, m_fLowerLimit);
    m_fUpperTurn = std::min(kTurnGrowth * m_fUpperTurn, m_fUpperLimit);
}

void GameUnstable::reload() {
    GameArcade::reload();
    m_fUpperTurn = m_fMaxSpeed;
    m_fLowerTurn = m_fStartSpeed;
    // Every game starts speeding up, whichever way the last one was swinging.
    m_fAccel = std::fabs(m_fAccel);
}

void GameUnstable::start() {
    if (m_bBoosting) return;
    GameArcade::start();
}

void GameUnstable::scroll(float dt) {
    if (m_fCatchUpSpeed > 0.f) {
        const float swing = m_fAccel;
        m_fAccel = m_fBaseAccel;
        GameArcade::scroll(dt);
        m_fAccel = swing;
        return;
    }
    // The turns set the direction rather than toggle it, so a speed that is still beyond a
    // turn a frame later (after a catch-up that stopped short of it) keeps heading back.
    const float s = m_fSpeed;
    const float step = std::fabs(m_fAccel);
    if (s > m_fUpperTurn) {
        growTurns();
        m_fAccel = -step;
    } else if (s < m_fLowerTurn) {
        m_fAccel = step;
    }
    GameArcade::scroll(dt);
    m_fSpeed = s + m_fAccel;
}

void GameUnstable::headStartEnded() {
    GameArcade::headStartEnded();
    m_fUpperTurn = m_fMaxSpeed;
    m_fLowerTurn = m_fStartSpeed;
    for (int mark : kBoostMarks) {
        if (m_nTilesHit >= mark) growTurns();
    }
}

void GameUnstable::save(engine::Node* panel) {
    GameArcade::save(panel);
    m_fCatchUpSpeed = std::min(m_fMaxSpeed, m_fLowerTurn);
    m_fAccel = std::fabs(m_fAccel);
}
