// A number of notes with the note icon beside it, laid out again whenever the number changes.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {
class LabelTTF;
class Sprite;
}

class NotesCounter : public engine::Node {
public:
    static constexpr float kPadding = 10.f;         // between the number and the icon
    static constexpr float kIconScale = 0.6f;
    static constexpr const char* kIcon = "yin1_white.png";

    enum class Order { NumberThenIcon, IconThenNumber };

    // The text in the UI font at `fontSize` design points (drawn sharp at the screen's scale)
    // and the white icon tinted with the text's colour, `padding` apart. Autoreleased. Without
    // the icon picture only the number shows.
    static NotesCounter* create(const std::string& text, float fontSize, const engine::Color3B& colour,
                                Order order = Order::NumberThenIcon, float padding = kPadding);

    // The new text, and the row laid out again: the content size follows it.
    void setText(const std::string& text);
    void setCount(int notes) { setText(std::to_string(notes)); }
    std::string getText() const;

    engine::LabelTTF* getLabel() const { return m_pLabel; }
    engine::Sprite* getIcon() const { return m_pIcon; }

private:
    bool initCounter(const std::string& text, float fontSize, const engine::Color3B& colour);
    void layout();

    Order m_eOrder = Order::NumberThenIcon;
    float m_fPadding = kPadding;

    engine::LabelTTF* m_pLabel = nullptr;
    engine::Sprite* m_pIcon = nullptr;
};
