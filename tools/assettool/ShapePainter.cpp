// Each picture is a stack of filled shapes painted over a transparent canvas; coverage of a
// pixel is counted on an 8 x 8 grid of sample points so edges stay smooth and deterministic.
#include "tools/assettool/ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace assettool {

namespace {

using Inside = std::function<bool(double x, double y)>;

struct Rgb {
    uint8_t r, g, b;
};

const Rgb kWhite{255, 255, 255};
const Rgb kInk{32, 32, 32};          // the board's black
const Rgb kRim{214, 214, 214};
const Rgb kBarGrey{110, 110, 110};

// Straight-alpha "over" of a colour with the given coverage onto a pixel.
void blend(uint8_t* p, const Rgb& c, double alpha) {
    if (alpha <= 0.0) return;
    const double da = p[3] / 255.0;
    const double oa = alpha + da * (1.0 - alpha);
    auto mix = [&](uint8_t dst, uint8_t src) {
        const double v = (src * alpha + dst * da * (1.0 - alpha)) / oa;
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
    };
    p[0] = mix(p[0], c.r);
    p[1] = mix(p[1], c.g);
    p[2] = mix(p[2], c.b);
    p[3] = static_cast<uint8_t>(std::lround(oa * 255.0));
}

void fill(Picture& picture, const Inside& inside, const Rgb& colour) {
    constexpr int kSub = 8;
    for (int y = 0; y < picture.nHeight; ++y) {
        for (int x = 0; x < picture.nWidth; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx)
                    hits += inside(x + (sx + 0.5) / kSub, y + (sy + 0.5) / kSub) ? 1 : 0;
            if (hits == 0) continue;
            blend(&picture.rgba[(static_cast<size_t>(y) * picture.nWidth + x) * 4], colour,
                  static_cast<double>(hits) / (kSub * kSub));
        }
    }
}

Inside roundedRect(double x0, double y0, double x1, double y1, double r) {
    return [=](double x, double y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        const double cx = std::clamp(x, x0 + r, x1 - r);
        const double cy = std::clamp(y, y0 + r, y1 - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
}

Inside disc(double cx, double cy, double r) {
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Inside ring(double cx, double cy, double outer, double inner) {
    return [=](double x, double y) {
        const double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d <= outer * outer && d >= inner * inner;
    };
}

// A stroke of the given width between two points with round ends.
Inside stroke(double ax, double ay, double bx, double by, double width) {
    return [=](double x, double y) {
        const double vx = bx - ax, vy = by - ay;
        const double len2 = vx * vx + vy * vy;
        const double t = len2 > 0 ? std::clamp(((x - ax) * vx + (y - ay) * vy) / len2, 0.0, 1.0) : 0.0;
        const double dx = x - (ax + t * vx), dy = y - (ay + t * vy);
        return dx * dx + dy * dy <= width * width / 4.0;
    };
}

// An ellipse turned by the angle (radians, clockwise on screen since y runs down).
Inside ellipse(double cx, double cy, double rx, double ry, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return [=](double x, double y) {
        const double u = (x - cx) * c + (y - cy) * s;
        const double v = -(x - cx) * s + (y - cy) * c;
        return (u * u) / (rx * rx) + (v * v) / (ry * ry) <= 1.0;
    };
}

}  // namespace

Picture ShapePainter::paint(PictureShape shape, int width, int height) {
    Picture p(width, height);
    const double w = width, h = height;
    const double s = std::min(w, h) / 64.0;     // the icons are drawn on a 64-unit grid
    switch (shape) {
        case PictureShape::None:
            break;
        case PictureShape::Panel: {
            const double r = std::min(w, h) * 0.29;
            fill(p, roundedRect(0, 0, w, h, r), kRim);
            fill(p, roundedRect(2, 2, w - 2, h - 2, r - 2), kWhite);
            break;
        }
        case PictureShape::ScrollBar:
            fill(p, roundedRect(0.5, 0.5, w - 0.5, h - 0.5, std::min(w, h) / 2.0 - 0.5), kBarGrey);
            break;
        case PictureShape::CheckIcon:
            fill(p, disc(w / 2, h / 2, std::min(w, h) / 2 - 0.5), kInk);
            fill(p, stroke(18 * s, 33 * s, 28 * s, 43 * s, 6.5 * s), kWhite);
            fill(p, stroke(28 * s, 43 * s, 46 * s, 23 * s, 6.5 * s), kWhite);
            break;
        case PictureShape::CoinIcon:
            fill(p, disc(w / 2, h / 2, std::min(w, h) / 2 - 0.5), kInk);
            fill(p, ring(w / 2, h / 2, 27 * s, 24.5 * s), kWhite);
            fill(p, ellipse(27 * s, 41 * s, 7 * s, 5.2 * s, -0.35), kWhite);
            fill(p, stroke(33 * s, 40 * s, 33 * s, 17 * s, 3.4 * s), kWhite);
            fill(p, stroke(33 * s, 17 * s, 41 * s, 25 * s, 3.4 * s), kWhite);
            fill(p, stroke(41 * s, 25 * s, 40 * s, 31 * s, 3.4 * s), kWhite);
            break;
        case PictureShape::Dot:
            fill(p, disc(w / 2, h / 2, std::min(w, h) / 2 - 0.5), kWhite);
            break;
        case PictureShape::CancelIcon:
            fill(p, ring(w / 2, h / 2, 31 * s, 27.5 * s), kWhite);
            fill(p, stroke(22 * s, 22 * s, 42 * s, 42 * s, 5 * s), kWhite);
            fill(p, stroke(42 * s, 22 * s, 22 * s, 42 * s, 5 * s), kWhite);
            break;
    }
    return p;
}

}  // namespace assettool
