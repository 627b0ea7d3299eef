// The own interstitial on screen: the promoted app's picture over a dark veil, a pulsing install
// badge and a close button; a tap on the picture opens the app.
#pragma once

#include "engine/scene/LayerColor.h"

namespace engine {
class Sprite;
class Texture2D;
class Touch;
}
class VAdsInterstitial;

class VAdsInterstitialLayer : public engine::LayerColor {
public:
    static constexpr int kTag = 999;
    static constexpr int kZOrder = 999;
    static constexpr int kTouchPriority = -130;
    static constexpr int kVeilAlpha = 220;
    static constexpr float kSlideInTime = 0.3f;
    static constexpr float kSlideOutTime = 0.2f;

    // Added to the running scene at z 999 with tag 999; null without a picture or a scene.
    static VAdsInterstitialLayer* create(VAdsInterstitial* interstitial, engine::Texture2D* picture);

    // Animated: rises from one screen height below in 0.3 s.
    void show(bool animated);
    // Animated: falls away in 0.2 s first. Once only.
    void dismiss(bool animated);
    void removeSelf();

    engine::Sprite* getPicture() const { return m_pPicture; }
    engine::Sprite* getBadge() const { return m_pBadge; }
    engine::Sprite* getCloseButton() const { return m_pCloseBtn; }
    bool isLeaving() const { return m_bLeaving; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    ~VAdsInterstitialLayer() override;

private:
    VAdsInterstitialLayer() = default;
    bool init(VAdsInterstitial* interstitial, engine::Texture2D* picture);
    bool hits(engine::Sprite* sprite, engine::Touch* touch) const;

    VAdsInterstitial* m_pInterstitial = nullptr;   // retained while the layer lives
    engine::Sprite* m_pPicture = nullptr;
    engine::Sprite* m_pBadge = nullptr;
    engine::Sprite* m_pCloseBtn = nullptr;
    bool m_bLeaving = false;
};
