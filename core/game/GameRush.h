// Rush: the endless board without a speed cap; the score is the highest speed reached, in tiles
// per second (stored and handed on times 1000).
#pragma once

#include "core/game/GameArcade.h"

class GameRush : public GameArcade {
public:
    // "Normal", "Reverse", "Plus", "5 x 5", "6 x 6".
    static constexpr int kSubModeCount = 5;
    static constexpr int kSubModeReverse = 1;
    static constexpr int kSubModePlus = 2;
    // Cell height the start speed and acceleration are given for.
    static constexpr float kReferenceCell = 284.f;

    using GameArcade::end;
    using GameArcade::headStart;
    void reload() override;
    void start() override;
    // The plain board's touch: the label shows the speed, not the tiles.
    void touch(engine::Sprite* tile) override;
    void end(const engine::Point& point, const engine::Color3B& color) override;
    // The boost's own speed law: up to half-way to the given score's speed, then down to rest.
    void headStartSpeed() override;

    // Shows a new top speed; scheduled while the board runs.
    virtual void speed(float dt);
    // The Rush boost towards a score (tiles per second x 1000); the flag is not read.
    void headStart(bool flag, int score);

    float getTopSpeed() const { return m_fTopSpeed; }
    // Points per frame as tiles per second at 60 frames a second.
    float tilesPerSecond(float pointsPerFrame) const;

protected:
    friend class GameLayer;
    explicit GameRush(int subMode);
    bool init() override;
    void showSpeed(float tilesPerSecond);

    float m_fTopSpeed = 0.f;        // points per frame; highest shown in this game
};
