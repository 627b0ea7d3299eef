// Greedy line breaking shared by the TTF and bitmap-font layouts.
#pragma once

#include <string>
#include <vector>

namespace engine {

class LineBreaker {
public:
    struct Item {
        char32_t codePoint = 0;
        float advance = 0.f;        // pen movement of the glyph
        float kernBefore = 0.f;     // added before the glyph unless it starts a line
    };
    struct Line {
        size_t begin = 0;           // items [begin, end) are drawn on the line
        size_t end = 0;
        float width = 0.f;          // pen width of those items, kerning inside the line included
    };

    // Splits at every '\n' (the newline itself belongs to no line), then, with a width above
    // zero, wraps each paragraph: at the last space that keeps the line within the width (the
    // spaces at the break are dropped), else between two characters where one is an ideograph,
    // else before the character that overflows (a word longer than the line). A line always
    // holds at least one character, so a width narrower than one glyph still terminates.
    static std::vector<Line> breakLines(const std::vector<Item>& items, float maxWidth);
};

}  // namespace engine
