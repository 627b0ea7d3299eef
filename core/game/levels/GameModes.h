// The self-scrolling level board: the rows run down by themselves every frame, ever faster up to
// a cap, while the player steers something else (the slide modes' bar).
#pragma once

#include "core/game/levels/GameLayerNew.h"
#include "engine/base/Color.h"

class GameModes : public GameLayerNew {
public:
    static constexpr float kStartSpeed = 10.f;      // points per frame on the reference cell
    static constexpr float kAccel = 0.005f;         // points per frame per frame on the reference cell
    static constexpr float kMaxSpeed = 25.f;        // on every cell

    using GameLayerNew::end;
    using GameLayerNew::resume;
    void reload() override;
    void start() override;
    void touch(engine::Sprite* tile) override;
    void end(engine::Node* tile) override;
    void resume(engine::Ref* object) override;
    void push() override {}
    void done() override {}

    virtual void miss(engine::Sprite* tile);
    virtual void back(engine::Sprite* tile);
    virtual void scroll(float dt);
    // The mode's own look at the board, once a frame after the move.
    virtual void check() {}

    // ---- read-outs ----
    float getSpeed() const { return m_fSpeed; }
    float getStartSpeed() const { return m_fStartSpeed; }
    float getAccel() const { return m_fAccel; }

protected:
    bool init() override;

    float m_fStartSpeed = kStartSpeed;
    float m_fAccel = kAccel;
    float m_fSpeed = 0.f;
    engine::Color3B m_missColor;
};
