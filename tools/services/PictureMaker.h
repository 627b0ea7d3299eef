// Draws a card picture (a coloured rounded square with a white mark) and encodes it.
#pragma once

#include <cstdint>
#include <string>

namespace services {

class PictureMaker {
public:
    static constexpr int kMaxSide = 2048;

    struct Spec {
        int nWidth = 128;
        int nHeight = 128;
        uint8_t color[3] = {58, 123, 213};
        std::string sMark = "note";     // "note", "gift", "star", "disc", "poster"; anything else: none
    };

    // PNG, or JPEG when `jpeg`; false for a side outside 1..kMaxSide or an encoder failure.
    static bool make(const Spec& spec, bool jpeg, std::string& out);
};

}  // namespace services
