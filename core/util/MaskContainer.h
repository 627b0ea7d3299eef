// Cuts a sprite to the alpha of a mask sprite, giving a new sprite; nothing in the game calls it yet.
#pragma once

namespace engine {
class Sprite;
}

class MaskContainer {
public:
    // A new autoreleased sprite the mask's size: the sprite's pixels, keeping only the mask's
    // alpha. Both are centred. Null when either is missing or the render texture can't be made.
    static engine::Sprite* maskSprite(engine::Sprite* sprite, engine::Sprite* mask);
    // The engine has no physics; a physics sprite is drawn as any sprite, so this is maskSprite.
    static engine::Sprite* maskPhysicsSprite(engine::Sprite* sprite, engine::Sprite* mask);
};
