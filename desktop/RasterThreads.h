// How many rasterizer threads Mesa's software driver (llvmpipe) gets for the runner's surface.
#pragma once

#include <string>

namespace desktop {

class RasterThreads {
public:
    // Pixels one thread fills in good time: a 405 x 720 surface gets two threads, a phone's
    // 1080 x 1920 eight. Never more than the machine's cores, never more than kMaxThreads.
    static constexpr long kPixelsPerThread = 256L * 1024L;
    static constexpr int kMaxThreads = 8;

    static int forSurface(int widthPixels, int heightPixels, unsigned int cores);
    // Before the first GL context: sets LP_NUM_THREADS for the surface, unless the user set it.
    // Answers the value in force, as text.
    static std::string apply(int widthPixels, int heightPixels);
};

}  // namespace desktop
