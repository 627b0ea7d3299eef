// Lightning: the endless board that goes dark in cycles; every 5 s a black cover fades over the
// tiles, flickers and clears, and the player keeps tapping through it.
#pragma once

#include "core/game/GameArcade.h"

namespace engine {
class Action;
class Sprite;
}

class GameLightning : public GameArcade {
public:
    static constexpr int kSubMode = 1;
    // One cycle: calm, fade in, flicker, fade out.
    static constexpr float kCalmTime = 3.f;
    static constexpr float kFadeInTime = 1.5f;
    static constexpr float kBlinkTime = 0.45f;
    static constexpr unsigned int kBlinks = 4;
    static constexpr float kFadeOutTime = 0.05f;

    ~GameLightning() override;

    using GameArcade::end;
    using GameArcade::pause;
    using GameArcade::resume;
    using GameArcade::save;
    void reload() override;
    void start() override;
    void end(GameOverDef& record) override;
    void save(engine::Node* panel) override;
    void pause() override;
    void resume() override;

    engine::Sprite* getDarkness() const { return m_pDarkness; }
    engine::Action* getDarkAction() const { return m_pDarkAction; }

protected:
    friend class GameLayer;
    GameLightning();
    bool init() override;
    // Stopped first: a flicker that stops puts back the visibility it found.
    void stopDarkness();
    // Clear and visible, its cycle from the start.
    void restartDarkness();

    engine::Sprite* m_pDarkness = nullptr;      // child of the board node
    engine::Action* m_pDarkAction = nullptr;    // retained, reused for every cycle run
};
