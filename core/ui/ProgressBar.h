// The board's timer bar: a progress bar with a dark shadow that goes red, yellow, green as it fills.
#pragma once

#include "core/ui/SpriteProgressBar.h"
#include "engine/base/Color.h"

class ProgressBar : public SpriteProgressBar {
public:
    // Autoreleased; null without a texture. Colour and opacity cascade to the shadow.
    static ProgressBar* create(engine::Texture2D* texture, const engine::Rect& rect);

    // The bar's, then the shadow takes the bar's shown rectangle and the colour follows.
    void setPercentage(float percentage) override;
    engine::Sprite* getShadow() const { return m_pShadow; }

    // Red at 0, yellow at 0.5, green at 1 (the percentage is clamped first).
    static engine::Color3B colorForPercentage(float percentage);

private:
    ProgressBar() = default;
    bool initWithBar(engine::Texture2D* texture, const engine::Rect& rect);

    engine::Sprite* m_pShadow = nullptr;    // a child
};
