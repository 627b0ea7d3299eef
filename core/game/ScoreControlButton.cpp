// A control button that answers width tweens.
#include "core/game/ScoreControlButton.h"

#include "engine/base/Log.h"

// Builds an autoreleased control button, or returns null after a log line, and lets a tween drive
// its width through updateTweenAction.
ScoreControlButton* ScoreControlButton::create(engine::Node* label, engine::Scale9Sprite* background) {
    ScoreControlButton* button = new ScoreControlButton();
    if (!button->initWithLabel(label, background)) {
        engine::log(engine::LogLevel::Warning, "ScoreControlButton: could not be built");
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

void ScoreControlButton::updateTweenAction(float value, const std::string& key) {
    if (key != kPreferredSizeKey) return;
    // Only the width follows the tween; the present height is read back and kept.
    setPreferredSize(engine::Size(value, getPreferredSize().height));
}

ScoreControlButton::~ScoreControlButton() = default;
