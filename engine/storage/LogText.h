// Renders outside text (names, keys) for a log line: bounded length, no control bytes.
#pragma once

#include <cstdio>
#include <string>

namespace engine {

inline std::string logText(const std::string& text, size_t maxBytes = 120) {
    std::string out;
    for (unsigned char c : text) {
        if (out.size() >= maxBytes) {
            out += "...";
            break;
        }
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace engine
