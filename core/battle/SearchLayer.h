// The overlay while the room client waits for rivals: "Looking for rivals" with dots that come
// and go and a magnifier sweeping; it swallows every touch so the board below cannot be played.
#pragma once

#include "engine/scene/LayerColor.h"

namespace engine {
class LabelTTF;
class Sprite;
class Touch;
}  // namespace engine

class SearchLayer : public engine::LayerColor {
public:
    static constexpr int kTouchPriority = -10000;
    static constexpr uint8_t kOpacity = 178;
    static constexpr float kDotsInterval = 1.f;
    static constexpr float kMagnifierFrameTime = 0.2f;
    static constexpr int kMagnifierFrames = 6;
    static constexpr int kMaxDots = 3;

    // Autoreleased; its caller adds it over the running scene.
    static SearchLayer* create();
    void close();

    // Every second: "." then ".." then "..." then "." again.
    void updateFontAnimation(float dt);

    engine::LabelTTF* getTextLabel() const { return m_pTextLabel; }
    engine::LabelTTF* getDotsLabel() const { return m_pDotsLabel; }
    engine::Sprite* getMagnifier() const { return m_pMagnifier; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onEnter() override;
    ~SearchLayer() override;

protected:
    SearchLayer() = default;
    bool init() override;

private:
    void build();

    engine::LabelTTF* m_pDotsLabel = nullptr;
    engine::LabelTTF* m_pTextLabel = nullptr;
    engine::Sprite* m_pMagnifier = nullptr;
    bool m_bBuilt = false;
};
