// Shaped and bidirectional TTF layout: Arabic joining and direction, mixed-direction lines,
// Thai marks over their bases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TextFixture.h"
#include "engine/text/CodePoints.h"
#include "engine/text/FontFace.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRasterizer.h"

using namespace engine;
using texttest::TextTest;

namespace {

TextLayoutOptions options(float size, Size dims = Size()) {
    TextLayoutOptions o;
    o.fontSize = size;
    o.dimensions = dims;
    return o;
}

std::vector<const LaidOutGlyph*> glyphsOf(const TextLayoutResult& r, char32_t c) {
    std::vector<const LaidOutGlyph*> out;
    for (const LaidOutGlyph& g : r.glyphs)
        if (g.codePoint == c) out.push_back(&g);
    return out;
}

// The x of the one glyph drawn for a code point that occurs once in the text.
float xOf(const TextLayoutResult& r, char32_t c) {
    std::vector<const LaidOutGlyph*> found = glyphsOf(r, c);
    EXPECT_EQ(found.size(), 1u) << "code point " << static_cast<unsigned>(c);
    return found.empty() ? NAN : found.front()->x;
}

}  // namespace

TEST_F(TextTest, ArabicWordJoinsAndRunsRightToLeft) {
    // Meem, reh, hah, beh, alef: initial, final, initial, medial, final when joined.
    const char* const letters[] = {"م", "ر", "ح", "ب", "ا"};
    const std::u32string word = U"مرحبا";
    TextLayoutResult joined = TextLayout::layout("مرحبا", options(32));
    ASSERT_EQ(joined.glyphs.size(), 5u);
    EXPECT_EQ(joined.missingGlyphs, 0u);
    for (size_t i = 0; i < word.size(); ++i) {
        SCOPED_TRACE(i);
        TextLayoutResult alone = TextLayout::layout(letters[i], options(32));
        ASSERT_EQ(alone.glyphs.size(), 1u);
        ASSERT_EQ(glyphsOf(joined, word[i]).size(), 1u);
        const LaidOutGlyph& g = *glyphsOf(joined, word[i]).front();
        EXPECT_EQ(g.face, alone.glyphs[0].face);
        EXPECT_NE(g.glyphIndex, alone.glyphs[0].glyphIndex) << "isolated form drawn";
        // Logical order runs right to left: each letter sits left of the one before it.
        if (i > 0) {
            EXPECT_LT(g.x, xOf(joined, word[i - 1]));
        }
    }
    EXPECT_EQ(joined.glyphs.back().codePoint, word.front());      // the rightmost glyph
    EXPECT_EQ(joined.glyphs.front().codePoint, word.back());
    EXPECT_EQ(joined.glyphs.front().x, 0.f);

    // Lines break on the logical text: the first word stays on the first line, each line right to left.
    float wordWidth = std::ceil(joined.lines[0].width);
    TextLayoutResult wrapped = TextLayout::layout("مرحبا تونس", options(32, Size(wordWidth + 4.f, 0)));
    ASSERT_EQ(wrapped.lines.size(), 2u);
    ASSERT_EQ(wrapped.lines[0].glyphCount, 5u);
    EXPECT_EQ(wrapped.glyphs[wrapped.lines[0].firstGlyph + 4].codePoint, U'م');
    ASSERT_EQ(wrapped.lines[1].glyphCount, 4u);
    EXPECT_EQ(wrapped.glyphs[wrapped.lines[1].firstGlyph + 3].codePoint, U'ت');

    // Damaged bytes inside a right-to-left word still give one glyph per code point.
    TextLayoutResult damaged = TextLayout::layout("م\xFFر\xC3ح\xE4\xB8", options(32, Size(40, 0)));
    EXPECT_EQ(damaged.glyphs.size(), decodeUtf8("م\xFFر\xC3ح\xE4\xB8").size());
}

TEST_F(TextTest, MixedDirectionLinesOrderRunsByTheBidiAlgorithm) {
    struct Case {
        const char* text;
        std::vector<std::u32string> leftToRight;   // the runs, in logical spelling, as seen
    };
    const Case cases[] = {
        // Left-to-right paragraphs: the Arabic word reads right to left inside them.
        {"abc مرحبا 123", {U"abc", U"123", U"مرحبا"}},     // digits after Arabic go with it
        {"abc مرحبا def", {U"abc", U"مرحبا", U"def"}},
        // Right-to-left paragraphs (first strong letter Arabic): Latin and digits stay left to right.
        {"مرحبا abc 123", {U"abc", U"123", U"مرحبا"}},
        {"مرحبا abc تونس", {U"تونس", U"abc", U"مرحبا"}},
        {"مرحبا 123 تونس", {U"تونس", U"123", U"مرحبا"}},
        {"123 مرحبا", {U"مرحبا", U"123"}},                 // digits are weak: Arabic sets the direction
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayoutResult r = TextLayout::layout(c.text, options(24));
        EXPECT_EQ(r.missingGlyphs, 0u);
        ASSERT_EQ(r.lines.size(), 1u);
        float previousRight = -1.f;
        for (const std::u32string& run : c.leftToRight) {
            bool rtl = run[0] >= 0x600 && run[0] < 0x700;
            std::vector<float> xs;
            for (char32_t ch : run) xs.push_back(xOf(r, ch));
            for (size_t i = 1; i < xs.size(); ++i) {
                if (rtl) {
                    EXPECT_LT(xs[i], xs[i - 1]);
                } else {
                    EXPECT_GT(xs[i], xs[i - 1]);
                }
            }
            float left = *std::min_element(xs.begin(), xs.end());
            float right = *std::max_element(xs.begin(), xs.end());
            EXPECT_GT(left, previousRight) << "run out of visual order";
            previousRight = right;
        }
    }
}

namespace {

// Ink box of a laid-out glyph in the layout's pixels (y down).
struct Ink {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
};

Ink inkOf(const LaidOutGlyph& g, int pixelSize) {
    GlyphBitmap bm;
    Ink ink;
    EXPECT_TRUE(g.face->renderGlyph(g.glyphIndex, pixelSize, bm));
    EXPECT_GT(bm.width, 0);
    ink.left = g.x + static_cast<float>(bm.left);
    ink.right = ink.left + static_cast<float>(bm.width);
    ink.top = g.baseline - static_cast<float>(bm.top);
    ink.bottom = ink.top + static_cast<float>(bm.height);
    return ink;
}

}  // namespace

TEST_F(TextTest, ThaiMarksSitOverTheirBase) {
    // Base consonant followed by marks: vowels above, a tone mark alone and above a vowel.
    for (const char* text : {"วั", "ดี", "กิ่", "ก่"}) {
        SCOPED_TRACE(text);
        TextLayoutResult r = TextLayout::layout(text, options(40));
        ASSERT_EQ(r.glyphs.size(), decodeUtf8(text).size());
        const LaidOutGlyph& base = r.glyphs[0];
        ASSERT_EQ(base.face->getPath(), texttest::kLoma);
        EXPECT_EQ(r.lines[0].width, base.advance);      // marks add no width
        for (size_t i = 1; i < r.glyphs.size(); ++i) {
            Ink mark = inkOf(r.glyphs[i], r.pixelSize);
            float centre = (mark.left + mark.right) / 2.f;
            EXPECT_GT(centre, base.x) << "mark " << i;
            EXPECT_LT(centre, base.x + base.advance) << "mark " << i;
        }
    }
    // The tone mark stacks above an upper vowel, and comes down to the consonant without one.
    TextLayoutResult stacked = TextLayout::layout("กิ่", options(40));
    TextLayoutResult single = TextLayout::layout("ก่", options(40));
    Ink vowel = inkOf(stacked.glyphs[1], stacked.pixelSize);
    Ink toneHigh = inkOf(stacked.glyphs[2], stacked.pixelSize);
    Ink toneLow = inkOf(single.glyphs[1], single.pixelSize);
    EXPECT_LE(toneHigh.bottom, vowel.top);
    EXPECT_GT(toneLow.top, toneHigh.bottom);
    EXPECT_LE(toneLow.bottom, inkOf(single.glyphs[0], single.pixelSize).top);
}
