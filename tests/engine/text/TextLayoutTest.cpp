// TTF layout: measuring, wrapping, alignment, fallback faces, missing fonts and damaged UTF-8.
#include <gtest/gtest.h>

#include "TextFixture.h"
#include "engine/base/Log.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRasterizer.h"
#include "engine/text/CodePoints.h"

using namespace engine;
using texttest::TextTest;

namespace {

// Lays out short strings with TextLayout and checks the lines, glyph positions, chosen faces and
// sizes, running TextRasterizer on the same options where the bitmap has to agree. The options
// helper builds the request, and lineText turns a laid-out line back into ASCII so that tables of
// cases compare as plain strings. An empty font name stands for the library's default file, which
// the fixture sets before each test. The tests share the FontLibrary singleton, so one that
// changes the default, the resolver, the folders or the fallbacks relies on the fixture destroying
// that instance afterwards.
TextLayoutOptions options(const std::string& font, float size, Size dims = Size(),
                          TextHAlignment h = TextHAlignment::Left, TextVAlignment v = TextVAlignment::Top) {
    TextLayoutOptions o;
    o.fontName = font;
    o.fontSize = size;
    o.dimensions = dims;
    o.hAlignment = h;
    o.vAlignment = v;
    return o;
}

// Reads the line's slice of the shared glyph array, starting at firstGlyph, so an empty line gives
// an empty string. A non-ASCII code point becomes a single '?', which keeps the glyph count
// visible: "ab一" reads "ab?". The line index must be below r.lines.size().
std::string lineText(const TextLayoutResult& r, size_t line) {
    std::u32string s;
    const auto& l = r.lines[line];
    for (size_t i = 0; i < l.glyphCount; ++i) s.push_back(r.glyphs[l.firstGlyph + i].codePoint);
    std::string out;
    for (char32_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

}  // namespace

TEST_F(TextTest, MeasuredSizeIsStableAndMatchesTheRenderedBitmap) {
    const std::string text = "Score 12,345\nBest";
    // No box, a wrap width with free height, and a fully fixed box. A zero dimension leaves that
    // side to the text, so the exact checks on width and height below run only for the sides that
    // are set.
    for (Size dims : {Size(), Size(80, 0), Size(200, 90)}) {
        TextLayoutOptions o = options("", 24, dims);
        Size first = TextRasterizer::measure(text, o, TextStyle());
        Size second = TextRasterizer::measure(text, o, TextStyle());
        EXPECT_EQ(first, second);
        TextBitmap bitmap = TextRasterizer::render(text, o, TextStyle(), TextBitmapFormat::Rgba8888Premultiplied);
        EXPECT_EQ(first, Size(bitmap.width, bitmap.height));
        EXPECT_EQ(bitmap.pixels.size(), static_cast<size_t>(bitmap.width * bitmap.height * 4));
        if (dims.width > 0) {
            EXPECT_EQ(first.width, dims.width);
        }
        if (dims.height > 0) {
            EXPECT_EQ(first.height, dims.height);
        }
        // Starting at byte 3 and stepping by 4 reads the alpha of each RGBA pixel. A blank bitmap
        // of the right size would pass the checks above, so this one asks for more than 50 inked
        // pixels.
        size_t ink = 0;
        for (size_t i = 3; i < bitmap.pixels.size(); i += 4) ink += bitmap.pixels[i] > 0;
        EXPECT_GT(ink, 50u);
    }
    TextLayoutResult two = TextLayout::layout(text, options("", 24));
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_EQ(two.size.height, 2.f * two.lineHeight);
    // The line height comes from the font file, so it is held to a band around the font size of 24
    // rather than to one number.
    EXPECT_GT(two.lineHeight, 24);
    EXPECT_LT(two.lineHeight, 40);
}

TEST_F(TextTest, WrapWidthGivesTheExpectedLines) {
    // A monospaced main font makes widths a count of columns.
    float column = TextLayout::layout("M", options(texttest::kDejaVuMono, 20)).size.width;
    // Measured apart from the Latin column, because an ideograph's advance need not be a multiple
    // of it. The cases add the two units up to build a wrap width.
    float ideograph = TextLayout::layout("一", options(texttest::kDejaVuMono, 20)).lines[0].width;
    // A box width of 0 means no wrapping, so a failed measurement would silently turn the wrapped
    // cases into unwrapped ones. The test stops here instead.
    ASSERT_GT(column, 5.f);
    ASSERT_GT(ideograph, 5.f);
    struct Case {
        const char* text;
        float columns;          // 0: no wrap
        float ideographs;       // added to the width
        std::vector<std::string> lines;   // non-ASCII shown as '?'
    };
    // Spaces at a wrap point vanish, so three spaces between words still give clean lines. A word
    // longer than the width is cut: 10 letters at 4 columns become 4, 4 and 2. A newline at the
    // end opens an empty last line, and "\r\n" counts as one break. Even 0.1 of a column places
    // one glyph per line, so layout makes progress at any of these widths.
    const Case cases[] = {
        {"aaa bbb ccc", 0, 0, {"aaa bbb ccc"}},
        {"aaa bbb ccc", 7, 0, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 7.5f, 0, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 3, 0, {"aaa", "bbb", "ccc"}},
        {"aaa   bbb", 4, 0, {"aaa", "bbb"}},
        {"abcdefghij", 4, 0, {"abcd", "efgh", "ij"}},
        {"go abcdefghij", 4, 0, {"go", "abcd", "efgh", "ij"}},
        {"a\nb\n\nc", 0, 0, {"a", "b", "", "c"}},
        {"ab\n", 0, 0, {"ab", ""}},
        {"ab cd\r\nef", 3, 0, {"ab", "cd", "ef"}},
        {"一二三四五六", 0, 2.5f, {"??", "??", "??"}},
        {"ab一二三", 2, 1.5f, {"ab?", "??"}},
        {"一二abc", 2, 2, {"??", "abc"}},           // a Latin word after ideographs moves whole
        {"abc 一二三", 5, 1, {"abc ?", "??"}},
        {"abc", 0.1f, 0, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // For "ab一二三" this is 2 columns plus 1.5 ideographs: "ab" and one ideograph fit, the
        // remaining half is too narrow for another, and the other two go to the next line.
        float width = c.columns * column + c.ideographs * ideograph;
        TextLayoutResult r = TextLayout::layout(c.text, options(texttest::kDejaVuMono, 20, Size(width, 0)));
        // Fatal on a mismatch, because the loop below indexes r.lines by the expected count.
        ASSERT_EQ(r.lines.size(), c.lines.size());
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(lineText(r, i), c.lines[i]) << "line " << i;
            // A lone glyph may be wider than the box, as in the 0.1 column case, so only lines of
            // two or more glyphs are held to the width.
            if (width > 0.f && r.lines[i].glyphCount > 1) {
                EXPECT_LE(r.lines[i].width, std::ceil(width)) << "line " << i;
            }
        }
        // Empty lines count as well: "a\nb\n\nc" is four line heights tall.
        EXPECT_EQ(r.size.height, r.lineHeight * static_cast<float>(c.lines.size()));
    }
}

TEST_F(TextTest, LinesAlignInsideAFixedBox) {
    TextLayoutResult natural = TextLayout::layout("ab", options("", 20));
    // Rounded up because the expected positions are whole pixels. If w were 25, centring in 200
    // would give floor(87.5) = 87 and right alignment 175.
    float w = std::ceil(natural.lines[0].width);
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float x;
        float baseline;
    };
    // Baselines are measured downward from the top of the box, so the first line at the top has
    // its baseline at the ascender, and the other alignments add their free space above it.
    const float asc = static_cast<float>(natural.ascender);
    const float lh = static_cast<float>(natural.lineHeight);
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0.f, asc},
        {TextHAlignment::Center, TextVAlignment::Center, std::floor((200.f - w) / 2.f), std::floor((100.f - lh) / 2.f) + asc},
        {TextHAlignment::Right, TextVAlignment::Bottom, 200.f - w, 100.f - lh + asc},
    };
    for (const Case& c : cases) {
        TextLayoutResult r = TextLayout::layout("ab", options("", 20, Size(200, 100), c.h, c.v));
        EXPECT_EQ(r.size, Size(200, 100));
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_EQ(r.lines[0].x, c.x);
        // Glyph positions are already relative to the box; a reader of the result must not add the
        // line's x again.
        EXPECT_EQ(r.glyphs[0].x, c.x);
        EXPECT_EQ(r.glyphs[0].baseline, c.baseline);
    }
    // A box shorter than the text keeps its height: the rest is clipped.
    TextLayoutResult clipped = TextLayout::layout("a\nb\nc", options("", 20, Size(50, 10)));
    EXPECT_EQ(clipped.size, Size(50, 10));
    EXPECT_EQ(TextRasterizer::render("a\nb\nc", options("", 20, Size(50, 10)), TextStyle(), TextBitmapFormat::Alpha8)
                  .height, 10);
}

TEST_F(TextTest, EveryScriptFindsAFaceWithInk) {
    // Latin, Chinese, kana, Hangul, Thai, Cyrillic, Arabic.
    const std::string text = "Aé中文かなカナ한국어ไทยЖизньعربي";
    TextLayoutResult r = TextLayout::layout(text, options("", 24));
    EXPECT_EQ(r.missingGlyphs, 0u);
    // One glyph per code point is expected, the Arabic letters included, so glyphs can be matched
    // to characters by their codePoint.
    ASSERT_EQ(r.glyphs.size(), decodeUtf8(text).size());
    for (const LaidOutGlyph& g : r.glyphs) {
        SCOPED_TRACE(static_cast<unsigned>(g.codePoint));
        ASSERT_NE(g.face, nullptr);
        // Index 0 is a font's missing-glyph slot, so a nonzero index shows that the chosen face
        // really maps the character.
        EXPECT_NE(g.glyphIndex, 0u);
        GlyphBitmap bm;
        ASSERT_TRUE(g.face->renderGlyph(g.glyphIndex, 24, bm));
        size_t ink = 0;
        // Counting only alpha above 64 leaves out faint antialiased edges.
        for (uint8_t a : bm.alpha) ink += a > 64;
        EXPECT_GT(ink, 3u);
    }
    // Gives the file of the first glyph with this code point, or an empty string if there is none,
    // which then fails the path comparison.
    auto faceOf = [&](char32_t c) {
        for (const auto& g : r.glyphs)
            if (g.codePoint == c) return g.face->getPath();
        return std::string();
    };
    EXPECT_EQ(faceOf(U'A'), texttest::kDejaVuBold);
    EXPECT_EQ(faceOf(U'中'), texttest::kMicroHei);
    EXPECT_EQ(faceOf(U'한'), texttest::kMicroHei);
    EXPECT_EQ(faceOf(U'ไ'), texttest::kLoma);
    // The main (bold) face has Cyrillic itself; Arabic comes from the main face or DejaVu Sans.
    EXPECT_EQ(faceOf(U'Ж'), texttest::kDejaVuBold);
}

TEST_F(TextTest, FontNamesResolveThroughTheDefaultAndTheResolver) {
    FontLibrary* lib = FontLibrary::getInstance();
    lib->setDefaultFontFile("SourceSansPro-Bold.ttf");
    // Family names, the empty one included, stand for the default file, whereas "Other.ttf" below
    // comes back unchanged.
    for (const char* family : {"", "Arial", "Helvetica", "Helvetica Neue", "微软雅黑"})
        EXPECT_EQ(lib->resolveFontFileName(family), "SourceSansPro-Bold.ttf") << family;
    EXPECT_EQ(lib->resolveFontFileName("Other.ttf"), "Other.ttf");

    // Answers for a single path and returns an empty string for anything else, which sends the
    // library on to its other places. The main font is found only because the bare default name is
    // also tried with "fonts/" in front.
    lib->setPathResolver([](const std::string& name) {
        return name == "fonts/SourceSansPro-Bold.ttf" ? texttest::kDejaVuMono : std::string();
    });
    std::vector<FontFace*> chain = lib->getFaceChain("Helvetica");
    // The main face and three fallbacks. Fatal on a mismatch, since the chain is indexed below.
    ASSERT_EQ(chain.size(), 4u);
    EXPECT_EQ(chain[0]->getPath(), texttest::kDejaVuMono);
    // Equal pointers, not just equal paths: the family name and the file name reach the same
    // cached face.
    EXPECT_EQ(chain[0], lib->getFace("SourceSansPro-Bold.ttf"));     // opened once
    EXPECT_EQ(chain[1]->getPath(), texttest::kMicroHei);                  // from the system folders
    EXPECT_EQ(lib->getFace("../dejavu/DejaVuSans.ttf"), nullptr);        // only plain names there
    lib->setSystemFontFolders({});
    // Needed after the folders change, so that fallback faces already opened from them cannot come
    // out of the cache. The main face survives because the resolver supplies it. The pointers in
    // chain are not used past this point.
    lib->purgeCachedFaces();
    EXPECT_EQ(lib->getFaceChain("Helvetica").size(), 1u);
}

TEST_F(TextTest, MissingMainFontLogsOnceAndFallsBack) {
    FontLibrary::getInstance()->setDefaultFontFile("NoSuchFont-Bold.ttf");
    ScopedLogCapture capture;
    TextLayoutResult a = TextLayout::layout("Hello", options("Arial", 20));
    TextLayoutResult b = TextLayout::layout("Hello", options("", 20));
    TextBitmap bitmap = TextRasterizer::render("Hello", options("Helvetica", 20), TextStyle(), TextBitmapFormat::Alpha8);
    // Two layouts and one render ask for the missing file under three different names, yet there
    // is one message, so the failure is remembered between requests.
    EXPECT_EQ(capture.count(), 1u);
    EXPECT_EQ(capture.count("NoSuchFont-Bold.ttf"), 1u);
    ASSERT_EQ(a.glyphs.size(), 5u);
    EXPECT_EQ(a.glyphs[0].face->getPath(), texttest::kMicroHei);
    // "Arial" and the empty name resolve to the same missing file and so fall back to the same
    // face, which makes the sizes equal.
    EXPECT_EQ(a.size, b.size);
    EXPECT_GT(bitmap.width, 0);

    // With no font at all, text is empty but nothing breaks.
    FontLibrary::getInstance()->setFallbackFontFiles({"/nonexistent/a.ttf"});
    TextLayoutResult none = TextLayout::layout("Hello", options("Other.ttf", 20));
    EXPECT_TRUE(none.glyphs.empty());
    EXPECT_TRUE(TextRasterizer::render("Hello", options("Other.ttf", 20), TextStyle(), TextBitmapFormat::Alpha8).empty());
}

TEST_F(TextTest, DamagedUtf8BecomesReplacementCharacters) {
    struct Case {
        // A std::string carries its length, so the last case can hold a zero byte in the middle.
        std::string bytes;
        std::u32string expected;
    };
    const char32_t R = kReplacementCharacter;
    // Each byte that cannot belong to a valid sequence gives its own replacement, so a cut
    // three-byte sequence of two bytes gives two. Decoding goes on right after the damage, which
    // keeps the z in "a\x80z". Well-formed bit patterns are refused by value too: ED A0 80 would
    // be U+D800 and F4 90 80 80 would be U+110000.
    const Case cases[] = {
        {"ab", U"ab"},
        {"\xC3\xA9", U"é"},
        {"\xF0\x9F\x8E\xB9", U"\U0001F3B9"},
        {"a\x80z", {U'a', R, U'z'}},
        {"\xC3", {R}},                              // cut short at the end
        {"\xE4\xB8", {R, R}},
        {"\xC0\xAF", {R, R}},                        // overlong '/'
        {"\xED\xA0\x80", {R, R, R}},                 // a surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}},          // above U+10FFFF
        {"\xFF\xFEx", {R, R, U'x'}},
        {std::string("a\0b", 3), {U'a', 0, U'b'}},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.expected);

    // Decodes to o, k, R, (, R, R, R, so index 2 is the first replacement. The narrow box makes
    // the damaged text pass through wrapping as well.
    TextLayoutResult r = TextLayout::layout("ok\xC3(\xFF\xE4\xB8", options("", 20, Size(30, 0)));
    ASSERT_GE(r.glyphs.size(), 6u);
    EXPECT_EQ(r.glyphs[2].codePoint, R);
    EXPECT_NE(r.glyphs[2].glyphIndex, 0u);      // DejaVu draws U+FFFD
    // Input without a single valid byte still draws something, since each byte turns into a
    // visible replacement glyph.
    EXPECT_FALSE(TextRasterizer::render("\xFF\xFE\xFD", options("", 20), TextStyle(), TextBitmapFormat::Alpha8).empty());
}
