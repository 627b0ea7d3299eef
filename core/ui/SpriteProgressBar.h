// A sprite that shows the left part of its picture in proportion to a percentage, and can tween it.
#pragma once

#include <string>

#include "engine/actions/ActionTweenDelegate.h"
#include "engine/scene/Sprite.h"

namespace engine {
class FiniteTimeAction;
class SpriteFrame;
class Texture2D;
}

class SpriteProgressBar : public engine::Sprite, public engine::ActionTweenDelegate {
public:
    // The tag of the bar's own tween; a new progressTo stops the running one.
    static constexpr int kProgressActionTag = 783634597;
    // The tween key the bar answers to.
    static const char* const kPercentageKey;

    // All autoreleased; null where the matching sprite would be.
    static SpriteProgressBar* create();
    static SpriteProgressBar* create(const std::string& file);
    static SpriteProgressBar* create(const std::string& file, const engine::Rect& rect);
    static SpriteProgressBar* createWithTexture(engine::Texture2D* texture);
    static SpriteProgressBar* createWithTexture(engine::Texture2D* texture, const engine::Rect& rect);
    static SpriteProgressBar* createWithSpriteFrame(engine::SpriteFrame* frame);
    static SpriteProgressBar* createWithSpriteFrameName(const std::string& name);

    // Clamped to [0, 1]; the picture is cut off on the right.
    virtual void setPercentage(float percentage);
    float percentage() const { return m_fPercentage; }

    // Tweens from the present percentage to `to`; then (optional) runs after the tween.
    void progressTo(float duration, float to);
    void progressTo(float duration, float to, engine::FiniteTimeAction* then);
    void progressTo(float delay, float duration, float to, engine::FiniteTimeAction* then);
    // "percentage" sets the percentage; other keys are ignored.
    void updateTweenAction(float value, const std::string& key) override;

    // Replaces the background (the old one is removed with clean-up); placed by its origin at z 1.
    void setBackground(engine::Sprite* background);
    engine::Sprite* getBackground() const { return m_pBackground; }

    // The sprite's; records the full widths the percentage cuts from.
    using engine::Sprite::setTextureRect;
    void setTextureRect(const engine::Rect& rect, bool rotated, const engine::Size& untrimmedSize) override;

    ~SpriteProgressBar() override;

protected:
    SpriteProgressBar() = default;
    bool initWithSpriteFrame(engine::SpriteFrame* frame);

    float m_fPercentage = 1.f;
    float m_fFullTextureWidth = 0.f;
    float m_fFullContentWidth = 0.f;
    engine::Sprite* m_pBackground = nullptr;    // retained, and a child

private:
    void runProgress(engine::FiniteTimeAction* action);
};
