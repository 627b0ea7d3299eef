// Classic: a fixed number of black tiles against the clock, a green finish area after the last.
#pragma once

#include <vector>

#include "core/game/GameLayer.h"

class GameClassic : public GameLayer {
public:
    // "25", "50", "Change", "Plus", "5 x 5", "6 x 6".
    static constexpr int kSubModeCount = 6;
    static constexpr int kSubModeShort = 0;
    static constexpr int kSubModeChange = 2;
    static constexpr int kSubModePlus = 3;
    static constexpr int kShortTarget = 25;
    static constexpr int kLongTarget = 50;

    using GameLayer::end;
    void reload() override;
    void start() override;
    void push() override;
    void touchAfter(engine::Sprite* tile) override;
    // The last tile was hit: the result screen with the time, once per game.
    void complete() override;
    // A white tile: a result without a time.
    void end(const engine::Point& point, const engine::Color3B& color) override;

    void tick(float dt);
    // The n-th tile of the active list, or null.
    engine::Sprite* getListBoj(int n);
    int getNewBlackIndex(int count);
    void changeBlackTiles(const std::vector<engine::Sprite*>& tiles);

    int getTarget() const { return m_nTarget; }
    float getTime() const { return m_fTime; }
    // The clock rounded to the millisecond: what the label shows and the record carries.
    int getTimeMillis() const;
    engine::Sprite* getFinish() const { return m_pFinish; }

protected:
    friend class GameLayer;
    explicit GameClassic(int subMode);

private:
    int m_nTarget = kLongTarget;
    float m_fTime = 0.f;
    engine::Sprite* m_pFinish = nullptr;    // child of the tiles node, tag 20
    int m_nNewBlackIndex = 0;
};
