// PNG output of the asset tool: encoded in memory, then written in one go.
#include "tools/assettool/PngWriter.h"

#include <cstdio>
#include <png.h>

#include "tools/assettool/Files.h"

namespace assettool {

namespace {

// Encodes RGBA pictures as PNG through libpng and draws two simple white ones, a square and a
// disc. During encoding, libpng passes each finished piece to this callback, which appends it to
// the vector registered as its io pointer. The file is written only once the encoding has
// succeeded as a whole.
void appendToBuffer(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Memory output has nothing to flush, but passing a null flush function would make libpng fall
// back to its stdio one.
void noFlush(png_structp) {}

}  // namespace

bool PngWriter::write(const Picture& picture, const std::string& path) {
    std::vector<uint8_t> encoded;
    if (!encode(picture, encoded)) {
        std::fprintf(stderr, "marivel_assets: PNG encoding failed for %s\n", path.c_str());
        return false;
    }
    return Files::writeAll(path, encoded.data(), encoded.size());
}

bool PngWriter::encode(const Picture& picture, std::vector<uint8_t>& encoded) {
    encoded.clear();
    if (picture.nWidth <= 0 || picture.nHeight <= 0) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // The row pointers lead straight into the picture's pixels, four bytes each, so nothing is
    // copied. The cast is there because libpng's row type is not const.
    std::vector<png_bytep> rows(static_cast<size_t>(picture.nHeight));
    for (int y = 0; y < picture.nHeight; ++y) {
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(
            picture.rgba.data() + static_cast<size_t>(y) * picture.nWidth * 4);
    }
    // libpng reports errors by longjmp; nothing with a destructor is created past this point.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &encoded, appendToBuffer, noFlush);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.nWidth),
                 static_cast<png_uint_32>(picture.nHeight), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

Picture PngWriter::solid(int size) {
    Picture picture(size, size);
    for (auto& byte : picture.rgba) byte = 255;
    return picture;
}

// Each pixel is tested at 4 x 4 points, and the share that falls inside the circle becomes its
// alpha.
Picture PngWriter::disc(int size) {
    Picture picture(size, size);
    const double centre = size / 2.0;
    const double radius = size / 2.0;
    const int kSub = 4;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int inside = 0;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    // Samples sit at the middle of their sub-cells, at 0.125, 0.375, 0.625 and
                    // 0.875 of a pixel, which keeps the disc symmetric.
                    const double px = x + (sx + 0.5) / kSub - centre;
                    const double py = y + (sy + 0.5) / kSub - centre;
                    if (px * px + py * py <= radius * radius) ++inside;
                }
            }
            uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // Adding half the divisor rounds to nearest: 8 of 16 points give (2040 + 8) / 16 =
            // 128, and all 16 give 255.
            p[3] = static_cast<uint8_t>((inside * 255 + kSub * kSub / 2) / (kSub * kSub));
        }
    }
    return picture;
}

}  // namespace assettool
