// The tile movement page: how the tiles of Classic, Zen and Relay move, from "Faster" (0) to
// "Smoother" (1); the boards read the value when they are built.
#pragma once

#include "core/front/SliderPage.h"

class TileMovement : public SliderPage {
public:
    static constexpr const char* kMovementKey = "tiles_movement";
    static constexpr float kDefault = 1.f;

    // Autoreleased; null when the page cannot be built.
    static TileMovement* create();
    void hide(engine::Node* behind) { hideTo(behind); }
    // Slides out, then reports the stored value as "%.2f".
    void back(engine::Ref* sender) override;

    void sliderValueUpdated(ValueSlider* slider, float value) override;

private:
    TileMovement() = default;
    bool init() override;
};
