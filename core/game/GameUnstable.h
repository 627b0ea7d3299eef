// Unstable: the endless board whose speed swings between a lower and an upper turning speed,
// both drifting upwards each time the speed passes the upper one.
#pragma once

#include "core/game/GameArcade.h"

class GameUnstable : public GameArcade {
public:
    static constexpr int kSubMode = 6;
    static constexpr float kSwingAccel = 6.f * 0.005f;    // per frame, up or down
    static constexpr float kBaseAccel = 0.005f;           // the plain one, while catching up
    static constexpr float kTurnGrowth = 1.05f;
    static constexpr float kLimitFactor = 1.275f;
    static constexpr float kVariantCap = 25.f;
    static constexpr float kVariantStart = 15.f;
    // Scores after a boost: the turning speeds grow once for each mark reached.
    static constexpr int kBoostMarks[5] = {24, 72, 125, 184, 248};

    using GameArcade::save;
    void reload() override;
    void start() override;
    void scroll(float dt) override;
    void headStartEnded() override;
    void save(engine::Node* panel) override;

    float getUpperTurn() const { return m_fUpperTurn; }
    float getUpperLimit() const { return m_fUpperLimit; }
    float getLowerTurn() const { return m_fLowerTurn; }
    float getLowerLimit() const { return m_fLowerLimit; }

protected:
    friend class GameLayer;
    GameUnstable();
    // Both turning speeds 5% up, each within its limit.
    void growTurns();

    float m_fUpperTurn = 0.f;
    float m_fUpperLimit = kLimitFactor * kVariantCap;
    float m_fLowerTurn = 0.f;
    float m_fLowerLimit = kLimitFactor * kVariantStart;
    float m_fBaseAccel = kBaseAccel;
};
