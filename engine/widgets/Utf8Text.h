// UTF-8 helpers for text widgets: code-point counting and cutting on code-point boundaries.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

class Utf8Text {
public:
    // Bytes that do not start a code point (continuations, invalid lead bytes) are not counted.
    static size_t countCodePoints(const std::string& text);
    // The first count code points (never a partial sequence).
    static std::string prefix(const std::string& text, size_t count);
    // Drops the last code point.
    static std::string dropLast(const std::string& text);
};

}  // namespace engine
