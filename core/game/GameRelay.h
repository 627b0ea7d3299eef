// Relay: legs of a fixed number of tiles, each against a short countdown that a finished leg
// refills.
#pragma once

#include "core/game/GameZen.h"

class GameRelay : public GameZen {
public:
    // "8", "10", "12", "5 x 5", "6 x 6".
    static constexpr int kSubModeCount = 5;
    static constexpr int kLegTiles = 50;

    bool init() override;
    void reload() override;
    void tick(float dt) override;
    // No tick sound in Relay.
    void tick() override;
    using GameZen::progress;
    // The bar shows the tiles of the current leg.
    void progress() override;
    // The plain board's touch: the score label shows the clock.
    void touch(engine::Sprite* tile) override;
    bool onTouchBegan(engine::Touch* touch) override;

    int getLegTiles() const { return m_nLegTiles; }
    engine::LabelTTF* getLegLabel() const { return m_pLegLabel; }

protected:
    friend class GameLayer;
    explicit GameRelay(int subMode);

    int m_nLegTiles = kLegTiles;
    engine::LabelTTF* m_pLegLabel = nullptr;            // child of the board
};
