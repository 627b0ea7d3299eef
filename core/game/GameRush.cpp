// Rush: uncapped acceleration, the top speed as the score, and the boost's own speed law.
#include "core/game/GameRush.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>

#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

// Measures a game by how fast the tiles scroll: speeds are kept in points per frame and turned
// into tiles per second for the label and the record. start schedules speed, which samples the
// current speed and raises the top; end takes the higher of the two as the score. A boost runs
// separately through headStart and headStartSpeed, and start does nothing while it lasts.
GameRush::GameRush(int subMode) : GameArcade(subMode, kGameModeRush) {}

bool GameRush::init() {
    if (!GameArcade::init()) return false;
    m_fMaxSpeed = FLT_MAX;
    m_fStartSpeed = 15.f;
    if (m_nSubMode == kSubModeReverse) {
        if (m_pBoard) m_pBoard->setRotation(180.f);
        if (m_pStartLabel) m_pStartLabel->setRotation(180.f);
        m_fAccel = 0.0025f;
    } else if (m_nSubMode == kSubModePlus) {
        if (m_pBoard) m_pBoard->setRotation(0.f);
        if (m_pStartLabel) m_pStartLabel->setRotation(0.f);
        m_nRepeatLimit = 0;
        m_fAccel = 0.005f;
    } else {
        m_fAccel = 0.005f;
    }
    const float h = m_tileSize.height;
    // Shorter cells scale both values so the tile rate stays that of a 284-point cell: at height
    // 142, 15 becomes 7.5 and still gives about 3.169 tiles per second.
    if (h > 0.f && h < kReferenceCell) {
        m_fStartSpeed *= h / kReferenceCell;
        m_fAccel *= h / kReferenceCell;
    }
    return true;
}

float GameRush::tilesPerSecond(float pointsPerFrame) const {
    const float h = m_tileSize.height;
    return h > 0.f ? pointsPerFrame * 60.f / h : 0.f;
}

void GameRush::showSpeed(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f/s", static_cast<double>(value));
    setScoreText(text);
}

void GameRush::reload() {
    GameLayer::reload();
    setScoreText("0.000/s");
    m_fTopSpeed = 0.f;
    m_fSpeed = 0.f;
    m_bBoosting = false;
    m_boost.clear();
    m_fCatchUpSpeed = 0.f;
}

void GameRush::start() {
    if (m_bBoosting) return;
    GameArcade::start();
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const bool small = view && view->getScaleX() < 1.f;
    schedule(schedule_selector(GameRush::speed), small ? 0.05f : 1.f / 60.f);
}

void GameRush::touch(engine::Sprite* tile) { GameLayer::touch(tile); }

void GameRush::speed(float) {
    if (m_fSpeed >= m_fStartSpeed && m_fSpeed > m_fTopSpeed) {
        showSpeed(tilesPerSecond(m_fSpeed));
        m_fTopSpeed = m_fSpeed;
    }
}

void GameRush::end(const engine::Point& point, const engine::Color3B& color) {
    if (m_bEnded) return;
    if (!m_bStarted) m_fSpeed = m_fTopSpeed = 0.f;
    GameOverDef record;
    record.mode = kGameModeRush;
    record.subMode = m_nSubMode;
    // The speed may have risen since the last sample, so the higher value counts; the cast drops
    // what is left past the thousandth.
    record.score = static_cast<int>(tilesPerSecond(std::max(m_fSpeed, m_fTopSpeed)) * 1000.f);
    record.color = color;
    record.position = point;
    GameLayer::end(record);
    showSpeed(static_cast<float>(record.score) / 1000.f);
}

void GameRush::headStart(bool, int score) {
    if (m_bBoosting) return;
    m_fCatchUpSpeed = 0.f;
    m_bBoosting = true;
    const float h = m_tileSize.height;
    const float u = m_fStartSpeed;
    // With h 284, u 15 and score 6000 the target is 28.4 points per frame, so the boost peaks at
    // 21.7 and gains 0.025 a step.
    m_boost.runAt(u, (u + static_cast<float>(score) / 1000.f * h / 60.f) * 0.5f, h / 568.f * 0.05f);
    schedule(schedule_selector(GameArcade::headStartScroll), 0.f);
}

void GameRush::headStartSpeed() {
    const float accel = m_boost.getAccel();
    if (accel >= 0.f) {
        const float speed = std::min(m_boost.getSpeed() + accel, m_boost.getMaxSpeed());
        m_boost.setSpeed(speed);
        // std::min returns the cap itself once it is reached, so the exact comparison holds. The
        // negated acceleration sends the next call to the braking half, which leaves the peak on
        // the label.
        if (speed == m_boost.getMaxSpeed()) m_boost.setAccel(-accel);
        showSpeed(tilesPerSecond(speed));
        return;
    }
    const float next = m_boost.getSpeed() + accel;
    if (next <= 0.f) {
        m_boost.setSpeed(0.f);
        headStartEnded();
    } else {
        m_boost.setSpeed(next);
    }
}
