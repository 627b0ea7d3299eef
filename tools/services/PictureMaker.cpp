// Shapes are tested per sub-sample in the unit square (y down), 3 x 3 sub-samples a pixel, so
// edges are smooth and every run gives the same bytes.
#include "tools/services/PictureMaker.h"

#include <jpeglib.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace services {

namespace {

constexpr int kSub = 3;

bool inRoundedSquare(double u, double v, double r) {
    const double cx = u < r ? r : (u > 1.0 - r ? 1.0 - r : u);
    const double cy = v < r ? r : (v > 1.0 - r ? 1.0 - r : v);
    return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r;
}

bool inBox(double u, double v, double x0, double y0, double x1, double y1) {
    return u >= x0 && u <= x1 && v >= y0 && v <= y1;
}

bool inDisc(double u, double v, double cx, double cy, double r) {
    return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r;
}

bool inStar(double u, double v) {
    // Even-odd test against the ten corners of a five-pointed star.
    double xs[10], ys[10];
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2.0 + i * M_PI / 5.0;
        const double r = i % 2 == 0 ? 0.34 : 0.14;
        xs[i] = 0.5 + r * std::cos(a);
        ys[i] = 0.53 + r * std::sin(a);
    }
    bool inside = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
        if ((ys[i] > v) != (ys[j] > v) && u < (xs[j] - xs[i]) * (v - ys[i]) / (ys[j] - ys[i]) + xs[i]) inside = !inside;
    }
    return inside;
}

bool inMark(const std::string& mark, double u, double v) {
    if (mark == "note") {
        const double du = (u - 0.42) / 0.15, dv = (v - 0.7) / 0.105;
        return du * du + dv * dv <= 1.0 || inBox(u, v, 0.53, 0.24, 0.585, 0.7) ||
               (u >= 0.585 && u <= 0.73 && v >= 0.24 + (u - 0.585) * 0.9 && v <= 0.33 + (u - 0.585) * 0.9);
    }
    if (mark == "gift") {
        return inBox(u, v, 0.26, 0.44, 0.74, 0.78) || inBox(u, v, 0.22, 0.33, 0.78, 0.43) ||
               inDisc(u, v, 0.41, 0.27, 0.075) || inDisc(u, v, 0.59, 0.27, 0.075);
    }
    if (mark == "star") return inStar(u, v);
    if (mark == "disc") return inDisc(u, v, 0.5, 0.5, 0.3);
    return false;
}

// The gift's ribbon is cut out of the white box in the card's colour.
bool inRibbon(const std::string& mark, double u, double v) {
    return mark == "gift" && (inBox(u, v, 0.465, 0.33, 0.535, 0.78) || inBox(u, v, 0.26, 0.58, 0.74, 0.63));
}

void writeToString(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

bool encodePng(const std::vector<uint8_t>& rgba, int w, int h, std::string& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    out.clear();
    png_set_write_fn(png, &out, writeToString, nullptr);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) png_write_row(png, rgba.data() + static_cast<size_t>(y) * w * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool encodeJpeg(const std::vector<uint8_t>& rgba, int w, int h, std::string& out) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint8_t* src = rgba.data() + static_cast<size_t>(cinfo.next_scanline) * w * 4;
        for (int x = 0; x < w; ++x) {
            // JPEG has no alpha: the clear corners become white, as on the game's light bars.
            const int a = src[x * 4 + 3];
            for (int c = 0; c < 3; ++c) row[x * 3 + c] = static_cast<uint8_t>((src[x * 4 + c] * a + 255 * (255 - a)) / 255);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    out.assign(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return !out.empty();
}

}  // namespace

bool PictureMaker::make(const Spec& spec, bool jpeg, std::string& out) {
    const int w = spec.nWidth, h = spec.nHeight;
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return false;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0);
    const double corner = 0.18;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int cover = 0, white = 0;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    const double u = (x + (sx + 0.5) / kSub) / w;
                    const double v = (y + (sy + 0.5) / kSub) / h;
                    if (!inRoundedSquare(u, v, corner)) continue;
                    ++cover;
                    if (inMark(spec.sMark, u, v) && !inRibbon(spec.sMark, u, v)) ++white;
                }
            }
            uint8_t* p = rgba.data() + (static_cast<size_t>(y) * w + x) * 4;
            if (cover == 0) continue;
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((spec.color[c] * (cover - white) + 255 * white) / cover);
            p[3] = static_cast<uint8_t>(255 * cover / (kSub * kSub));
        }
    }
    return jpeg ? encodeJpeg(rgba, w, h, out) : encodePng(rgba, w, h, out);
}

}  // namespace services
