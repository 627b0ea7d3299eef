// Reading back what the renderer drew: colours compared within a tolerance, one pixel, and a whole
// region checked pixel by pixel (GL pixel coordinates: origin bottom-left).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"

namespace pixeltest {

inline bool near(engine::Color4B a, engine::Color4B b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

inline std::string str(engine::Color4B c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

// (1, 2, 3, 4) when the read fails, a colour no test draws.
inline engine::Color4B pixel(engine::Renderer* renderer, int x, int y) {
    std::vector<uint8_t> rgba;
    if (!renderer->readPixels(x, y, 1, 1, rgba)) return engine::Color4B(1, 2, 3, 4);
    return engine::Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
}

// Every pixel of [x0, x1) × [y0, y1) is the colour within the tolerance.
inline ::testing::AssertionResult regionIs(engine::Renderer* renderer, int x0, int y0, int x1, int y1,
                                           engine::Color4B expected, int tolerance = 2) {
    std::vector<uint8_t> rgba;
    if (!renderer->readPixels(x0, y0, x1 - x0, y1 - y0, rgba)) return ::testing::AssertionFailure() << "no read";
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = &rgba[((y - y0) * (x1 - x0) + (x - x0)) * 4];
            engine::Color4B got(p[0], p[1], p[2], p[3]);
            if (!near(got, expected, tolerance))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << str(got)
                                                     << ", expected " << str(expected);
        }
    return ::testing::AssertionSuccess();
}

}  // namespace pixeltest
