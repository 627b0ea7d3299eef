// Bitmap fonts: .fnt parsing, refusal and cleaning of damaged files, the cache, and layout.
#include <gtest/gtest.h>

#include "BMFontFixture.h"
#include "support/TempFolder.h"
#include "engine/base/Log.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/BMFontLayout.h"

using namespace engine;

namespace {

// Bound by reference, so the text keeps one definition in the shared fixture. The damage cases
// take it by value through replace, which leaves the shared string as it was.
const std::string& kFont = kBMFontFixture;

// Each test writes its font into a folder of its own and loads it through the process-wide
// configuration cache. Emptying that cache in TearDown keeps a configuration from outliving the
// test whose file it was read from.
class BMFontTest : public ::testing::Test {
protected:
    void TearDown() override { BMFontConfiguration::purgeCachedData(); }
    std::string write(const std::string& name, const std::string& bytes) const {
        TempFolder::write(m_folder / name, bytes);
        return m_folder / name;
    }
    TempFolder m_folder;
};

// Changes only the first match and returns the text unchanged when there is none. A pattern
// therefore has to pick out its line: "width=9 height=14 xoffset=0" skips A, whose xoffset is 1,
// and lands on V.
std::string replace(std::string s, const std::string& from, const std::string& to) {
    size_t at = s.find(from);
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

}  // namespace

TEST_F(BMFontTest, ParsesEveryFieldAndSharesOneConfigurationPerFile) {
    std::string path = write("test.fnt", kFont);
    BMFontConfiguration* config = BMFontConfiguration::create(path);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->getFaceName(), "Test Font");
    EXPECT_EQ(config->getFontSize(), 20);
    EXPECT_EQ(config->getLineHeight(), 24);
    EXPECT_EQ(config->getBase(), 19);
    EXPECT_EQ(config->getScaleW(), 128);
    EXPECT_EQ(config->getScaleH(), 64);
    ASSERT_EQ(config->getPages().size(), 1u);
    // The expected page path is the folder of the .fnt plus the quoted file name, space included.
    // No picture is written here, so parsing has to succeed without one.
    EXPECT_EQ(config->getPagePath(0), path.substr(0, path.rfind('/') + 1) + "test font.png");
    EXPECT_EQ(config->getGlyphCount(), 5u);
    const BMFontGlyph* v = config->getGlyph(U'V');
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->rect, Rect(10, 0, 9, 14));
    EXPECT_EQ(v->yOffset, 5);
    EXPECT_EQ(v->xAdvance, 10);
    // Kerning belongs to an ordered pair: A then V gives -2, while V then A has no entry and gives
    // 0.
    EXPECT_EQ(config->getKerning(U'A', U'V'), -2);
    EXPECT_EQ(config->getKerning(U'V', U'A'), 0);
    EXPECT_EQ(config->getGlyph(U'Z'), nullptr);

    // A second create for the same path has to return the very same object, not an equal copy.
    EXPECT_EQ(BMFontConfiguration::create(path), config);
    config->retain();       // a label holding it keeps it through a purge
    BMFontConfiguration::purgeCachedData();
    // The purge drops the cache's own reference, so the one left is the retain above.
    EXPECT_EQ(config->getReferenceCount(), 1u);
    BMFontConfiguration* fresh = BMFontConfiguration::create(path);
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getLineHeight(), 24);
    // Balances the retain above.
    config->release();
}

TEST_F(BMFontTest, DamagedFilesAreRefusedOrCleanedWithOneLogLine) {
    struct Case {
        const char* what;
        std::string contents;
        bool refused;
        size_t glyphs;          // when kept
    };
    // Has to match V's line in the fixture character for character, or the truncated-line case
    // would load an undamaged font.
    const std::string charV = "char id=86 x=10 y=0 width=9 height=14 xoffset=0 yoffset=5 xadvance=10 page=0 chnl=15";
    // Damage to the header or page refuses the font, while a bad glyph or kerning line costs only
    // that entry. The outside-page case moves W to x 120, and 120 + 9 = 129 passes the 128-pixel
    // page. The huge glyph number is 1000 times 2^32, so cutting it to 32 bits would give a
    // plausible 0. The truncated file stops inside W's line, leaving A and V.
    const Case cases[] = {
        {"empty", "", true, 0},
        {"no common", replace(kFont, "common lineHeight=24", "commons lineHeight=24"), true, 0},
        {"zero line height", replace(kFont, "lineHeight=24", "lineHeight=0"), true, 0},
        {"huge page size", replace(kFont, "scaleW=128", "scaleW=99999999999999999999"), true, 0},
        {"negative page size", replace(kFont, "scaleH=64", "scaleH=-64"), true, 0},
        {"no page", replace(kFont, "page id=0 file=\"test font.png\"\n", ""), true, 0},
        {"page escapes folder", replace(kFont, "test font.png", "../../etc/passwd"), true, 0},
        {"binary junk", std::string("\x00\x01\xFF\xFE garbage\n", 13), true, 0},
        {"truncated char line", replace(kFont, charV, "char id=86 x=10 y=0 wid"), false, 4},
        {"truncated file", kFont.substr(0, kFont.find("char id=87") + 20), false, 2},
        {"negative glyph size", replace(kFont, "width=9 height=14 xoffset=0", "width=-9 height=14 xoffset=0"), false, 4},
        {"huge glyph number", replace(kFont, "x=10 y=0", "x=10 y=4294967296000"), false, 4},
        {"glyph outside page", replace(kFont, "x=20 y=0", "x=120 y=0"), false, 4},
        {"glyph on missing page", replace(kFont, "xadvance=10 page=0 chnl=15\nchar id=87", "xadvance=10 page=3 chnl=15\nchar id=87"), false, 4},
        {"bad kerning", replace(kFont, "amount=-2", "amount=x"), false, 5},
        {"two bad glyphs", replace(replace(kFont, "x=20 y=0", "x=120 y=0"), "id=32 x=0", "id=-32 x=0"), false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = write("damaged.fnt", c.contents);
        // The cases share one path, so without this purge a font kept by one case would be handed
        // back for the next and its new contents would go unread.
        BMFontConfiguration::purgeCachedData();
        ScopedLogCapture capture;
        BMFontConfiguration* config = BMFontConfiguration::create(path);
        // One line per file, not per fault: the case with two bad glyphs also has to log just
        // once.
        EXPECT_EQ(capture.count(), 1u);
        if (c.refused) {
            EXPECT_EQ(config, nullptr);
        } else {
            ASSERT_NE(config, nullptr);
            EXPECT_EQ(config->getGlyphCount(), c.glyphs);
            EXPECT_EQ(config->getLineHeight(), 24);
        }
    }
    ScopedLogCapture capture;
    EXPECT_EQ(BMFontConfiguration::create(write("missing-dir/none.fnt", "")), nullptr);
    EXPECT_EQ(capture.count(), 1u);
}

TEST_F(BMFontTest, LayoutPlacesKernedGlyphQuadsOnLines) {
    BMFontConfiguration* config = BMFontConfiguration::create(write("test.fnt", kFont));
    ASSERT_NE(config, nullptr);
    // A width of 0 means no wrapping, so only the newline breaks the text.
    BMFontLayoutResult r = BMFontLayout::layout(*config, "AV A\nW", 0, TextHAlignment::Left);
    EXPECT_EQ(r.lineCount, 2u);
    EXPECT_EQ(r.size, Size(38, 48));        // 10 - 2 + 10 + 10 + 10
    ASSERT_EQ(r.quads.size(), 4u);          // the space has no quad
    // Bottom-left origin: the first line's top is at 48; A is 5 px down and 14 px tall.
    EXPECT_EQ(r.quads[0].rect, Rect(1, 48 - 5 - 14, 9, 14));
    // Texture rects keep the page's top-down y from the char line. Flipping A to a bottom-left
    // origin would give 64 - 14 = 50 instead of 0.
    EXPECT_EQ(r.quads[0].textureRect, Rect(0, 0, 9, 14));
    EXPECT_EQ(r.quads[1].rect.origin.x, 8.f);   // kerned two pixels left
    EXPECT_EQ(r.quads[2].rect.origin.x, 29.f);   // after A, V and the space: 28, plus A's offset
    // The index counts characters of the text, not quads: A 0, V 1, space 2, A 3.
    EXPECT_EQ(r.quads[2].index, 3u);
    EXPECT_EQ(r.quads[3].line, 1u);
    EXPECT_EQ(r.quads[3].rect, Rect(0, 24 - 5 - 14, 9, 14));

    BMFontLayoutResult centred = BMFontLayout::layout(*config, "AV A\nW", 0, TextHAlignment::Center);
    EXPECT_EQ(centred.quads[3].rect.origin.x, 14.f);     // (38 - 10) / 2
    // Without a width limit, lines align within the widest one, so W starts at 38 - 10 = 28.
    BMFontLayoutResult right = BMFontLayout::layout(*config, "AV A\nW", 0, TextHAlignment::Right);
    EXPECT_EQ(right.quads[3].rect.origin.x, 28.f);

    ScopedLogCapture capture;
    // Z has no glyph in the font and the byte FF is not valid UTF-8. Each counts as one missing
    // glyph and adds no quad.
    BMFontLayoutResult missing = BMFontLayout::layout(*config, "AZ\xFF", 0, TextHAlignment::Left);
    EXPECT_EQ(missing.quads.size(), 1u);
    EXPECT_EQ(missing.missingGlyphs, 2u);
}

TEST_F(BMFontTest, WrapsAtSpacesWhenThereAreAnyElseBetweenCharacters) {
    BMFontConfiguration* config = BMFontConfiguration::create(write("test.fnt", kFont));
    ASSERT_NE(config, nullptr);
    struct Case {
        const char* text;
        float width;
        std::vector<size_t> quadsPerLine;
    };
    // W and the space advance 10 and the ideograph 20. At 50, "WW WW" measures exactly 50 and
    // still fits, giving 4 quads and then 2. At 30, "WWWWW W" has to split its long word after 3;
    // the remaining "WW W" would need 40, so it breaks again at the space. The blank line between
    // two newlines counts as a line with no quads.
    const Case cases[] = {
        {"WW WW WW", 0, {6}},
        {"WW WW WW", 50, {4, 2}},
        {"WW WW WW", 25, {2, 2, 2}},
        {"WWWWWWW", 30, {3, 3, 1}},
        {"WWWWW W", 30, {3, 2, 1}},
        {"一一一一", 45, {2, 2}},
        {"W\n\nW", 100, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BMFontLayoutResult r = BMFontLayout::layout(*config, c.text, c.width, TextHAlignment::Left);
        // Has to stop the test on a mismatch, because the comparisons below rely on the line
        // count.
        ASSERT_EQ(r.lineCount, c.quadsPerLine.size());
        std::vector<size_t> counts(r.lineCount, 0);
        for (const auto& q : r.quads) {
            ++counts[q.line];
            // A width of 0 is no limit, so there is no right edge to check.
            if (c.width > 0) {
                EXPECT_LE(q.rect.getMaxX(), c.width);
            }
        }
        EXPECT_EQ(counts, c.quadsPerLine);
        EXPECT_EQ(r.size.height, 24.f * c.quadsPerLine.size());
        // Every wrapped line starts at the left edge (W has no x offset).
        for (size_t i = 1; i < r.quads.size(); ++i) {
            // Quads come in line order, so a change of line between neighbours marks the first
            // glyph of a new line. An x of 0 also shows that the space at the break was not
            // carried over, which would put W at 10.
            if (r.quads[i].line != r.quads[i - 1].line) {
                EXPECT_EQ(r.quads[i].rect.origin.x, 0.f);
            }
        }
    }
    // Right-aligned in a width limit: each line ends at the limit.
    BMFontLayoutResult r = BMFontLayout::layout(*config, "WW WW W", 50, TextHAlignment::Right);
    // "WW WW" fills the 50 exactly, so its third W stays at 30. The lone W on the next line moves
    // to 50 - 10 = 40.
    EXPECT_EQ(r.quads[2].rect.origin.x, 30.f);
    EXPECT_EQ(r.quads.back().rect.origin.x, 40.f);
}
