// Arcade+ "Change": now and then a row whose black tile jumps to another column each time the
// row below it is hit.
#pragma once

#include "core/game/GameMist.h"

class GameChange : public GameMist {
public:
    static constexpr int kSubModeChange = 11;

    GameChange();

    void newSpecial() override;
    bool isTouchable(engine::Node* tile) override;
    void touch(engine::Sprite* tile) override;

protected:
    // The moving tile of the row that starts at the index jumps to another column.
    void jump(size_t rowStart);
};
