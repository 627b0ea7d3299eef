// Lays out text in a bitmap font: one quad per glyph with kerning, line height, wrapping at a
// width and line alignment, so a label can make one sprite per glyph.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/text/TextAlignment.h"

namespace engine {

class BMFontConfiguration;

struct BMGlyphQuad {
    char32_t codePoint = 0;
    size_t index = 0;           // position of the character in the decoded text
    int page = 0;
    Rect textureRect;           // in the page picture, pixels, origin top-left
    Rect rect;                  // in the label, points, origin bottom-left, y up
    size_t line = 0;
};

struct BMFontLayoutResult {
    Size size;                  // widest line by the line count times the line height
    size_t lineCount = 0;
    std::vector<BMGlyphQuad> quads;     // glyphs with no ink (spaces) make no quad
    size_t missingGlyphs = 0;   // code points the font has no glyph for (skipped)
};

class BMFontLayout {
public:
    // widthLimit 0: lines break only at '\n'. Otherwise a line breaks at its last space that
    // fits, or between characters when it has none. Alignment places each line within the
    // widest line (or the width limit, when one is set).
    static BMFontLayoutResult layout(const BMFontConfiguration& config, const std::string& utf8, float widthLimit,
                                     TextHAlignment alignment);
};

}  // namespace engine
