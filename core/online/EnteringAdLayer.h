// The entering ad on screen: the promoted game's picture over a dark veil with an install
// badge and a close button; a tap on the picture opens the game's store page.
#pragma once

#include "core/online/SlideInAdLayer.h"

namespace engine {
class Scene;
class Sprite;
}
class EnteringAdData;

class EnteringAdLayer : public SlideInAdLayer {
public:
    static constexpr int kTag = 9999;
    static constexpr int kZOrder = 9999;
    static constexpr int kVeilAlpha = 220;
    static constexpr const char* kBadgePicture = "ad_validate.png";
    static constexpr const char* kClosePicture = "ad_close.png";
    static constexpr float kPulseTime = 0.5f;
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kMargin = 40.f;          // the picture keeps this much of the screen free
    static constexpr float kMaxEnlarge = 1.75f;     // at most this many times its own size
    static constexpr float kButtonInset = 10.f;

    // Added to the scene at z 9999 with tag 9999, not yet shown; null without a scene, the data
    // or the game's picture.
    static EnteringAdLayer* create(engine::Scene* scene, EnteringAdData* data);
    // The picture's shown width for a picture of w0 x h0 points on a W x H screen.
    static float targetWidth(float w0, float h0, float W, float H);
    // Over a picture fitted on a W x H screen: the pulsing install badge in its bottom right
    // corner and the close button in its bottom left; null when the picture is missing.
    static engine::Sprite* makeBadge(const Fit& fit, const engine::Size& win);
    static engine::Sprite* makeCloseButton(const Fit& fit, const engine::Size& win);

    // Animated: slides up from one screen height below in 0.3 s; touches count once it is in.
    void show(bool animated);
    engine::Sprite* getBadge() const { return m_pBadge; }

    ~EnteringAdLayer() override;

private:
    EnteringAdLayer() = default;
    bool init(EnteringAdData* data);
    void openGame();
    // The picture leaves the texture cache with the layer.
    void removeSelf() override;
    void pictureTapped() override { openGame(); }
    void closeTapped() override;

    EnteringAdData* m_pData = nullptr;        // retained
    engine::Sprite* m_pBadge = nullptr;
};
