// Writes RGBA pictures as PNG with libpng, with nothing time- or host-dependent in the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assettool {

struct Picture {
    int nWidth = 0;
    int nHeight = 0;
    std::vector<uint8_t> rgba;      // row-major, top row first, straight alpha

    Picture(int width, int height) : nWidth(width), nHeight(height),
        rgba(static_cast<size_t>(width) * height * 4, 0) {}
};

class PngWriter {
public:
    static bool write(const Picture& picture, const std::string& path);
    // The PNG bytes in memory (the local services serve them); false when encoding fails.
    static bool encode(const Picture& picture, std::vector<uint8_t>& out);

    // A square of opaque white.
    static Picture solid(int size);
    // A white disc filling the square, its edge anti-aliased by 4x4 supersampling.
    static Picture disc(int size);
};

}  // namespace assettool
