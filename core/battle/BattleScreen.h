// What the battle's full-screen layers share: their blue background, the yellow button
// ("yelloBtn.png": green while pressed, grey while off, a dark caption in its middle), and
// starting a round in their place.
#pragma once

#include <string>

#include "core/game/GameLayer.h"
#include "engine/base/Color.h"
#include "engine/base/Selectors.h"

namespace engine {
class Node;
class Sprite;
class Texture2D;
}
class SpriteButton;

class BattleScreen {
public:
    static const engine::Color3B kBackgroundColor;
    static constexpr const char* kFont = "SourceSansPro-Bold.ttf";
    static constexpr const char* kButtonPicture = "yelloBtn.png";
    static const engine::Color3B kPressedTint;
    static const engine::Color3B kDisabledTint;
    static const engine::Color3B kCaptionColor;

    // A "whiteBlock.png" sprite over the whole layer in the background colour, at z -1; null
    // (nothing added) without the picture.
    static engine::Sprite* addBackground(engine::Node* layer);

    // Autoreleased; null when the picture is missing. The caption (a shown text) is kept within
    // the button; the listener is not retained.
    static SpriteButton* createButton(const std::string& caption, float fontSize, engine::Ref* target,
                                      engine::SEL_MenuHandler handler);
    // The picture drawn once with the tint, upright, as a texture of its own; the picture itself
    // where no render texture can be made.
    static engine::Texture2D* tintedTexture(engine::Texture2D* picture, const engine::Color3B& tint);

    // A new board of the mode in the screen's place (GameLayer::takePlaceOf), started as asked.
    // The caller then leaves. Null, with nothing changed, when the screen has no parent or the
    // mode has no board.
    static GameLayer* startRound(engine::Node* screen, int mode, int subMode, const GameLayer::Start& start);
};
