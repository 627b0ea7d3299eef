// Flat pictures of the game's interface drawn from simple shapes (rounded rectangles, discs,
// rings, strokes), each edge anti-aliased by supersampling, so every run gives the same bytes.
#pragma once

#include "tools/assettool/PngWriter.h"

namespace assettool {

enum class PictureShape {
    None,
    Panel,              // white rounded rectangle with a light grey rim (stretched as nine slices)
    ScrollBar,          // grey rounded bar, its middle row and column the stretchable centre
    CheckIcon,          // white check mark on a dark disc
    CoinIcon,           // dark coin with a white rim and a white eighth note
    Dot,                // white disc
    CancelIcon,         // white cross in a white ring
};

class ShapePainter {
public:
    static Picture paint(PictureShape shape, int width, int height);
};

}  // namespace assettool
