// "The Dress Mode" (Arcade+ "The Dress", mode 12): black-blue pictures on the black tiles, white-
// gold covers on the traps, and over every normal black tile a white-gold cover growing more
// opaque row by row, so black tiles and traps look ever more alike. No Play On: straight to
// the dress result.
#pragma once

#include "core/game/events/GameTrapRows.h"

class GameBlackBlue : public GameTrapRows {
public:
    static constexpr int kSubModeDress = 2;
    static constexpr int kOpacityStep = 2;
    static constexpr int kOpacityCap = 200;

    GameBlackBlue();

protected:
    bool init() override;
    EventBoardKind eventKind() const override { return EventBoardKind::Dress; }
    engine::Texture2D* coverTexture() override;
    engine::Texture2D* blackTexture() override;
    int nextCoverOpacity() override;
    bool festivalReload() const override { return false; }
};
