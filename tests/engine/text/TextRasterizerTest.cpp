// Text bitmaps: formats, colours, and the margins stroke and shadow add.
#include <gtest/gtest.h>

#include "TextFixture.h"
#include "engine/text/TextRasterizer.h"

using namespace engine;
using texttest::TextTest;

namespace {

// Renders short strings and reads the pixels back to check bitmap sizes, effect margins and
// colours. A plain render serves as the baseline, and styled renders of the same text are compared
// with it, using inkBox to find where the drawn pixels lie. The measured size must equal the
// rendered size for the same style. The ui helper leaves the font name at its default, so the text
// depends on the font that the fixture installs.
TextLayoutOptions ui(float size) {
    TextLayoutOptions o;
    o.fontSize = size;
    return o;
}

// The bounding box of pixels whose alpha exceeds the threshold: {minX, minY, maxX, maxY}.
std::array<int, 4> inkBox(const TextBitmap& b, int threshold = 0) {
    // Starts inverted so that the first inked pixel replaces all four values. A bitmap without ink
    // returns {width, height, -1, -1}.
    std::array<int, 4> box{b.width, b.height, -1, -1};
    size_t bpp = b.format == TextBitmapFormat::Alpha8 ? 1 : 4;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            // Alpha is the last byte of a pixel: offset 0 in Alpha8, offset 3 in RGBA. The cast
            // comes before the multiplication so that the index is computed in size_t.
            uint8_t a = b.pixels[(static_cast<size_t>(y) * b.width + x) * bpp + (bpp - 1)];
            if (a > threshold) {
                box[0] = std::min(box[0], x);
                box[1] = std::min(box[1], y);
                box[2] = std::max(box[2], x);
                box[3] = std::max(box[3], y);
            }
        }
    return box;
}

}  // namespace

TEST_F(TextTest, StrokeAndShadowEnlargeTheBitmapByTheirMargins) {
    TextBitmap plain = TextRasterizer::render("Hi", ui(32), TextStyle(), TextBitmapFormat::Alpha8);
    ASSERT_FALSE(plain.empty());
    struct Case {
        bool stroke;
        float strokeSize;
        bool shadow;
        Size offset;
        float blur;
        TextMargins margins;    // left, right, top, bottom
    };
    // A fractional stroke rounds up, 1.5 to 2. Shadow offsets have y pointing up while bitmap rows
    // run down, so (3, -4) adds 3 at the right and 4 at the bottom. Blur 2 widens those to 5 and
    // 6, and adds nothing at the left or top because 2 - 3 and 2 - 4 are negative. A stroke of 2
    // with offset (4, -4) gives 2 + 4 = 6 on the shadow's sides and the stroke's own 2 on the
    // others.
    const Case cases[] = {
        {true, 2.f, false, Size(), 0.f, {2, 2, 2, 2}},
        {true, 1.5f, false, Size(), 0.f, {2, 2, 2, 2}},
        {false, 0.f, true, Size(3, -4), 0.f, {0, 3, 0, 4}},
        {false, 0.f, true, Size(-2, 5), 0.f, {2, 0, 5, 0}},
        {false, 0.f, true, Size(3, -4), 2.f, {0, 5, 0, 6}},
        {false, 0.f, true, Size(0, 0), 3.f, {3, 3, 3, 3}},
        {true, 2.f, true, Size(4, -4), 0.f, {2, 6, 2, 6}},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.strokeEnabled = c.stroke;
        style.strokeSize = c.strokeSize;
        style.shadowEnabled = c.shadow;
        style.shadowOffset = c.offset;
        style.shadowBlur = c.blur;
        // Full opacity keeps faint edge pixels of the shadow from fading to zero alpha, which
        // would shift the ink box.
        style.shadowOpacity = 1.f;
        TextBitmap b = TextRasterizer::render("Hi", ui(32), style, TextBitmapFormat::Alpha8);
        SCOPED_TRACE(testing::Message() << c.stroke << " " << c.offset.width << "," << c.offset.height << " " << c.blur);
        EXPECT_EQ(b.width, plain.width + c.margins.left + c.margins.right);
        EXPECT_EQ(b.height, plain.height + c.margins.top + c.margins.bottom);
        // The left and top margins tell where the unstyled text begins in the larger bitmap; the
        // ink checks below shift plainInk by them.
        EXPECT_EQ(b.margins.left, c.margins.left);
        EXPECT_EQ(b.margins.top, c.margins.top);
        EXPECT_EQ(TextRasterizer::measure("Hi", ui(32), style), Size(b.width, b.height));
        // The ink grows into the new margins: the stroke all round, the shadow toward its offset.
        auto plainInk = inkBox(plain, 0), ink = inkBox(b, 0);
        if (c.stroke) {
            EXPECT_LT(ink[0], plainInk[0] + c.margins.left);
        } else if (c.shadow && c.blur == 0.f) {
            // A shadow moves the right edge only when its offset points right; for (-2, 5) the ink
            // grows left and up, so the max with 0 leaves the right and bottom edges where they
            // were. Blurred shadows are left out because their soft edge has no exact position.
            EXPECT_EQ(ink[2], plainInk[2] + c.margins.left + std::max(0, static_cast<int>(c.offset.width)));
            EXPECT_EQ(ink[3], plainInk[3] + c.margins.top + std::max(0, static_cast<int>(-c.offset.height)));
        }
    }
}

TEST_F(TextTest, RgbaBitmapIsPremultipliedWithFillStrokeAndShadowColours) {
    TextStyle style;
    style.fillColor = Color4B(255, 0, 0, 255);
    style.strokeEnabled = true;
    style.strokeColor = Color3B(0, 0, 255);
    style.strokeSize = 3.f;
    TextBitmap b = TextRasterizer::render("I", ui(48), style, TextBitmapFormat::Rgba8888Premultiplied);
    ASSERT_FALSE(b.empty());
    bool sawRed = false, sawBlue = false;
    for (size_t i = 0; i < b.pixels.size(); i += 4) {
        uint8_t r = b.pixels[i], g = b.pixels[i + 1], bl = b.pixels[i + 2], a = b.pixels[i + 3];
        // Premultiplied channels cannot exceed alpha. Straight-alpha data would break this at the
        // antialiased edges of the letter.
        ASSERT_LE(r, a);
        ASSERT_LE(g, a);
        ASSERT_LE(bl, a);
        // Full alpha with a full channel means a pixel covered completely by one colour, so
        // blended edge pixels cannot satisfy either check.
        sawRed = sawRed || (a == 255 && r == 255);
        sawBlue = sawBlue || (a == 255 && bl == 255);
    }
    EXPECT_TRUE(sawRed);
    EXPECT_TRUE(sawBlue);

    // A half-opaque shadow alone: black at half alpha where the offset copy falls outside the letter.
    TextStyle shadow;
    shadow.shadowEnabled = true;
    shadow.shadowOffset = Size(20, 0);
    shadow.shadowOpacity = 0.5f;
    TextBitmap s = TextRasterizer::render("I", ui(48), shadow, TextBitmapFormat::Rgba8888Premultiplied);
    // Looks only at pixels without red, to keep the letter's own fill out. Fully clear pixels pass
    // that filter too but cannot raise the maximum. Half of 255 is 127.5, hence 128 with a
    // tolerance of 1.
    int maxAlpha = 0;
    for (size_t i = 0; i < s.pixels.size(); i += 4)
        if (s.pixels[i] == 0) maxAlpha = std::max(maxAlpha, static_cast<int>(s.pixels[i + 3]));
    EXPECT_NEAR(maxAlpha, 128, 1);

    // Absurd effect sizes are bounded rather than making giant bitmaps.
    TextStyle huge;
    huge.strokeEnabled = true;
    huge.strokeSize = 1e9f;
    huge.shadowEnabled = true;
    // Ordinary comparisons with NaN are false, so a bound written as a simple comparison can let
    // it through. The margin has to stay limited for this value as well as for the huge stroke.
    huge.shadowBlur = std::numeric_limits<float>::quiet_NaN();
    TextMargins m = TextRasterizer::effectMargins(huge);
    EXPECT_LE(m.left, 64);
}
