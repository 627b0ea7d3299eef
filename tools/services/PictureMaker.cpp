// Shapes are tested per sub-sample in the unit square (y down), 3 x 3 sub-samples a pixel, so
// edges are smooth and every run gives the same bytes; the asset tool's writers encode them.
#include "tools/services/PictureMaker.h"

#include <cmath>
#include <vector>

#include "tools/assettool/JpegWriter.h"
#include "tools/assettool/PngWriter.h"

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

// The ten corners of a five-pointed star, worked out once: the test runs for every sub-sample.
struct StarCorners {
    double xs[10], ys[10];
    StarCorners() {
        for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2.0 + i * M_PI / 5.0;
            const double r = i % 2 == 0 ? 0.34 : 0.14;
            xs[i] = 0.5 + r * std::cos(a);
            ys[i] = 0.53 + r * std::sin(a);
        }
    }
};

bool inStar(double u, double v) {
    // Even-odd test against the corners.
    static const StarCorners s_star;
    const double* xs = s_star.xs;
    const double* ys = s_star.ys;
    bool inside = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
        if ((ys[i] > v) != (ys[j] > v) && u < (xs[j] - xs[i]) * (v - ys[i]) / (ys[j] - ys[i]) + xs[i]) inside = !inside;
    }
    return inside;
}

// The promotion poster (made for a 2:3 picture): a white board of four rows with one tile of
// the poster's colour in each, over a white play button.
constexpr int kPosterColumn[4] = {1, 3, 0, 2};

bool inPosterBoard(double u, double v) { return inBox(u, v, 0.12, 0.1, 0.88, 0.6); }

bool inPosterTile(double u, double v) {
    if (!inPosterBoard(u, v)) return false;
    const int col = static_cast<int>((u - 0.12) / 0.19);
    const int row = static_cast<int>((v - 0.1) / 0.125);
    if (row < 0 || row > 3 || col < 0 || col > 3) return false;
    const double x0 = 0.12 + col * 0.19, y0 = 0.1 + row * 0.125;
    // Gaps between the cells show the colour too, so the white reads as separate tiles.
    const bool gap = u < x0 + 0.012 || u > x0 + 0.178 || v < y0 + 0.008 || v > y0 + 0.117;
    return gap || col == kPosterColumn[row];
}

bool inPosterButton(double u, double v) {
    return inBox(u, v, 0.3, 0.72, 0.7, 0.86) || inDisc(u * 1.5, v, 0.3 * 1.5, 0.79, 0.07) ||
           inDisc(u * 1.5, v, 0.7 * 1.5, 0.79, 0.07);
}

bool inPlayTriangle(double u, double v) {
    return u >= 0.46 && u <= 0.56 && std::fabs(v - 0.79) <= (0.56 - u) * 0.45;
}

enum class Mark { None, Poster, Note, Gift, Star, Disc };

Mark markNamed(const std::string& name) {
    if (name == "poster") return Mark::Poster;
    if (name == "note") return Mark::Note;
    if (name == "gift") return Mark::Gift;
    if (name == "star") return Mark::Star;
    if (name == "disc") return Mark::Disc;
    return Mark::None;
}

bool inMark(Mark mark, double u, double v) {
    switch (mark) {
        case Mark::Poster: return inPosterBoard(u, v) || inPosterButton(u, v);
        case Mark::Note: {
            const double du = (u - 0.42) / 0.15, dv = (v - 0.7) / 0.105;
            return du * du + dv * dv <= 1.0 || inBox(u, v, 0.53, 0.24, 0.585, 0.7) ||
                   (u >= 0.585 && u <= 0.73 && v >= 0.24 + (u - 0.585) * 0.9 && v <= 0.33 + (u - 0.585) * 0.9);
        }
        case Mark::Gift:
            return inBox(u, v, 0.26, 0.44, 0.74, 0.78) || inBox(u, v, 0.22, 0.33, 0.78, 0.43) ||
                   inDisc(u, v, 0.41, 0.27, 0.075) || inDisc(u, v, 0.59, 0.27, 0.075);
        case Mark::Star: return inStar(u, v);
        case Mark::Disc: return inDisc(u, v, 0.5, 0.5, 0.3);
        case Mark::None: break;
    }
    return false;
}

// The gift's ribbon is cut out of the white box in the card's colour.
bool inRibbon(Mark mark, double u, double v) {
    if (mark == Mark::Poster) return inPosterTile(u, v) || inPlayTriangle(u, v);
    return mark == Mark::Gift && (inBox(u, v, 0.465, 0.33, 0.535, 0.78) || inBox(u, v, 0.26, 0.58, 0.74, 0.63));
}

}  // namespace

bool PictureMaker::make(const Spec& spec, bool jpeg, std::string& out) {
    const int w = spec.nWidth, h = spec.nHeight;
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return false;
    assettool::Picture picture(w, h);
    std::vector<uint8_t>& rgba = picture.rgba;
    const double corner = 0.18;
    const Mark mark = markNamed(spec.sMark);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int cover = 0, white = 0;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    const double u = (x + (sx + 0.5) / kSub) / w;
                    const double v = (y + (sy + 0.5) / kSub) / h;
                    if (!inRoundedSquare(u, v, corner)) continue;
                    ++cover;
                    if (inMark(mark, u, v) && !inRibbon(mark, u, v)) ++white;
                }
            }
            uint8_t* p = rgba.data() + (static_cast<size_t>(y) * w + x) * 4;
            if (cover == 0) continue;
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((spec.color[c] * (cover - white) + 255 * white) / cover);
            p[3] = static_cast<uint8_t>(255 * cover / (kSub * kSub));
        }
    }
    std::vector<uint8_t> bytes;
    if (!(jpeg ? assettool::JpegWriter::encode(picture, bytes) : assettool::PngWriter::encode(picture, bytes))) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace services
