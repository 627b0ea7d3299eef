// Lays out UTF-8 text for TTF labels: code points to faces (per-glyph fallback), shaping,
// bidirectional order, lines and glyph positions in pixels. A pure CPU computation, so the
// measured size is the same headless and on screen.
//
// Each run of one face, one script and one direction is shaped with the face's own tables
// (Arabic joining forms, mark placement, kerning, ligatures). A paragraph takes its direction
// from its first strong character; lines are broken on the logical text, then each line is put
// in visual order by the Unicode bidirectional algorithm. The horizontal alignment is applied as
// the caller gives it: a right-to-left paragraph in a left-aligned box stays at the left edge
// (callers that want it at the right edge ask for Right alignment).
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

// Glyphs come in visual order, left to right within each line. A ligature is one glyph for
// several code points and a code point may give several glyphs; codePoint is the first code
// point of the glyph's cluster.
struct LaidOutGlyph {
    char32_t codePoint = 0;
    FontFace* face = nullptr;               // the face drawing it (null only when no font exists)
    unsigned int glyphIndex = 0;            // 0: no face has it (drawn as the main face's box)
    float x = 0.f;                          // glyph origin from the box's left edge (shaper offset included)
    float baseline = 0.f;                   // glyph origin from the box's top edge (shaper offset included)
    size_t line = 0;
    float advance = 0.f;                    // pen movement to the next glyph on the right (0 for marks)
};

struct TextLayoutLine {
    size_t firstGlyph = 0;                  // glyphs [firstGlyph, firstGlyph + glyphCount)
    size_t glyphCount = 0;
    float x = 0.f;                          // left of the line after alignment
    float width = 0.f;                      // sum of the shaped advances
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
