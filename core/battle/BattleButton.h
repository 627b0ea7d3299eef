// The battle screens' yellow button ("yelloBtn.png"): green while pressed, grey while off, with a
// dark caption in its middle.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Selectors.h"

namespace engine {
class Texture2D;
}
class SpriteButton;

class BattleButton {
public:
    static constexpr const char* kPicture = "yelloBtn.png";
    static constexpr const char* kFont = "SourceSansPro-Bold.ttf";
    static const engine::Color3B kPressedTint;
    static const engine::Color3B kDisabledTint;
    static const engine::Color3B kCaptionColor;

    // Autoreleased; null when the picture is missing. The caption (a shown text) is kept within
    // the button; the listener is not retained.
    static SpriteButton* create(const std::string& caption, float fontSize, engine::Ref* target,
                                engine::SEL_MenuHandler handler);

    // The picture drawn once with the tint, upright, as a texture of its own; the picture itself
    // where no render texture can be made.
    static engine::Texture2D* tintedTexture(engine::Texture2D* picture, const engine::Color3B& tint);
};
