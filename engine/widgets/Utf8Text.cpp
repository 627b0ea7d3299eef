// Code points are found by their lead bytes, so damaged text is counted without running past its end.
#include "engine/widgets/Utf8Text.h"

namespace engine {

namespace {
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

size_t Utf8Text::countCodePoints(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text)
        if (!isContinuation(c)) ++n;
    return n;
}

std::string Utf8Text::prefix(const std::string& text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(text[i]))) continue;
        if (seen == count) return text.substr(0, i);
        ++seen;
    }
    return text;
}

std::string Utf8Text::dropLast(const std::string& text) {
    if (text.empty()) return text;
    size_t i = text.size() - 1;
    while (i > 0 && isContinuation(static_cast<unsigned char>(text[i]))) --i;
    return text.substr(0, i);
}

}  // namespace engine
