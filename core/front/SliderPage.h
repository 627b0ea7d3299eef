// A settings page with one slider: the frame, the slider with a label beside each end, two hints
// under it, and the store flushed once on leaving when the slider changed a value.
#pragma once

#include "core/front/SettingsPage.h"
#include "core/ui/ValueSliderDelegate.h"

class ValueSlider;

class SliderPage : public SettingsPage, public ValueSliderDelegate {
public:
    static constexpr float kSliderWidth = 448.f;
    static constexpr float kSliderHeight = 6.f;
    static constexpr float kThumbOffset = 28.f;
    static const engine::Color3B kProgressColor;

    ValueSlider* getSlider() const { return m_pSlider; }
    bool isChanged() const { return m_bChanged; }

protected:
    // What sets one slider page apart from the other.
    struct Layout {
        const char* title;
        const char* leftText;      // localised unless it is a number
        const char* rightText;
        float leftGap;             // from the slider's end to the end label's centre
        float rightGap;
        const char* note;          // the first hint (32 high)
        const char* hint;          // the second, wrapped, grey
        float shiftLeft;           // the slider sits this far left of the page's middle
    };

    ~SliderPage() override;
    // Builds the frame and the slider at `start` (the delegate hears only later moves).
    bool initSlider(const Layout& layout, float start);
    void markChanged() { m_bChanged = true; }
    // Drags stop writing and the store is flushed when something changed.
    void willLeave() override;

    ValueSlider* m_pSlider = nullptr;

private:
    bool m_bChanged = false;
    bool m_bFlushed = false;
};
