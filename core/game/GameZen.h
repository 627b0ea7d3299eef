// Zen: as many tiles as the player can hit before a countdown runs out; the end of the time is a
// finished game, never offered a Play On.
#pragma once

#include "core/game/GameLayer.h"

namespace engine {
class LabelTTF;
}

class GameZen : public GameLayer {
public:
    // "15", "30", "Plus", "5 x 5", "6 x 6".
    static constexpr int kSubModeCount = 5;
    static constexpr int kSubModeShort = 0;
    static constexpr int kSubModePlus = 2;
    static constexpr float kShortDuration = 15.f;
    static constexpr float kLongDuration = 30.f;
    // The countdown ticks as it passes each of the last whole seconds, 5 down to 1.
    static constexpr int kFirstTickSecond = 5;

    using GameLayer::end;
    using GameLayer::progress;
    void reload() override;
    void start() override;
    void touch(engine::Sprite* tile) override;
    // The bar shows the time, not the tiles.
    void progress() override;
    void end(GameOverDef& record) override;
    bool onTouchBegan(engine::Touch* touch) override;

    virtual void tick(float dt);
    // One of the last seconds passed.
    virtual void tick();
    virtual void timeOut();

    float getDuration() const { return m_fDuration; }
    float getTimeLeft() const { return m_fTimeLeft; }
    engine::LabelTTF* getTimeOutLabel() const { return m_pTimeOutLabel; }

protected:
    friend class GameLayer;
    explicit GameZen(int subMode);
    void scheduleClock();

    float m_fDuration = kLongDuration;
    float m_fTimeLeft = kLongDuration;                  // never below 0
    engine::LabelTTF* m_pTimeOutLabel = nullptr;        // child of the board, made on first use
};
