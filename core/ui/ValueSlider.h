// A horizontal slider of three nodes (thumb, progress, background) dragged by its thumb.
#pragma once

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

class ValueSliderDelegate;

class ValueSlider : public engine::Node, public engine::TargetedTouchDelegate {
public:
    static constexpr int kTouchPriority = -128;

    // Autoreleased; null when a node is missing. The slider takes the progress node's size and
    // starts full (value 1).
    static ValueSlider* create(engine::Node* thumb, engine::Node* progress, engine::Node* background);

    // Clamped to [minimum, maximum]; an unchanged value does nothing and tells nobody.
    void setValue(float value);
    float getValue() const { return m_fValue; }
    float getMinimum() const { return m_fMinimum; }
    float getMaximum() const { return m_fMaximum; }

    void setThumbOffset(float offset) { m_fThumbOffset = offset; }
    float getThumbOffset() const { return m_fThumbOffset; }
    // Retained.
    void setThumb(engine::Node* thumb);
    engine::Node* getThumb() const { return m_pThumb; }
    void setProgress(engine::Node* progress);
    engine::Node* getProgress() const { return m_pProgress; }
    // Not retained.
    void setDelegate(ValueSliderDelegate* delegate) { m_pDelegate = delegate; }
    ValueSliderDelegate* getDelegate() const { return m_pDelegate; }

    // Claims only touches on the thumb, and none while the slider or an ancestor is hidden.
    bool onTouchBegan(engine::Touch* touch) override;
    // Moves the value by the drag's x movement over the slider's width.
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    // A cancelled drag ends like a release, so the owner still hears of it.
    void onTouchCancelled(engine::Touch* touch) override;

    void onEnter() override;
    void onExit() override;
    ~ValueSlider() override;

private:
    ValueSlider() = default;
    bool initWithNodes(engine::Node* thumb, engine::Node* progress, engine::Node* background);

    float m_fValue = 0.f;
    float m_fMaximum = 1.f;
    float m_fMinimum = 0.f;
    float m_fThumbOffset = 28.f;
    engine::Node* m_pThumb = nullptr;           // retained (and a child)
    engine::Node* m_pProgress = nullptr;        // retained (and a child)
    ValueSliderDelegate* m_pDelegate = nullptr; // not retained
    bool m_bRegistered = false;
};
