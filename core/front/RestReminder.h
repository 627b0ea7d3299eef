// The rest reminder page: after how many games (0 to 50, 0 off) the player is reminded to rest,
// with the number in a bubble over the thumb while it is held.
#pragma once

#include "core/front/SliderPage.h"

namespace engine {
class LabelTTF;
class Sprite;
}

class RestReminder : public SliderPage {
public:
    static constexpr int kMaxGames = 50;
    static constexpr const char* kFrequencyKey = "rest_reminder_frequency";
    static constexpr const char* kTargetKey = "rest_reminder_target";

    // Autoreleased; null when the page cannot be built.
    static RestReminder* create();
    void hide(engine::Node* behind) { hideTo(behind); }
    // Slides out, then reports the bubble's number.
    void back(engine::Ref* sender) override;

    void sliderValueUpdated(ValueSlider* slider, float value) override;
    void sliderTouchBegan(ValueSlider* slider) override;
    void sliderReleased(ValueSlider* slider) override;

    engine::Sprite* getBubble() const { return m_pBubble; }
    engine::LabelTTF* getValueLabel() const { return m_pValueLabel; }

private:
    RestReminder() = default;
    bool init() override;
    void placeBubble();

    engine::Sprite* m_pBubble = nullptr;
    engine::LabelTTF* m_pValueLabel = nullptr;
};
