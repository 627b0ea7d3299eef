// Greedy breaking: each line takes as many items as fit, backing up to the best break point.
#include "engine/text/LineBreaker.h"

#include "engine/text/CodePoints.h"

namespace engine {

namespace {

float widthOf(const std::vector<LineBreaker::Item>& items, size_t begin, size_t end) {
    float w = 0.f;
    for (size_t i = begin; i < end; ++i) w += items[i].advance + (i > begin ? items[i].kernBefore : 0.f);
    return w;
}

void breakParagraph(const std::vector<LineBreaker::Item>& items, size_t begin, size_t end, float maxWidth,
                    std::vector<LineBreaker::Line>& out) {
    if (begin == end) {
        out.push_back({begin, end, 0.f});
        return;
    }
    size_t start = begin;
    bool first = true;
    while (start < end) {
        if (!first) {
            // A wrapped line does not start with the spaces it was broken at.
            while (start < end && isBreakingSpace(items[start].codePoint)) ++start;
            if (start == end) break;
        }
        first = false;
        if (maxWidth <= 0.f) {
            out.push_back({start, end, widthOf(items, start, end)});
            break;
        }
        float w = 0.f;
        size_t breakEnd = 0, breakNext = 0;
        bool haveBreak = false;     // the latest break point keeps the most on the line
        size_t i = start;
        for (; i < end; ++i) {
            char32_t c = items[i].codePoint;
            float add = items[i].advance + (i > start ? items[i].kernBefore : 0.f);
            bool afterSpace = i > start && isBreakingSpace(items[i - 1].codePoint);
            if (isBreakingSpace(c)) {
                if (i > start && !afterSpace) {
                    breakEnd = i;
                    breakNext = i + 1;
                    haveBreak = true;
                }
                w += add;   // spaces may hang past the width: they vanish at a break
                continue;
            }
            if (i > start && !afterSpace &&
                (isLineBreakingIdeograph(c) || isLineBreakingIdeograph(items[i - 1].codePoint))) {
                breakEnd = breakNext = i;
                haveBreak = true;
            }
            if (w + add > maxWidth && i > start) break;
            w += add;
        }
        if (i == end) {
            out.push_back({start, end, widthOf(items, start, end)});
            break;
        }
        size_t lineEnd = i, next = i;
        if (haveBreak && breakEnd > start) {
            lineEnd = breakEnd;
            next = breakNext;
        }
        // Trailing spaces of a wrapped line take no width (they would push a centred line left).
        size_t trimmed = lineEnd;
        while (trimmed > start && isBreakingSpace(items[trimmed - 1].codePoint)) --trimmed;
        out.push_back({start, trimmed, widthOf(items, start, trimmed)});
        start = next;
    }
}

}  // namespace

std::vector<LineBreaker::Line> LineBreaker::breakLines(const std::vector<Item>& items, float maxWidth) {
    std::vector<Line> lines;
    size_t begin = 0;
    for (size_t i = 0; i <= items.size(); ++i) {
        if (i == items.size() || items[i].codePoint == U'\n') {
            breakParagraph(items, begin, i, maxWidth, lines);
            begin = i + 1;
        }
    }
    return lines;
}

}  // namespace engine
