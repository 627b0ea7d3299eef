// Face selection per code point, line breaking and alignment for TTF text.
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/FontFace.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/CodePoints.h"

namespace engine {

// Turns UTF-8 text into glyph positions inside a pixel box. Each code point takes the first face
// in the chain that has a glyph for it, and goes into two parallel vectors: items, which the line
// breaker measures, and glyphs, which end up in the result. The line ranges that come back index
// both vectors, so an entry must be pushed to both or to neither. Line height and ascender come
// from the first face, also for glyphs drawn by a fallback face.
TextLayoutResult TextLayout::layout(const std::string& utf8, const TextLayoutOptions& options) {
    TextLayoutResult result;
    float requested = std::isfinite(options.fontSize) ? options.fontSize : 12.f;
    // Clamped before rounding so that lround's result fits an int: 0.3 gives 1, 17.6 gives 18.
    int px = static_cast<int>(std::lround(requested < 1.f ? 1.f : (requested > 1024.f ? 1024.f : requested)));
    result.pixelSize = px;
    float boxWidth = std::isfinite(options.dimensions.width) && options.dimensions.width > 0.f
                         ? std::ceil(options.dimensions.width) : 0.f;
    float boxHeight = std::isfinite(options.dimensions.height) && options.dimensions.height > 0.f
                          ? std::ceil(options.dimensions.height) : 0.f;

    std::vector<FontFace*> chain = FontLibrary::getInstance()->getFaceChain(options.fontName);
    // chain.front() is used below, so an empty chain must leave here; the result has no lines but
    // keeps the requested box.
    if (chain.empty()) {
        result.size = Size(boxWidth, boxHeight);
        return result;
    }
    FontMetrics metrics = chain.front()->getMetrics(px);
    result.lineHeight = metrics.lineHeight;
    result.ascender = metrics.ascender;

    std::u32string text = decodeUtf8(utf8);
    std::vector<LineBreaker::Item> items;
    std::vector<LaidOutGlyph> glyphs;
    items.reserve(text.size());
    glyphs.reserve(text.size());
    for (char32_t c : text) {
        LaidOutGlyph g;
        g.codePoint = c;
        LineBreaker::Item item;
        item.codePoint = c;
        if (c != U'\n' && c != U'\r') {
            for (FontFace* face : chain) {
                // A tab is drawn and measured as one space, while g.codePoint stays '\t'.
                unsigned int index = face->glyphIndex(c == U'\t' ? U' ' : c);
                if (index) {
                    g.face = face;
                    g.glyphIndex = index;
                    break;
                }
            }
            // Glyph index stays 0 here, and the first face supplies its advance.
            if (!g.face) {
                g.face = chain.front();
                ++result.missingGlyphs;
            }
            item.advance = g.face->getAdvance(g.glyphIndex, px);
        }
        if (c == U'\r') continue;   // "\r\n" is one line break
        items.push_back(item);
        glyphs.push_back(g);
    }

    std::vector<LineBreaker::Line> lines = LineBreaker::breakLines(items, boxWidth);
    float textWidth = 0.f;
    for (const auto& line : lines) textWidth = std::max(textWidth, std::ceil(line.width));
    float width = boxWidth > 0.f ? boxWidth : textWidth;
    float textHeight = static_cast<float>(lines.size() * metrics.lineHeight);
    float height = boxHeight > 0.f ? boxHeight : textHeight;
    result.size = Size(width, height);

    float top = 0.f;
    if (boxHeight > 0.f) {
        // Text taller than the box gets a negative top: 50 pixels of lines in a box of 30 start at
        // -10 centred and at -20 for Bottom.
        if (options.vAlignment == TextVAlignment::Center) top = std::floor((height - textHeight) / 2.f);
        else if (options.vAlignment == TextVAlignment::Bottom) top = height - textHeight;
    }
    for (size_t n = 0; n < lines.size(); ++n) {
        const auto& line = lines[n];
        TextLayoutLine out;
        out.width = line.width;
        // Rounding the width up keeps x whole: a 73.2 wide line in a box of 100 leaves 26, so x is
        // 13 centred or 26 to the right.
        float free = width - std::ceil(line.width);
        if (options.hAlignment == TextHAlignment::Center) out.x = std::floor(free / 2.f);
        else if (options.hAlignment == TextHAlignment::Right) out.x = free;
        // Differs from line.begin once items were dropped: in "a\nb" the second line begins at
        // item 2 but at glyph 1.
        out.firstGlyph = result.glyphs.size();
        float pen = out.x;
        float baseline = top + static_cast<float>(n * metrics.lineHeight + metrics.ascender);
        for (size_t i = line.begin; i < line.end; ++i) {
            LaidOutGlyph g = glyphs[i];
            g.x = pen;
            g.baseline = baseline;
            g.line = n;
            pen += items[i].advance;
            result.glyphs.push_back(g);
        }
        out.glyphCount = result.glyphs.size() - out.firstGlyph;
        result.lines.push_back(out);
    }
    return result;
}

}  // namespace engine
