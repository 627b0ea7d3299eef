// One picture through the engine's decoder, as textures and embedded particle pictures are read;
// the decoded picture is then sampled and flipped as the renderer does. The PNG and JPEG targets
// differ only in their seeds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "FuzzWorld.h"
#include "engine/render/Image.h"

inline int fuzzPicture(const uint8_t* data, size_t size) {
    engine::Image image;
    if (image.initWithData(data, size, "fuzz")) {
        const int w = image.getWidth(), h = image.getHeight();
        if (w <= 0 || h <= 0 || image.getPixels().size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4u)
            __builtin_trap();
        image.getPixel(0, 0);
        image.getPixel(w - 1, h - 1);
        image.getPixel(w, h);
        image.flipVertically();
    } else if (!image.isEmpty()) {
        __builtin_trap();       // a refused picture leaves the image empty
    }
    FuzzWorld::endInput();
    return 0;
}
