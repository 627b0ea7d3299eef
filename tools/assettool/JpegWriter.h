// Writes pictures as JPEG with libjpeg, for the names the game asks for as ".jpg"; the clear
// parts are laid over white, as JPEG has no alpha.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assettool/PngWriter.h"

namespace assettool {

class JpegWriter {
public:
    static constexpr int kQuality = 92;
    static bool write(const Picture& picture, const std::string& path);
    // The JPEG bytes in memory (the local services serve them).
    static bool encode(const Picture& picture, std::vector<uint8_t>& out);
};

}  // namespace assettool
