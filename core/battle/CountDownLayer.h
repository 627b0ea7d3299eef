// The overlay for the seconds before a battle starts: one big number over a dimmed board; it
// swallows every touch.
#pragma once

#include "engine/scene/LayerColor.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

class CountDownLayer : public engine::LayerColor {
public:
    static constexpr int kTouchPriority = -10000;
    static constexpr uint8_t kOpacity = 178;
    static constexpr int kHighest = 3;

    // Autoreleased; its caller adds it over the running scene.
    static CountDownLayer* create();
    void close();

    // Shows the number of seconds: above 3 shows 3, below 0 shows 1.
    void upDateTime(int seconds);
    // The number shown, or -1 before the first update.
    int getShownNumber() const { return m_nShown; }
    engine::Sprite* getNumberSprite() const { return m_pNumberSprite; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onEnter() override;

protected:
    CountDownLayer() = default;
    bool init() override;

private:
    engine::Sprite* m_pNumberSprite = nullptr;
    int m_nShown = -1;
};
