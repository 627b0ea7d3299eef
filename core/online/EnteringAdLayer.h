// The entering ad on screen: the promoted game's picture over a dark veil with an install
// badge and a close button; a tap on the picture opens the game's store page.
#pragma once

#include <string>

#include "engine/scene/LayerColor.h"

namespace engine {
class Node;
class Scene;
class Sprite;
class Touch;
}
class EnteringAdData;

class EnteringAdLayer : public engine::LayerColor {
public:
    static constexpr int kTag = 9999;
    static constexpr int kZOrder = 9999;
    static constexpr int kContentTag = 100;
    static constexpr int kTouchPriority = -130;
    static constexpr int kVeilAlpha = 220;
    static constexpr const char* kBadgePicture = "ad_validate.png";
    static constexpr const char* kClosePicture = "ad_close.png";
    static constexpr float kSlideTime = 0.3f;
    static constexpr float kClickDelay = 0.3f;
    static constexpr float kPulseTime = 0.5f;
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kMargin = 40.f;          // the picture keeps this much of the screen free
    static constexpr float kMaxEnlarge = 1.75f;     // at most this many times its own size
    static constexpr float kButtonInset = 10.f;
    static constexpr int kButtonOpacity = 200;

    // Added to the scene at z 9999 with tag 9999, not yet shown; null without a scene, the data
    // or the game's picture.
    static EnteringAdLayer* create(engine::Scene* scene, EnteringAdData* data);
    // The picture's shown width for a picture of w0 x h0 points on a W x H screen.
    static float targetWidth(float w0, float h0, float W, float H);

    // Animated: slides up from one screen height below in 0.3 s; touches count once it is in.
    void show(bool animated);
    bool isReady() const { return m_bReady; }
    bool isLeaving() const { return m_bLeaving; }
    engine::Node* getContent() const { return m_pContent; }
    engine::Sprite* getPicture() const { return m_pPicture; }
    engine::Sprite* getBadge() const { return m_pBadge; }
    engine::Sprite* getCloseButton() const { return m_pCloseBtn; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    ~EnteringAdLayer() override;

private:
    EnteringAdLayer() = default;
    bool init(EnteringAdData* data);
    void finish();
    void openGame();
    void removeSelf();
    bool hits(engine::Sprite* sprite, engine::Touch* touch) const;

    EnteringAdData* m_pData = nullptr;        // retained
    engine::Node* m_pContent = nullptr;
    engine::Sprite* m_pPicture = nullptr;
    engine::Sprite* m_pBadge = nullptr;
    engine::Sprite* m_pCloseBtn = nullptr;
    std::string m_sPicture;
    bool m_bReady = false;
    bool m_bLeaving = false;
};
