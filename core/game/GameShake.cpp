// One kept shake sequence serves every shake of the board; each shake is a little shorter.
#include "core/game/GameShake.h"

#include <algorithm>
#include <cstddef>

#include "core/ui/ShakeAction.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Random.h"
#include "engine/scene/ScissorClip.h"
#include "engine/scene/Sprite.h"

using engine::Point;
using engine::Sprite;

namespace {

// Makes a board shake a short hold in which black tiles change column. rotate() starts the shake,
// recolours and retags the tiles, then pauses; the callback ending the shake sequence calls
// resume(), which puts the board back home. The sequence is built on the first shake and
// re-initialised for later ones, after being stopped on the board.
constexpr float kDesignWidth = 640.f;
constexpr float kStrengthPerDesignWidth = 100.f;

}  // namespace

GameShake::GameShake() { m_nSubMode = kSubModeShake; }

GameShake::~GameShake() {
    // The sequence's callback captures this, so it must not keep running on the board once the
    // layer is gone.
    if (m_pBoard) m_pBoard->stopAllActions();
    engine::safeRelease(m_pShakeAction);
}

Point GameShake::boardHome() const {
    const engine::Size& size = getContentSize();
    return Point(size.width / 2.f, size.height / 2.f);
}

ShakeAction* GameShake::shakeOf() const {
    if (!m_pShakeAction || m_pShakeAction->getActions().empty()) return nullptr;
    return dynamic_cast<ShakeAction*>(m_pShakeAction->getActions().front());
}

void GameShake::reload() {
    GameRotate::reload();
    m_fShakeTimeNow = m_fShakeTime;
    if (ShakeAction* shake = shakeOf()) {
        m_pBoard->stopAction(m_pShakeAction);
        shake->init(m_fShakeTimeNow, shake->getAmplitude(), shake->isDampening(), shake->getShakeCount());
        m_pShakeAction->refreshDurations();
    }
    m_pBoard->setPosition(boardHome());
}

void GameShake::rotate() {
    shake();
    shift();
    pause();
}

void GameShake::shake() {
    // A layer 640 wide shakes with strength 100, one 320 wide with 50.
    const float w0 = getContentSize().width / kDesignWidth * kStrengthPerDesignWidth;
    const Point strength(w0, w0);
    if (ShakeAction* shake = shakeOf()) {
        m_pBoard->stopAction(m_pShakeAction);
        shake->init(m_fShakeTimeNow, strength, true, 0);
        m_pShakeAction->refreshDurations();
    } else {
        engine::assignRetained(m_pShakeAction,
                               engine::Sequence::create(ShakeAction::create(m_fShakeTimeNow, strength),
                                                        engine::CallFunc::create([this] { resume(); })));
    }
    m_pBoard->runAction(m_pShakeAction);
    // Shortened only after the sequence took the old value, so shift() tints with the next one: a
    // first shake of 0.5 comes with tints of 0.48. The floor of 0.3 is reached after ten shakes.
    m_fShakeTimeNow = std::max(m_fShakeTimeNow - m_fShakeTimeStep, m_fShakeTimeMin);
}

void GameShake::shift() {
    const size_t cols = static_cast<size_t>(kCols);
    // With a single column the draw for another column below would never end.
    if (cols < 2) return;
    for (size_t row = 0; row + cols <= m_activeTiles.size(); row += cols) {
        size_t b = cols;
        for (size_t k = 0; k < cols; ++k) {
            if (m_activeTiles[row + k]->getTag() == kTileBlack) {
                b = k;
                break;
            }
        }
        if (b == cols) continue;
        // Drawn again until it differs from b; the unsigned cast keeps the index in range for a
        // negative random number.
        size_t n = b;
        while (n == b) n = static_cast<size_t>(static_cast<unsigned long>(engine::Random::next()) % cols);
        Sprite* black = m_activeTiles[row + b];
        Sprite* other = m_activeTiles[row + n];
        const engine::Color3B blackColor = black->getColor();
        const engine::Color3B otherColor = other->getColor();
        other->runAction(engine::EaseSineOut::create(
            engine::TintTo::create(m_fShakeTimeNow, blackColor.r, blackColor.g, blackColor.b)));
        black->runAction(engine::EaseSineOut::create(
            engine::TintTo::create(m_fShakeTimeNow, otherColor.r, otherColor.g, otherColor.b)));
        // The tags swap at once, while the colours are still fading.
        other->setTag(kTileBlack);
        black->setTag(kTileWhite);
    }
}

void GameShake::resume() {
    GameRotate::resume();
    if (!m_pBoard->getPosition().equals(boardHome())) m_pBoard->setPosition(boardHome());
}

void GameShake::visit() {
    if (!isVisible() || !m_pBoard || m_pBoard->getPosition().equals(boardHome())) {
        GameRotate::visit();
        return;
    }
    engine::ScissorClip clip(nodeToWorldTransform().apply(m_pBoard->boundingBox()));
    // The clip must stay in scope until the drawing is done.
    GameRotate::visit();
}
