// llvmpipe starts a rasterizer thread per core by default; on a small surface most of them only
// wait for each other's bins, and they are the machine's cores taken from everything else.
#include "desktop/RasterThreads.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace desktop {

int RasterThreads::forSurface(int widthPixels, int heightPixels, unsigned int cores) {
    const long pixels = static_cast<long>(std::max(widthPixels, 1)) * std::max(heightPixels, 1);
    const long wanted = (pixels + kPixelsPerThread - 1) / kPixelsPerThread;
    const long limit = std::min<long>(kMaxThreads, std::max(1u, cores));
    return static_cast<int>(std::clamp(wanted, 1L, limit));
}

std::string RasterThreads::apply(int widthPixels, int heightPixels) {
    if (const char* given = std::getenv("LP_NUM_THREADS")) return given;
    const std::string value = std::to_string(forSurface(widthPixels, heightPixels, std::thread::hardware_concurrency()));
    setenv("LP_NUM_THREADS", value.c_str(), 0);
    return value;
}

}  // namespace desktop
