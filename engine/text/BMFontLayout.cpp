// Bitmap-font layout on the shared line breaker; kerning moves a glyph unless it starts a line.
#include "engine/text/BMFontLayout.h"

#include <cmath>

#include "engine/text/BMFontConfiguration.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/CodePoints.h"

namespace engine {

// Turns the text into items for the line breaker, sizes the box from the lines it returns, then
// walks each line with a pen to place the quads.
BMFontLayoutResult BMFontLayout::layout(const BMFontConfiguration& config, const std::string& utf8, float widthLimit,
                                        TextHAlignment alignment) {
    BMFontLayoutResult result;
    std::u32string text = decodeUtf8(utf8);
    // items, glyphs and sourceIndex run in step, since a line's begin and end index all three.
    // Skipped characters enter none of them, so sourceIndex is what leads back to the decoded
    // text.
    std::vector<LineBreaker::Item> items;
    std::vector<const BMFontGlyph*> glyphs;
    std::vector<size_t> sourceIndex;
    char32_t previous = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c == U'\r') continue;
        LineBreaker::Item item;
        item.codePoint = c;
        const BMFontGlyph* g = nullptr;
        if (c != U'\n') {
            g = config.getGlyph(c);
            if (!g) {
                // previous is left alone here, so the glyphs on either side of a missing one are
                // kerned as the neighbours they become.
                ++result.missingGlyphs;
                continue;
            }
            item.advance = static_cast<float>(g->xAdvance);
            item.kernBefore = previous ? static_cast<float>(config.getKerning(previous, c)) : 0.f;
            previous = c;
        } else {
            // No kerning across a newline; 0 stands for no character before.
            previous = 0;
        }
        items.push_back(item);
        glyphs.push_back(g);
        sourceIndex.push_back(i);
    }
    // Negative, infinite and NaN limits all count as no limit.
    float limit = std::isfinite(widthLimit) && widthLimit > 0.f ? widthLimit : 0.f;
    std::vector<LineBreaker::Line> lines = LineBreaker::breakLines(items, limit);
    result.lineCount = lines.size();
    float widest = 0.f;
    for (const auto& line : lines) widest = std::max(widest, line.width);
    // A line wider than the limit widens the box, so free below is not negative: limit 100 and
    // widest 120 give 120.
    float boxWidth = limit > 0.f ? std::max(limit, widest) : widest;
    float lineHeight = static_cast<float>(config.getLineHeight());
    float height = lineHeight * static_cast<float>(lines.size());
    result.size = Size(limit > 0.f ? boxWidth : widest, height);

    for (size_t n = 0; n < lines.size(); ++n) {
        const auto& line = lines[n];
        float free = boxWidth - line.width;
        // Rounded down to keep centred lines on whole units: 5 free gives a pen start of 2.
        float pen = alignment == TextHAlignment::Center ? std::floor(free / 2.f)
                  : alignment == TextHAlignment::Right  ? free : 0.f;
        // y grows upwards, so the first line has the highest top: three lines of 20 have tops at
        // 60, 40 and 20.
        float lineTop = height - lineHeight * static_cast<float>(n);
        for (size_t i = line.begin; i < line.end; ++i) {
            const BMFontGlyph* g = glyphs[i];
            if (i > line.begin) pen += items[i].kernBefore;
            if (g && g->rect.size.width > 0.f && g->rect.size.height > 0.f) {
                BMGlyphQuad q;
                q.codePoint = g->id;
                q.index = sourceIndex[i];
                q.page = g->page;
                q.textureRect = g->rect;
                // yOffset runs down from the line top, and the rect starts at its bottom edge: top
                // 60, yOffset 4 and height 10 give y = 46.
                q.rect = Rect(pen + g->xOffset, lineTop - g->yOffset - g->rect.size.height, g->rect.size.width,
                              g->rect.size.height);
                q.line = n;
                result.quads.push_back(q);
            }
            // Outside the ink test, so a space still moves the pen.
            pen += items[i].advance;
        }
    }
    return result;
}

}  // namespace engine
