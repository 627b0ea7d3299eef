// The nine-slice sprite message boxes are drawn from: its slices take its displayed opacity,
// so a panel built of several of them fades as one piece.
#pragma once

#include <string>

#include "engine/widgets/Scale9Sprite.h"

class CascadingScale9Sprite : public engine::Scale9Sprite {
public:
    // The rectangle of the picture file to slice (cut in thirds until cap insets are set);
    // null when the file cannot be loaded. Autoreleased.
    static CascadingScale9Sprite* create(const std::string& file, const engine::Rect& rect);
    // From a texture already at hand; a null texture gives slices that only lay out (no picture).
    static CascadingScale9Sprite* createWithTexture(engine::Texture2D* texture, const engine::Rect& rect,
                                                    const engine::Rect& capInsets);

    // With opacity cascading on, every slice receives the new displayed opacity.
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
};
