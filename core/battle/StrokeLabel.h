// A TTF label with a coloured outline, drawn once into a texture: the label in the outline colour
// at 24 points of a circle around its place, then in its own colour in the middle. Where no
// texture can be made (no GL context, a text too wide for one) the plain label shows instead.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {
class LabelTTF;
class Sprite;
}

class StrokeLabel : public engine::Node {
public:
    static constexpr int kPasses = 24;             // one every 15 degrees
    static constexpr float kPassStepDegrees = 15.f;

    // Autoreleased, anchor (0.5, 0.5); keeps (retains) the label and draws it. Null without a label.
    static StrokeLabel* create(engine::LabelTTF* label, const engine::Color3B& textColor,
                               const engine::Color3B& strokeColor, float strokeSize);
    ~StrokeLabel() override;

    void setLabel(const engine::Color3B& textColor, const std::string& text);
    void setLabel(const std::string& text);
    float getStrokeSize() const { return m_fStrokeSize; }
    // Taken by the next draw (initLabel).
    void setStrokeSize(float size) { m_fStrokeSize = size; }

    // Draws the outlined text again as the only child: the texture's sprite, or the label itself.
    void initLabel();

    // ---- read-outs ----
    engine::LabelTTF* getLabel() const { return m_pLabel; }
    // Null while the plain label stands in.
    engine::Sprite* getSprite() const { return m_pSprite; }
    std::string getString() const;
    const engine::Color3B& getTextColor() const { return m_textColor; }
    const engine::Color3B& getStrokeColor() const { return m_strokeColor; }

private:
    StrokeLabel() = default;
    bool init(engine::LabelTTF* label, const engine::Color3B& textColor, const engine::Color3B& strokeColor,
              float strokeSize);
    void showPlainLabel();

    engine::Sprite* m_pSprite = nullptr;
    engine::LabelTTF* m_pLabel = nullptr;       // retained
    engine::Color3B m_textColor;
    engine::Color3B m_strokeColor;
    float m_fStrokeSize = 0.f;
};
