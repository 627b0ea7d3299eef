// The interface toolkit's pictures: their sizes, their shapes, and stretchable slices that
// really are uniform where the nine-slice sprites stretch them.
#include <gtest/gtest.h>

#include <png.h>
#include <string>
#include <vector>

namespace {

// Decodes the toolkit's PNG files to RGBA and checks them by single pixels, rows and columns. Each
// test calls load, which gives a picture of zero size on failure, and asserts the width before
// reading pixels; the size test reads none. The alpha channel tells shape from background, and red
// alone tells white from dark.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // Coordinates are not checked, so they have to lie inside the picture.
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    int alpha(int x, int y) const { return at(x, y)[3]; }
    int red(int x, int y) const { return at(x, y)[0]; }
    bool sameRow(int a, int b) const {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
                if (at(x, a)[c] != at(x, b)[c]) return false;
        return true;
    }
    bool sameColumn(int a, int b) const {
        for (int y = 0; y < height; ++y)
            for (int c = 0; c < 4; ++c)
                if (at(a, y)[c] != at(b, y)[c]) return false;
        return true;
    }
};

// Width and height are set only once all the pixels are decoded, so a nonzero size means a full
// buffer.
Picture load(const std::string& name) {
    Picture p;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const std::string path = std::string(MARIVEL_RES_DIR) + "/res/textures/" + name;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
    // Must precede the size computation below, which depends on the format.
    image.format = PNG_FORMAT_RGBA;
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) return Picture();
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    return p;
}

}  // namespace

TEST(ToolkitPictures, EachHasItsSize) {
    const struct { const char* name; int width, height; } kPictures[] = {
        {"give_up_normal.9.png", 48, 48}, {"scroll_indicator.png", 17, 20}, {"icon_check.png", 64, 64},
        {"icon_musiccoin.png", 64, 64},   {"loading_dot.png", 16, 16},      {"loading_cancel.png", 64, 64},
    };
    for (const auto& k : kPictures) {
        const Picture p = load(k.name);
        // A file that cannot be read shows up here as 0 by 0, and the loop goes on to report the
        // others.
        EXPECT_EQ(p.width, k.width) << k.name;
        EXPECT_EQ(p.height, k.height) << k.name;
    }
}

TEST(ToolkitPictures, StretchedSlicesAreUniformAndCornersAreRound) {
    // The panel is cut in thirds (16 points): its corners fit the caps, its middle third is flat.
    const Picture panel = load("give_up_normal.9.png");
    ASSERT_EQ(panel.width, 48);
    EXPECT_EQ(panel.alpha(0, 0), 0);
    EXPECT_EQ(panel.alpha(47, 47), 0);
    EXPECT_EQ(panel.alpha(24, 24), 255);
    EXPECT_EQ(panel.red(24, 24), 255);
    // Red stands for the brightness of the rim, as its three colours are taken to be alike.
    EXPECT_LT(panel.red(24, 0), 255) << "a grey rim";
    // Rows and columns 16 to 31 are the middle third of 48; all are held against number 24.
    for (int i = 16; i < 32; ++i) {
        EXPECT_TRUE(panel.sameRow(i, 24)) << i;
        EXPECT_TRUE(panel.sameColumn(i, 24)) << i;
    }

    // The scroll bar's cap insets (8, 9, 1, 2): column 8 and rows 9 and 10 stretch.
    const Picture bar = load("scroll_indicator.png");
    ASSERT_EQ(bar.width, 17);
    // With one column and two rows to stretch, only the two rows can differ from each other.
    EXPECT_TRUE(bar.sameRow(9, 10));
    EXPECT_EQ(bar.alpha(8, 10), 255);
    EXPECT_EQ(bar.alpha(0, 0), 0);
    // The far corner of a picture 17 wide and 20 high.
    EXPECT_EQ(bar.alpha(16, 19), 0);
    // Partly covered is enough here, so a smoothed edge passes.
    EXPECT_GT(bar.alpha(8, 0), 0);
}

TEST(ToolkitPictures, IconsShowTheirShapes) {
    const Picture check = load("icon_check.png");
    ASSERT_EQ(check.width, 64);
    EXPECT_EQ(check.alpha(0, 0), 0);
    EXPECT_EQ(check.alpha(32, 12), 255);
    // Dark means red below 64 of 255, which leaves room for the exact shade.
    EXPECT_LT(check.red(32, 12), 64) << "a dark disc";
    EXPECT_EQ(check.red(28, 42), 255) << "a white tick through its lower middle";

    const Picture coin = load("icon_musiccoin.png");
    ASSERT_EQ(coin.width, 64);
    EXPECT_EQ(coin.red(32, 6), 255) << "the white rim";
    EXPECT_LT(coin.red(32, 10), 64) << "the dark face";
    EXPECT_EQ(coin.red(27, 41), 255) << "the note's head";
    EXPECT_EQ(coin.red(33, 25), 255) << "its stem";

    const Picture dot = load("loading_dot.png");
    ASSERT_EQ(dot.width, 16);
    EXPECT_EQ(dot.alpha(8, 8), 255);
    EXPECT_EQ(dot.alpha(0, 0), 0);

    const Picture cancel = load("loading_cancel.png");
    ASSERT_EQ(cancel.width, 64);
    EXPECT_EQ(cancel.alpha(32, 32), 255) << "where the cross's strokes meet";
    // The gap between the ring and the cross has to stay see-through.
    EXPECT_EQ(cancel.alpha(32, 16), 0);
    EXPECT_EQ(cancel.alpha(32, 2), 255) << "the ring";
    EXPECT_EQ(cancel.alpha(0, 0), 0);
}
