// The battle's reward layer: a plain dimming layer over the screen; what it shows is not decided
// yet, so the reward it is given is not read.
#pragma once

#include "engine/scene/LayerColor.h"

class UIRewardLayer : public engine::LayerColor {
public:
    static constexpr uint8_t kDimOpacity = 120;

    // Autoreleased; window-sized.
    static UIRewardLayer* create();

    void setData(engine::Ref* data);

    // Black at kDimOpacity.
    void onEnter() override;

private:
    UIRewardLayer() = default;
};
