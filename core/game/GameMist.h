// Arcade+ "Mist": now and then a row hidden in a pale mist, every tile alike; it shows its black
// tile at the hit just before it comes to be played.
#pragma once

#include "core/game/GameDouble.h"

class GameMist : public GameDouble {
public:
    static constexpr int kSubModeMist = 5;

    GameMist();

    void newSpecial() override;
    void touch(engine::Sprite* tile) override;

    // The mist colour of a black colour: halfway to white.
    static engine::Color3B mistOf(const engine::Color3B& black);

    // ---- read-outs ----
    const engine::Color3B& getMistColor() const { return m_mistColor; }

protected:
    // Turns the mist row that starts at the index into a normal row.
    void reveal(size_t rowStart);

    engine::Color3B m_mistColor;        // the black of the last mist row
};
