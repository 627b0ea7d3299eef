// Arcade+ "Shaky": now and then the board shakes and every black tile still to hit jumps to
// another column of its row.
#pragma once

#include "core/game/GameRotate.h"

namespace engine {
class Sequence;
}
class ShakeAction;

class GameShake : public GameRotate {
public:
    static constexpr int kSubModeShake = 8;

    GameShake();
    ~GameShake() override;

    using GameRotate::resume;
    void reload() override;
    void resume() override;
    // In place of the turn: shake, move the black tiles, hold the game until the shake is done.
    void rotate() override;
    void shake();
    void shift();
    // While the board is off its place the layer draws only inside the board's box.
    void visit() override;

    // ---- read-outs ----
    float getShakeTimeNow() const { return m_fShakeTimeNow; }
    engine::Sequence* getShakeAction() const { return m_pShakeAction; }

protected:
    engine::Point boardHome() const;
    ShakeAction* shakeOf() const;

    float m_fShakeTime = 0.5f;
    float m_fShakeTimeMin = 0.3f;
    float m_fShakeTimeStep = 0.02f;
    float m_fShakeTimeNow = 0.5f;
    engine::Sequence* m_pShakeAction = nullptr;    // retained: the shake, then resume
};
