// Arcade+ "Shift": now and then a row's black tile slides from edge to edge over a white row.
#pragma once

#include "core/game/GameDouble.h"

class GameShift : public GameDouble {
public:
    static constexpr int kSubModeShift = 10;
    static constexpr float kFirstMoveDuration = 0.3f;
    static constexpr float kColumnMoveDuration = 0.2f;

    GameShift();

    using GameArcade::end;
    // Every tile of the row at its centre: one white tile stretched over the row, the black
    // tile above it, on its way to an edge.
    void newSpecial() override;
    // From the row's centre to an edge drawn at random; from an edge, to and fro for ever.
    virtual void shift(engine::Node* tile);
    void touch(engine::Sprite* tile) override;
    void miss(engine::Sprite* tile) override;
    // A white tile touched: every sliding black tile stops where it is.
    void end(const engine::Point& point, const engine::Color3B& color) override;

protected:
    static bool isSliding(const engine::Node* tile);
    float rowCentreX() const;
};
