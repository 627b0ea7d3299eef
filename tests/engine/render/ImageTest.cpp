// Pictures in and out: PNG and JPEG round trips, and bad files refused with one log line.
#include <gtest/gtest.h>
#include <zlib.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

using namespace engine;

namespace {

// Saves pictures to disk, loads them again through Image and checks pixels, or corrupts the saved
// bytes and checks that loading refuses them. The fixture gives each test a folder named after the
// process and the test, so parallel runs do not collide, and removes it afterwards. Round trips
// start from raw RGBA bytes; the bad files mostly start from a valid gradient picture that is read
// back, patched and written under a new name.
class ImageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("marivel-image-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code form does not throw on a file system error, so a failed clean-up cannot
        // fail the test.
        std::filesystem::remove_all(m_dir, ignored);
    }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }
    std::vector<uint8_t> read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream out(path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A gradient with a transparent column, so damage anywhere changes the pixels.
    Image gradient(int w, int h) const {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // At the 32×32 used for the bad files the colours reach 31 * 7 = 217 and 31 * 5 =
                // 155, so no byte wraps round.
                uint8_t a = x == 0 ? 0 : 255;
                rgba.insert(rgba.end(), {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5), 90, a});
            }
        Image image;
        image.initWithRawData(rgba.data(), w, h, false);
        return image;
    }

    std::filesystem::path m_dir;
};

void putBigEndian(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    // Most significant byte first, as PNG stores its integers: 100000 becomes 00 01 86 A0. The
    // caller must make sure that four bytes exist from `at`.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

}  // namespace

TEST_F(ImageFiles, PngRoundTripKeepsPixelsAndPremultipliesAlpha) {
    const std::vector<uint8_t> straight = {200, 100, 50, 128, 10, 20, 30, 255, 255, 255, 255, 0, 0, 0, 0, 255};
    Image image;
    ASSERT_TRUE(image.initWithRawData(straight.data(), 2, 2, false));
    // The last argument, false, says the input is not premultiplied yet, so the colours are scaled
    // by alpha on the way in: 200 * 128 / 255 is about 100.4, stored as 100.
    EXPECT_EQ(image.getPixel(0, 0), Color4B(100, 50, 25, 128));
    // The upper-case extension checks that the file type is recognised whatever its case.
    ASSERT_TRUE(image.saveToFile(path("a.PNG")));
    Image back;
    ASSERT_TRUE(back.initWithFile(path("a.PNG")));
    ASSERT_EQ(back.getWidth(), 2);
    ASSERT_EQ(back.getHeight(), 2);
    // Written straight, read back premultiplied: a small rounding loss at half alpha only.
    Color4B p = back.getPixel(0, 0);
    // Dividing by alpha and multiplying again each round to whole bytes, so half alpha may come
    // back one off.
    EXPECT_NEAR(p.r, 100, 1);
    EXPECT_NEAR(p.g, 50, 1);
    EXPECT_NEAR(p.b, 25, 1);
    EXPECT_EQ(p.a, 128);
    EXPECT_EQ(back.getPixel(1, 0), Color4B(10, 20, 30, 255));
    EXPECT_EQ(back.getPixel(0, 1), Color4B(0, 0, 0, 0));
    EXPECT_EQ(back.getPixel(1, 1), Color4B(0, 0, 0, 255));
}

TEST_F(ImageFiles, JpegRoundTripIsOpaqueAndClose) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 16 * 16; ++i) rgba.insert(rgba.end(), {200, 60, 30, 255});
    Image image;
    ASSERT_TRUE(image.initWithRawData(rgba.data(), 16, 16, true));
    ASSERT_TRUE(image.saveToFile(path("a.jpg")));
    Image back;
    ASSERT_TRUE(back.initWithFile(path("a.jpg")));
    ASSERT_EQ(back.getWidth(), 16);
    Color4B p = back.getPixel(8, 8);
    // JPEG is lossy even for a flat colour, hence the wider tolerance; it stores no alpha, so the
    // loader has to supply 255.
    EXPECT_NEAR(p.r, 200, 6);
    EXPECT_NEAR(p.g, 60, 6);
    EXPECT_NEAR(p.b, 30, 6);
    EXPECT_EQ(p.a, 255);
}

TEST_F(ImageFiles, BadPicturesAreRefusedWithOneLogLineEach) {
    ASSERT_TRUE(gradient(32, 32).saveToPng(path("good.png")));
    ASSERT_TRUE(gradient(32, 32).saveToJpeg(path("good.jpg")));
    std::vector<uint8_t> png = read("good.png");
    std::vector<uint8_t> jpeg = read("good.jpg");

    // Damage inside the image data (past the 8-byte signature and the 25-byte header chunk).
    std::vector<uint8_t> damaged = png;
    // XOR with a nonzero value changes every byte it touches, while the size in the header stays
    // intact.
    for (size_t i = 45; i < 60 && i < damaged.size(); ++i) damaged[i] ^= 0x5A;
    write("damaged.png", damaged);

    write("truncated.jpg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2));
    write("truncated.png", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2));

    // A valid header (with its CRC) that claims 100000×100000 pixels.
    std::vector<uint8_t> huge = png;
    // Width sits at byte 16 and height at 20, after the signature and the chunk's length and type.
    putBigEndian(huge, 16, 100000);
    putBigEndian(huge, 20, 100000);
    // The CRC covers the 4 type bytes and 13 data bytes from offset 12, and is stored right behind
    // them at 29. Left stale, it would get the file refused for its checksum and not for its size.
    putBigEndian(huge, 29, static_cast<uint32_t>(crc32(0, huge.data() + 12, 17)));
    write("huge.png", huge);

    // Within libpng's own limits but past the engine's cap.
    std::vector<uint8_t> wide = png;
    putBigEndian(wide, 16, 5000);
    putBigEndian(wide, 29, static_cast<uint32_t>(crc32(0, wide.data() + 12, 17)));
    write("wide.png", wide);

    write("text.png", {'h', 'e', 'l', 'l', 'o'});
    write("empty.png", {});

    // missing.png is never written, so it covers a file that cannot be opened.
    for (const char* name : {"damaged.png", "truncated.jpg", "truncated.png", "huge.png", "wide.png", "text.png",
                             "empty.png", "missing.png"}) {
        SCOPED_TRACE(name);
        Image image;
        ScopedLogCapture logs;
        EXPECT_FALSE(image.initWithFile(path(name)));
        EXPECT_TRUE(image.isEmpty());
        EXPECT_EQ(image.getWidth(), 0);
        EXPECT_EQ(logs.count(), 1u);
        // Together with the total of one, this requires the single line to be the one that
        // mentions the file.
        EXPECT_EQ(logs.count(name), 1u);
    }
    // The good ones still decode.
    Image good;
    EXPECT_TRUE(good.initWithFile(path("good.png")));
    EXPECT_TRUE(good.initWithFile(path("good.jpg")));
}

TEST_F(ImageFiles, SavingAnEmptyImageOrToAnUnknownTypeFailsWithALogLine) {
    ScopedLogCapture logs;
    EXPECT_FALSE(Image().saveToFile(path("x.png")));
    EXPECT_FALSE(gradient(2, 2).saveToFile(path("x.bmp")));
    EXPECT_FALSE(gradient(2, 2).saveToFile(path("no/such/dir/x.png")));
    EXPECT_EQ(logs.count(), 3u);
    // The empty image must be refused without leaving a file behind.
    EXPECT_FALSE(std::filesystem::exists(path("x.png")));
}
