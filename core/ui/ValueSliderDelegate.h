// What a ValueSlider tells its owner: each new value and the phases of a drag.
#pragma once

class ValueSlider;

class ValueSliderDelegate {
public:
    virtual ~ValueSliderDelegate() = default;
    virtual void sliderValueUpdated(ValueSlider*, float) {}
    virtual void sliderTouchBegan(ValueSlider*) {}
    virtual void sliderTouchMoved(ValueSlider*) {}
    virtual void sliderReleased(ValueSlider*) {}
};
