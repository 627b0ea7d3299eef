// The Play On panel's "End Game" button: a control button whose width an action tween can animate.
#pragma once

#include <string>

#include "engine/actions/ActionTweenDelegate.h"
#include "engine/widgets/ControlButton.h"

class ScoreControlButton : public engine::ControlButton, public engine::ActionTweenDelegate {
public:
    static constexpr const char* kPreferredSizeKey = "m_preferredSize";

    // The label must implement the label protocol; autoreleased, null when it cannot be built.
    static ScoreControlButton* create(engine::Node* label, engine::Scale9Sprite* background);

    // "m_preferredSize": the value becomes the preferred width, the height stays; other keys are
    // ignored.
    void updateTweenAction(float value, const std::string& key) override;

    ~ScoreControlButton() override;
};
