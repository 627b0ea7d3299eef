// Arcade+ "Rotatory": now and then the whole board turns upside down, or back, between two rows.
#pragma once

#include "core/game/GameDouble.h"

class GameRotate : public GameDouble {
public:
    static constexpr int kSubModeRotate = 7;
    static constexpr float kTurnDuration = 0.5f;
    static constexpr float kTurnDegrees = 180.f;

    GameRotate();
    ~GameRotate() override;

    using GameArcade::resume;
    using GameLayer::pause;
    void reload() override;
    // A normal row, and then the turn.
    void newSpecial() override;
    // While the board node runs its turn (or shake) the game counts as ended, so touches are refused.
    void pause() override;
    void resume() override;
    // Turns the board node by a further half turn and holds the game until it is done.
    virtual void rotate();

protected:
    // The board node is turning or shaking.
    bool boardMoving() const;
};
