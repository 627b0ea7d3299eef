// An Arcade+ board with a higher speed cap whose black tiles never stay in one column for two
// rows running. No screen offers it; its records go with sub-mode 7.
#pragma once

#include "core/game/GameArcade.h"

class GameArcadePro : public GameArcade {
public:
    static constexpr int kSubModeRecords = 7;
    static constexpr float kCapFactor = 1.1f;

    // Autoreleased and initialised as the board factory would (4 x 4, mode 5); the caller adds
    // it to the running scene at tag 899 and calls reload. Null when the board cannot be built.
    static GameArcadePro* create();

    GameArcadePro();
    ~GameArcadePro() override = default;

protected:
    bool init() override;
};
