// The endless slide mode (mode 14, "∞" on the level list): the board runs down by itself, every
// row has one black tile, and the player slides the red bar out of their way; each black tile
// that gets past the bar scores and plays the next note, one that touches it explodes.
#pragma once

#include "core/game/levels/SlideBoard.h"

class SlideMode : public SlideBoard {
public:
    static constexpr const char* kName = "Slide";     // the best is stored under it

    using SlideBoard::end;
    void reload() override;
    void start() override;
    void end() override;
    void check() override;
    void makeList();
    // The name the result screen stores the best under.
    virtual const char* resultName() const { return kName; }

protected:
    friend class GameLayerNew;
    SlideMode() = default;
    bool init() override;
    // The bar, its line and (for this mode) the hint.
    virtual bool buildControls();
};
