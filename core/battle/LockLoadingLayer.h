// The spinner over everything while a locked battle request is on its way: it swallows every
// touch until its caller removes it.
#pragma once

#include "engine/scene/LayerColor.h"

namespace engine {
class Touch;
}

class LockLoadingLayer : public engine::LayerColor {
public:
    static constexpr int kZOrder = 1000;
    static constexpr int kTouchPriority = -10000;
    static constexpr uint8_t kOpacity = 120;
    static constexpr float kTurnTime = 1.5f;
    static constexpr float kTurnDegrees = 359.f;

    // Added to the running scene at z 1000; null when no scene runs. The caller removes it.
    static LockLoadingLayer* show();
    static LockLoadingLayer* create();

    bool onTouchBegan(engine::Touch* touch) override;
    void onEnter() override;

protected:
    LockLoadingLayer() = default;
    bool init() override;
};
