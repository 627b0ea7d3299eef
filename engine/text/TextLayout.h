// Lays out UTF-8 text for TTF labels: code points to faces (per-glyph fallback), lines and
// glyph pen positions in pixels. A pure CPU computation, so the measured size is the same
// headless and on screen.
//
// Layout is left to right without shaping: Arabic comes out in isolated letter forms and in
// logical order, which reads poorly but shows every letter.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/text/TextAlignment.h"

namespace engine {

class FontFace;

struct TextLayoutOptions {
    std::string fontName;                   // file name or family name (see FontLibrary)
    float fontSize = 12.f;                  // pixels; rounded to whole pixels, at least 1
    Size dimensions;                        // width 0: no wrapping; height 0: as tall as the lines
    TextHAlignment hAlignment = TextHAlignment::Left;
    TextVAlignment vAlignment = TextVAlignment::Top;
};

struct LaidOutGlyph {
    char32_t codePoint = 0;
    FontFace* face = nullptr;               // the face drawing it (null only when no font exists)
    unsigned int glyphIndex = 0;            // 0: no face has it (drawn as the main face's box)
    float x = 0.f;                          // pen position from the box's left edge
    float baseline = 0.f;                   // baseline distance from the box's top edge
    size_t line = 0;
};

struct TextLayoutLine {
    size_t firstGlyph = 0;                  // glyphs [firstGlyph, firstGlyph + glyphCount)
    size_t glyphCount = 0;
    float x = 0.f;                          // left of the line after alignment
    float width = 0.f;
};

struct TextLayoutResult {
    Size size;                              // the box in pixels: whole numbers
    int pixelSize = 0;
    int lineHeight = 0;
    int ascender = 0;
    std::vector<TextLayoutLine> lines;
    std::vector<LaidOutGlyph> glyphs;       // only glyphs with ink or advance: no newlines
    size_t missingGlyphs = 0;               // code points no face has
};

class TextLayout {
public:
    static TextLayoutResult layout(const std::string& utf8, const TextLayoutOptions& options);
};

}  // namespace engine
