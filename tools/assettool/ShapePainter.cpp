// Each picture is a stack of filled shapes painted over a transparent canvas; coverage of a
// pixel is counted on an 8 x 8 grid of sample points so edges stay smooth and deterministic.
#include "tools/assettool/ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace assettool {

namespace {

using Inside = std::function<bool(double x, double y)>;

// A colour without alpha: how strongly it lands on a pixel is passed separately to blend, as
// coverage times opacity, so one constant serves both solid shapes and faint overlays. The braces
// used throughout fill the channels in the order red, green, blue.
struct Rgb {
    uint8_t r, g, b;
};

const Rgb kWhite{255, 255, 255};
const Rgb kInk{32, 32, 32};          // the board's black
const Rgb kRim{214, 214, 214};
const Rgb kBarGrey{110, 110, 110};
// The board's flat palette: its two tile colours and the accents.
const Rgb kTileWhite{245, 245, 245};
const Rgb kYellow{249, 231, 24};
const Rgb kRed{252, 62, 57};
const Rgb kGreen{83, 215, 105};
const Rgb kGrey{166, 166, 166};
const Rgb kBlue{59, 130, 246};

// Straight-alpha "over" of a colour with the given coverage onto a pixel.
void blend(uint8_t* p, const Rgb& c, double alpha) {
    // Besides saving work, this return keeps the division by oa below from becoming 0 / 0 when
    // nothing is laid on a fully transparent pixel.
    if (alpha <= 0.0) return;
    const double da = p[3] / 255.0;
    // Ink 32 at alpha 0.5 over opaque white gives oa = 1 and 32 * 0.5 + 255 * 0.5 = 143.5, stored
    // as 144. White at alpha 0.5 over a transparent pixel has da = 0, so the colour stays 255 and
    // the stored alpha is 128. Callers must keep alpha at or below 1, or oa could pass 1 and
    // overflow the byte.
    const double oa = alpha + da * (1.0 - alpha);
    auto mix = [&](uint8_t dst, uint8_t src) {
        // The sum is weighted by alpha, and dividing by oa turns it back into a straight colour,
        // which is how Picture stores pixels. The clamp absorbs floating-point drift before the
        // value is narrowed to a byte.
        const double v = (src * alpha + dst * da * (1.0 - alpha)) / oa;
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
    };
    p[0] = mix(p[0], c.r);
    p[1] = mix(p[1], c.g);
    p[2] = mix(p[2], c.b);
    p[3] = static_cast<uint8_t>(std::lround(oa * 255.0));
}

// Only the pixels of the box [x0, x1) x [y0, y1) are sampled, so a small shape on a large
// picture costs its own size; opacity scales the coverage, for faint motifs laid over a tile.
void fillWithin(Picture& picture, const Inside& inside, const Rgb& colour, int x0, int y0, int x1, int y1,
                double opacity = 1.0) {
    // Coverage comes in steps of 1/64. The shape test runs 64 times for each pixel of the box, so
    // raising this number makes painting slower with its square.
    constexpr int kSub = 8;
    // The box is cut to the picture here, so callers may pass bounds that hang over an edge, and
    // shapes may be centred outside the picture.
    for (int y = std::max(y0, 0); y < std::min(y1, picture.nHeight); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, picture.nWidth); ++x) {
            int hits = 0;
            // Samples sit in the middle of their sub-squares, from x + 0.0625 to x + 0.9375, and
            // so do not touch the pixel's border. A shape whose straight edges lie on whole pixels
            // therefore covers a pixel completely or not at all, with no grey seam.
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx)
                    hits += inside(x + (sx + 0.5) / kSub, y + (sy + 0.5) / kSub) ? 1 : 0;
            if (hits == 0) continue;
            // With 48 of 64 samples inside and opacity 0.35 the alpha is 0.35 * 48 / 64 = 0.2625.
            // Separate calls do not share coverage: two shapes that each cover half of a pixel
            // give 0.75 together, not 1, so parts meant to join without a seam should overlap.
            blend(&picture.rgba[(static_cast<size_t>(y) * picture.nWidth + x) * 4], colour,
                  opacity * hits / (kSub * kSub));
        }
    }
}

// Samples the whole picture whatever the size of the shape: on a 64 x 64 icon that is 262,144
// tests per call. Large pictures with small shapes should go through fillWithin or the helpers
// that work out its bounds.
void fill(Picture& picture, const Inside& inside, const Rgb& colour, double opacity = 1.0) {
    fillWithin(picture, inside, colour, 0, 0, picture.nWidth, picture.nHeight, opacity);
}

// Moves the point to the nearest place in the inner rectangle that joins the four corner centres,
// and accepts it within r of that place. A radius of 0 gives a plain rectangle. The radius must
// not exceed half of the shorter side, because std::clamp requires its low bound not to be above
// its high bound.
Inside roundedRect(double x0, double y0, double x1, double y1, double r) {
    return [=](double x, double y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        // In a box from 0 to 100 with r = 10, the point (3, 3) moves to (10, 10) at a squared
        // distance of 98 and is inside; (2, 2) gives 128 against 100 and is cut off by the corner.
        const double cx = std::clamp(x, x0 + r, x1 - r);
        const double cy = std::clamp(y, y0 + r, y1 - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
}

// Compares squared distances, so no root is taken for a test that runs 64 times per pixel. The
// radius is copied into the closure, so the result can outlive the caller's variables.
Inside disc(double cx, double cy, double r) {
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

// Takes the outer radius first. Both edges count as inside, and since the radii are squared, the
// inner one must not be negative: -2 would cut the same hole as 2.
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
        // t is the place along the segment nearest to the point, held between 0 and 1, which makes
        // the ends round. For a segment from (0, 0) to (10, 0), the point (13, 0) gets t = 1 and a
        // distance of 3, so it is inside once the width is 6 or more. When both ends coincide t is
        // 0 and the stroke is a disc.
        const double t = len2 > 0 ? std::clamp(((x - ax) * vx + (y - ay) * vy) / len2, 0.0, 1.0) : 0.0;
        const double dx = x - (ax + t * vx), dy = y - (ay + t * vy);
        return dx * dx + dy * dy <= width * width / 4.0;
    };
}

// An ellipse turned by the angle (radians, clockwise on screen since y runs down).
Inside ellipse(double cx, double cy, double rx, double ry, double angle) {
    // The sine and cosine are taken once, when the shape is built, rather than in the test that
    // runs for every sample.
    const double c = std::cos(angle), s = std::sin(angle);
    return [=](double x, double y) {
        // Turns the point back by the angle, so the axes of the ellipse lie along u and v. A
        // positive angle lowers the right-hand end and a negative one raises it, as with the -0.35
        // of the note heads below.
        const double u = (x - cx) * c + (y - cy) * s;
        const double v = -(x - cx) * s + (y - cy) * c;
        // Both radii are divisors here, so neither may be 0.
        return (u * u) / (rx * rx) + (v * v) / (ry * ry) <= 1.0;
    };
}

// A closed polygon by the even-odd rule; the points in order around it.
Inside polygon(std::vector<std::pair<double, double>> points) {
    // The points are moved into the closure, which then owns them. Copying the resulting Inside
    // copies the list as well.
    return [points = std::move(points)](double x, double y) {
        bool in = false;
        // j follows one step behind i and starts at the last point, so the closing edge is tested
        // without repeating the first point in the list. The direction of the points does not
        // matter, and an empty list contains nothing.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const auto& [xi, yi] = points[i];
            const auto& [xj, yj] = points[j];
            // Flips the answer for each edge that crosses the horizontal line through y to the
            // right of x. Comparing both ends with the same strict test counts a corner once where
            // the outline passes through that height, and it skips horizontal edges, so yj - yi is
            // not 0 in the division.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
}

// A five-pointed star with a point straight up; inner radius 0.4 of the outer.
Inside star(double cx, double cy, double r) {
    constexpr double kPi = 3.14159265358979323846;
    std::vector<std::pair<double, double>> points;
    // Ten corners 36 degrees apart, outer and inner in turn, starting straight up because y runs
    // down. The two lowest tips reach only 0.81 r below the centre while the top one reaches r, so
    // callers that want the star to look centred place it slightly below the middle.
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? r : 0.4 * r;
        const double a = -kPi / 2 + i * kPi / 5;
        points.emplace_back(cx + radius * std::cos(a), cy + radius * std::sin(a));
    }
    return polygon(std::move(points));
}

// A crown on the 64-unit grid scaled by s: three points with a ball on each, over a band, so
// the small version keeps its outline.
void paintCrown(Picture& p, double ox, double oy, double s, const Rgb& colour) {
    auto at = [&](double x, double y) { return std::make_pair(ox + x * s, oy + y * s); };
    // The body ends at 46 on the grid and the band starts at 48, which leaves a slit 2 units high
    // that shows what lies behind the crown.
    fill(p, polygon({at(8, 22), at(21, 34), at(32, 14), at(43, 34), at(56, 22), at(52, 46), at(12, 46)}), colour);
    fill(p, roundedRect(ox + 12 * s, oy + 48 * s, ox + 52 * s, oy + 54 * s, 1.5 * s), colour);
    // The balls are centred 2 units above the three points of the outline, and their radius of 4
    // makes them overlap the points. Moving a point in the polygon means moving its ball here too.
    for (const auto& [x, y] : {at(8, 20), at(32, 12), at(56, 20)}) fill(p, disc(x, y, 4 * s), colour);
}

// A two-handled cup on a 64-unit grid scaled by s and moved by (ox, oy): each part is laid in
// ink a little larger first, so the cup keeps an outline on any background.
void paintTrophy(Picture& p, double ox, double oy, double s) {
    const Rgb gold{246, 190, 40};
    const Rgb shine{255, 226, 120};
    // The lower part of an ellipse centred at (32, 12), cut flat at height 9. Its radius of 22
    // brings the bottom to 34, below the top of the stem at 32, so the two join. A positive grow
    // moves the curve and the flat top outwards by that many grid units.
    auto bowl = [=](double grow) -> Inside {
        return [=](double x, double y) {
            const double u = (x - ox) / s, v = (y - oy) / s;
            const double dx = (u - 32) / (16 + grow), dy = (v - 12) / (22 + grow);
            return v >= 9 - grow && dx * dx + dy * dy <= 1.0;
        };
    };
    auto handle = [=](double cx, bool left, double grow) -> Inside {
        // For the outline pass the band of 5 to 9 units becomes 2.5 to 11.5, so ink shows on both
        // the inside and the outside of the handle. The test below then keeps the part of the ring
        // on the outer side of the edge.
        const Inside band = ring(ox + cx * s, oy + 20 * s, (9 + grow) * s, (5 - grow) * s);
        const double edge = ox + (left ? 20 : 44) * s;
        return [=](double x, double y) { return (left ? x <= edge : x >= edge) && band(x, y); };
    };
    auto box = [=](double x0, double y0, double x1, double y1, double grow) {
        // The corner radius grows along with the sides, which keeps the ink margin equally wide
        // round the corners.
        return roundedRect(ox + (x0 - grow) * s, oy + (y0 - grow) * s, ox + (x1 + grow) * s, oy + (y1 + grow) * s,
                           (1.5 + grow) * s);
    };
    constexpr double kLine = 2.5;
    // The whole cup is laid in ink before any gold, so the outline follows the joined silhouette.
    // Painting ink and gold part by part would draw ink lines across gold already laid where the
    // parts meet.
    for (const double grow : {kLine, 0.0}) {
        const Rgb& colour = grow > 0 ? kInk : gold;
        fill(p, handle(18, true, grow), colour);
        fill(p, handle(46, false, grow), colour);
        fill(p, bowl(grow), colour);
        fill(p, box(29, 32, 35, 45, grow), colour);
        fill(p, box(21, 44, 43, 50, grow), colour);
        fill(p, box(17, 50, 47, 56, grow), colour);
    }
    fill(p, ellipse(ox + 24 * s, oy + 18 * s, 3 * s, 7 * s, 0.15), shine);
    fill(p, star(ox + 32 * s, oy + 19 * s, 6 * s), shine);
}

// A play triangle pointing right, centred on its box of side d (nudged right so it looks centred).
Inside playTriangle(double cx, double cy, double d) {
    // The triangle is d high and 0.86 d wide, close to equilateral. For d = 100 it runs from 36
    // left of cx to 50 right of it.
    const double x0 = cx - 0.36 * d, x1 = cx + 0.5 * d;
    return polygon({{x0, cy - 0.5 * d}, {x1, cy}, {x0, cy + 0.5 * d}});
}

// An eighth note on a 64-unit grid scaled by s and moved by (ox, oy).
void paintNote(Picture& p, double ox, double oy, double s, const Rgb& colour) {
    // The note fills roughly 14 to 49 across and 6 to 54 down on its grid, so its visible middle
    // is near (32, 30). That is why callers that put it on the centre of a disc subtract 32 and 30
    // units instead of 32 and 32.
    fill(p, ellipse(ox + 25 * s, oy + 46 * s, 11 * s, 8 * s, -0.35), colour);
    fill(p, stroke(ox + 34 * s, oy + 44 * s, ox + 34 * s, oy + 9 * s, 5.5 * s), colour);
    // The flag is two strokes that share the point (46, 21); their round ends close the bend. The
    // parts are opaque and of one colour, so their order does not change the inside of the note.
    fill(p, stroke(ox + 34 * s, oy + 9 * s, ox + 46 * s, oy + 21 * s, 5.5 * s), colour);
    fill(p, stroke(ox + 46 * s, oy + 21 * s, ox + 45 * s, oy + 31 * s, 5.5 * s), colour);
}

// Two eighth notes joined by a beam, on a 64-unit grid scaled by s and moved by (ox, oy).
void paintBeamedNotes(Picture& p, double ox, double oy, double s, const Rgb& colour) {
    fill(p, ellipse(ox + 17 * s, oy + 49 * s, 9 * s, 6.5 * s, -0.35), colour);
    fill(p, ellipse(ox + 45 * s, oy + 43 * s, 9 * s, 6.5 * s, -0.35), colour);
    // The stems are 4.5 wide and centred on 24.5 and 52.5, so their outer edges fall on 22.25 and
    // 54.75, the same numbers the beam below uses for its ends. Change the stem width and the beam
    // has to follow.
    fill(p, stroke(ox + 24.5 * s, oy + 47 * s, ox + 24.5 * s, oy + 15 * s, 4.5 * s), colour);
    fill(p, stroke(ox + 52.5 * s, oy + 41 * s, ox + 52.5 * s, oy + 9 * s, 4.5 * s), colour);
    fill(p, polygon({{ox + 22.25 * s, oy + 11 * s}, {ox + 54.75 * s, oy + 4 * s},
                     {ox + 54.75 * s, oy + 13 * s}, {ox + 22.25 * s, oy + 20 * s}}), colour);
}

// A skull on a 64-unit grid scaled by s and moved by (ox, oy): a round cranium over a jaw,
// the sockets, nose and the gaps between the teeth in the board's black.
void paintSkull(Picture& p, double ox, double oy, double s) {
    const Rgb bone{236, 232, 222};
    auto at = [&](double x, double y) { return std::make_pair(ox + x * s, oy + y * s); };
    fill(p, disc(ox + 32 * s, oy + 27 * s, 22 * s), bone);
    // The jaw starts at 36, well above the bottom of the cranium at 49, so the two bone shapes
    // merge into one. The ink features come after both, otherwise the jaw would cover the nose and
    // the tooth gaps.
    fill(p, roundedRect(ox + 19 * s, oy + 36 * s, ox + 45 * s, oy + 58 * s, 5 * s), bone);
    fill(p, ellipse(ox + 23.5 * s, oy + 30 * s, 6.5 * s, 7.5 * s, 0.2), kInk);
    fill(p, ellipse(ox + 40.5 * s, oy + 30 * s, 6.5 * s, 7.5 * s, -0.2), kInk);
    fill(p, polygon({at(32, 37), at(35.5, 44), at(28.5, 44)}), kInk);
    for (double x : {26.5, 32.0, 37.5}) fill(p, stroke(ox + x * s, oy + 49 * s, ox + x * s, oy + 56 * s, 2 * s), kInk);
}

// A pointing hand on a 96 x 72 grid scaled by s: a white glove outlined in ink, the index
// finger stretched out to the left (its tip at (2, 22)), the other fingers folded under it, the
// thumb along its top and a blue cuff at the wrist. Each part is laid in ink a little larger
// first, so the parts laid later keep an ink line where they overlap the earlier ones.
void paintFinger(Picture& p, double s) {
    constexpr double kLine = 3.0;
    auto at = [&](double v) { return v * s; };
    // Lays ink and colour for one part before the next part starts, unlike paintTrophy, which inks
    // everything first. The ink of a later part therefore cuts across the earlier ones and
    // separates the fingers from the palm.
    auto part = [&](const std::function<Inside(double grow)>& shape, const Rgb& colour) {
        fill(p, shape(kLine), kInk);
        fill(p, shape(0.0), colour);
    };
    auto bar = [&](double ax, double ay, double bx, double by, double width) {
        // A stroke's width is its full thickness, so it grows by twice the margin, while the box
        // below moves each side by the margin once. The inner lambda copies at, but at refers to
        // s, so these shape makers must be used before paintFinger returns.
        return [=](double grow) { return stroke(at(ax), at(ay), at(bx), at(by), at(width + 2 * grow)); };
    };
    auto box = [&](double x0, double y0, double x1, double y1, double r) {
        return [=](double grow) { return roundedRect(at(x0 - grow), at(y0 - grow), at(x1 + grow), at(y1 + grow), at(r + grow)); };
    };
    // The calls run from back to front. Reordering them changes which finger appears to lie over
    // which, and where the ink lines between them fall.
    part(box(44, 16, 86, 64, 13), kWhite);                 // the palm
    part(bar(43, 56, 58, 56, 11), kWhite);                 // three folded fingers, the lowest first
    part(bar(41, 45.5, 58, 45.5, 11), kWhite);
    part(bar(40, 35, 58, 35, 11), kWhite);
    part(bar(9, 22, 56, 22, 13), kWhite);                  // the index finger
    part(bar(56, 12, 71, 6.5, 10), kWhite);                // the thumb
    part(box(84, 18, 93, 62, 3), kBlue);                   // the cuff
}

// A faint 3 x 3 grid of small rounded tiles over a tile of the given colour.
void paintTileMotif(Picture& p, const Rgb& base, const Rgb& motif, double opacity) {
    const double w = p.nWidth, h = p.nHeight;
    // The base covers the picture edge to edge with square corners, so the motif is blended onto
    // an opaque tile and not onto transparency.
    fill(p, roundedRect(0, 0, w, h, 0), base);
    const double cw = w / 3, ch = h / 3;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Keeps the cells whose row and column add up to an even number: the four corners and
            // the centre, five tiles in a chequered pattern.
            if ((row + col) % 2 != 0) continue;
            // The margin of 0.18 on either side leaves 0.64 of a cell. With cells 100 wide, the
            // first tile runs from 18 to 82.
            const double x0 = col * cw + 0.18 * cw, y0 = row * ch + 0.18 * ch;
            fill(p, roundedRect(x0, y0, x0 + 0.64 * cw, y0 + 0.64 * ch, 0.12 * std::min(cw, ch)), motif, opacity);
        }
    }
}

// The automatic cell's badge on the 64-unit grid scaled by s: a letter "A" of strokes, and over
// it an arc with an arrow head that says the colours turn by themselves.
void paintAutoBadge(Picture& p, double ox, double oy, double s) {
    constexpr double kPi = 3.14159265358979323846;
    auto at = [&](double x, double y) { return std::make_pair(ox + x * s, oy + y * s); };
    auto line = [&](std::pair<double, double> a, std::pair<double, double> b, double width) {
        fill(p, stroke(a.first, a.second, b.first, b.second, width * s), kWhite);
    };
    line(at(22, 48), at(32, 22), 5.5);
    line(at(32, 22), at(42, 48), 5.5);
    // At height 39 the centre lines of the legs are at about 25.5 and 38.5, so the crossbar from
    // 26 to 38 ends inside them.
    line(at(26, 39), at(38, 39), 4.5);
    // The arc from the left round over the top to the right, where the head points down.
    const double cx = ox + 32 * s, cy = oy + 34 * s, r = 25 * s;
    // A band 3.2 units thick at radius 25, limited by angle: from -0.95 pi, just above the left
    // end of the horizontal, over the top to -0.12 pi on the right. It is a test of its own
    // because ring has no angular limits.
    fill(p, [=](double x, double y) {
        const double d = std::hypot(x - cx, y - cy);
        if (d > r + 1.6 * s || d < r - 1.6 * s) return false;
        const double a = std::atan2(y - cy, x - cx);     // y runs down: the top half is negative
        return a < -0.12 * kPi && a > -0.95 * kPi;
    }, kWhite);
    // The same angle as the right-hand limit of the arc above; the two have to change together or
    // the head leaves the arc's end. On the grid the head is anchored at about (55.2, 24.8).
    const double ha = -0.12 * kPi;
    const double hx = cx + r * std::cos(ha), hy = cy + r * std::sin(ha);
    fill(p, polygon({{hx - 6 * s, hy - 3 * s}, {hx + 6 * s, hy - 3 * s}, {hx, hy + 6 * s}}), kWhite);
}

// A disc, a rounded box or a stroke filled within its own bounds (the posters are large).
void fillDisc(Picture& p, double cx, double cy, double r, const Rgb& c, double opacity = 1.0) {
    // The cast truncates, so the box is widened by a pixel or more on each side to hold the partly
    // covered edge. For cx = 10.5 and r = 4.2 the box runs from 5 up to but not including 16,
    // while the disc spans 6.3 to 14.7. Bounds that are too tight would clip the smooth edge.
    fillWithin(p, disc(cx, cy, r), c, static_cast<int>(cx - r) - 1, static_cast<int>(cy - r) - 1,
               static_cast<int>(cx + r) + 2, static_cast<int>(cy + r) + 2, opacity);
}
void fillBox(Picture& p, double x0, double y0, double x1, double y1, double r, const Rgb& c) {
    // A box that starts at 0 asks for pixel -1, which fillWithin cuts away.
    fillWithin(p, roundedRect(x0, y0, x1, y1, r), c, static_cast<int>(x0) - 1, static_cast<int>(y0) - 1,
               static_cast<int>(x1) + 2, static_cast<int>(y1) + 2);
}
void fillStroke(Picture& p, double ax, double ay, double bx, double by, double width, const Rgb& c) {
    // Half the width covers the round ends, and two more pixels allow for the truncation and the
    // exclusive upper bound.
    const double m = width / 2 + 2;
    fillWithin(p, stroke(ax, ay, bx, by, width), c, static_cast<int>(std::min(ax, bx) - m),
               static_cast<int>(std::min(ay, by) - m), static_cast<int>(std::max(ax, bx) + m),
               static_cast<int>(std::max(ay, by) + m));
}
void noteWithin(Picture& p, double ox, double oy, double s, const Rgb& c) {
    // The note is painted on a small transparent canvas of its own and then laid over the target,
    // so its cost depends on the note's size and not on the poster's. With s = 1.7 the canvas is
    // 110 x 110 pixels.
    Picture note(static_cast<int>(64 * s) + 2, static_cast<int>(64 * s) + 2);
    paintNote(note, 0, 0, s, c);
    for (int y = 0; y < note.nHeight; ++y) {
        for (int x = 0; x < note.nWidth; ++x) {
            // The origin is cut to whole pixels, so the note can land up to a pixel away from the
            // exact position; its own smooth edge is kept as it is.
            const int px = static_cast<int>(ox) + x, py = static_cast<int>(oy) + y;
            // Pixels that fall outside the target are dropped, so a note may hang over an edge.
            if (px < 0 || py < 0 || px >= p.nWidth || py >= p.nHeight) continue;
            const uint8_t* n = &note.rgba[(static_cast<size_t>(y) * note.nWidth + x) * 4];
            // Pixels are stored with straight alpha, so the colour can be passed on unchanged with
            // its alpha as coverage. The untouched pixels of the small canvas have alpha 0, and
            // blend returns at once for them.
            blend(&p.rgba[(static_cast<size_t>(py) * p.nWidth + px) * 4], Rgb{n[0], n[1], n[2]}, n[3] / 255.0);
        }
    }
}

// The sibling product's poster, on a 480 x 720 grid scaled by u: a board of four rows with
// one black tile each, a yellow badge with a "2" on its corner, the game's red note disc and
// a green play button.
void paintSiblingPoster(Picture& p, double u) {
    const Rgb navy{28, 32, 58};
    // The background takes the picture's real size and not the 480 x 720 grid, so it reaches the
    // edges even when the proportions differ. The rest of the poster is placed from the top left
    // corner in units of u.
    fillBox(p, 0, 0, p.nWidth, p.nHeight, 28 * u, navy);
    // Six small dots 80 units apart, at heights that alternate between 40 and 64.
    for (int i = 0; i < 6; ++i) fillDisc(p, (40 + i * 80) * u, (40 + (i % 2) * 24) * u, 3 * u, kYellow, 0.8);
    fillBox(p, 54 * u, 84 * u, 426 * u, 456 * u, 14 * u, kRim);
    // The column of the black tile for each row from the top; the values are indexes from 0 to 3.
    const int blackColumn[4] = {1, 3, 0, 2};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const double x0 = (60 + col * 90) * u, y0 = (90 + row * 90) * u;
            // Each cell is 90 units and its tile 86, so neighbours are 4 units apart: the first
            // tile runs from 62 to 148 and the next starts at 152. The grey board shows through
            // the gaps.
            fillBox(p, x0 + 2 * u, y0 + 2 * u, x0 + 88 * u, y0 + 88 * u, 4 * u,
                    col == blackColumn[row] ? kInk : kTileWhite);
        }
    }
    // The "2" of the second edition: an arc, a diagonal and a foot, in ink on yellow.
    fillDisc(p, 404 * u, 104 * u, 64 * u, kWhite);
    fillDisc(p, 404 * u, 104 * u, 58 * u, kYellow);
    constexpr double kPi = 3.14159265358979323846;
    const double cx = 404 * u, cy = 90 * u, r = 20 * u, stem = 10 * u;
    // The arc starts at 1.1 pi, on the left and a little above the centre, and runs clockwise in
    // ten steps of 20.7 degrees to 2.25 pi, the lower right. Each step is a straight stroke whose
    // round ends hide the joints.
    double px = cx + r * std::cos(kPi * 1.1), py = cy + r * std::sin(kPi * 1.1);
    for (int i = 1; i <= 10; ++i) {
        const double a = kPi * 1.1 + i * (kPi * 1.15) / 10;
        const double nx = cx + r * std::cos(a), ny = cy + r * std::sin(a);
        fillStroke(p, px, py, nx, ny, stem, kInk);
        px = nx;
        py = ny;
    }
    // px and py still hold the last point of the arc, so the diagonal continues from there without
    // a gap. Its foot is the starting point of the stroke below.
    fillStroke(p, px, py, cx - 22 * u, cy + 40 * u, stem, kInk);
    fillStroke(p, cx - 22 * u, cy + 40 * u, cx + 24 * u, cy + 40 * u, stem, kInk);
    // The game's note disc over the board's foot.
    fillDisc(p, 240 * u, 456 * u, 66 * u, kWhite);
    fillDisc(p, 240 * u, 456 * u, 60 * u, kRed);
    // Subtracting 32 and 30 note units puts the visible middle of the note on the centre of the
    // red disc.
    noteWithin(p, 240 * u - 32 * 1.7 * u, 456 * u - 30 * 1.7 * u, 1.7 * u, kWhite);
    noteWithin(p, 48 * u, 520 * u, 1.1 * u, kWhite);
    noteWithin(p, 362 * u, 508 * u, 1.0 * u, kYellow);
    // The button is 80 units high with a radius of 40, exactly half, so its ends are full
    // half-circles.
    fillBox(p, 120 * u, 584 * u, 360 * u, 664 * u, 40 * u, kGreen);
    const double tx = 240 * u, ty = 624 * u, d = 40 * u;
    // The box reaches d to each side while the triangle needs at most half of that, so nothing is
    // clipped and the rest of the poster is not sampled.
    fillWithin(p, playTriangle(tx, ty, d), kWhite, static_cast<int>(tx - d), static_cast<int>(ty - d),
               static_cast<int>(tx + d), static_cast<int>(ty + d));
}

// The second game's poster, on the same grid: a piano keyboard under a spotlight with coloured
// notes rising from it, confetti, and a yellow play button.
void paintPianoPoster(Picture& p, double u) {
    const Rgb plum{122, 38, 120};
    fillBox(p, 0, 0, p.nWidth, p.nHeight, 28 * u, plum);
    // Two faint discs with one centre imitate a light that is stronger in the middle: the outer
    // part gets 0.1, and the inner part 1 - 0.9 * 0.92, about 0.17.
    fillDisc(p, 240 * u, 280 * u, 230 * u, kWhite, 0.1);
    fillDisc(p, 240 * u, 280 * u, 150 * u, kWhite, 0.08);
    const Rgb confetti[5] = {kYellow, kGreen, kBlue, kRed, kWhite};
    for (int i = 0; i < 14; ++i) {
        // Multiplying by a fixed number and taking the remainder scatters the dots without a
        // random source, so the picture is the same on each run. For i = 5 the dot is yellow, at
        // (95, 81), with radius 4 + 2 * 2 = 8.
        fillDisc(p, (30 + (i * 97) % 420) * u, (36 + (i * 53) % 220) * u, (4 + i % 3 * 2) * u, confetti[i % 5]);
    }
    fillBox(p, 34 * u, 324 * u, 446 * u, 536 * u, 12 * u, kInk);
    for (int k = 0; k < 8; ++k) {
        const double x0 = (40 + k * 50) * u;
        // A key is 47 units wide on a spacing of 50, and the black case behind it shows as a line
        // of 3 units between neighbours.
        fillBox(p, x0 + 1.5 * u, 330 * u, x0 + 48.5 * u, 530 * u, 6 * u, kTileWhite);
    }
    // A black key sits on the border to the right of white key k: k = 0 gives the range 75 to 105
    // around x = 90. Borders 2 and 6 have none, which is the grouping of two and three on a real
    // keyboard. They must be painted after the white keys they overlap.
    for (int k : {0, 1, 3, 4, 5}) {
        const double x = (40 + (k + 1) * 50) * u;
        fillBox(p, x - 15 * u, 330 * u, x + 15 * u, 452 * u, 4 * u, kInk);
    }
    noteWithin(p, 70 * u, 150 * u, 1.6 * u, kYellow);
    noteWithin(p, 190 * u, 90 * u, 1.8 * u, kWhite);
    noteWithin(p, 318 * u, 160 * u, 1.5 * u, kGreen);
    fillBox(p, 120 * u, 584 * u, 360 * u, 664 * u, 40 * u, kYellow);
    const double tx = 240 * u, ty = 624 * u, d = 40 * u;
    fillWithin(p, playTriangle(tx, ty, d), kInk, static_cast<int>(tx - d), static_cast<int>(ty - d),
               static_cast<int>(tx + d), static_cast<int>(ty + d));
}

// A cloud band drawn as a density field rather than hard shapes: a flat core across the middle
// and puffs along both edges, each fading out over a soft rim. Distances across x wrap round
// the picture's width, so the left and right ends join when it is repeated.
void paintCloudBand(Picture& p) {
    const double w = p.nWidth, h = p.nHeight;
    const double rim = 0.07 * h;
    // Returns 0.5 exactly on the edge, 1 from one rim inside and 0 from one rim outside, with a
    // smooth curve between. At a height of 100 the rim is 7, so the fade is 14 pixels wide.
    auto soft = [rim](double inside) {      // inside: distance within the edge (negative outside)
        const double t = std::clamp(0.5 + inside / (2.0 * rim), 0.0, 1.0);
        return t * t * (3.0 - 2.0 * t);
    };
    struct Puff {
        double x, y, r;
    };
    std::vector<Puff> puffs;
    constexpr int kTop = 7, kBottom = 6;
    for (int i = 0; i < kTop; ++i) {
        // The sines of the index only vary position and size, and they give the same values each
        // time. The lift stays between 0 and 0.12 h, and the radius below between 0.15 h and 0.20
        // h.
        const double lift = 0.06 * h * (1.0 + std::sin(i * 2.3));
        puffs.push_back({(i + 0.5) * w / kTop + 0.03 * w * std::sin(i * 1.3), 0.42 * h - lift,
                         (0.15 + 0.05 * (0.5 + 0.5 * std::cos(i * 1.9))) * h});
    }
    for (int i = 0; i < kBottom; ++i) {
        const double drop = 0.05 * h * (1.0 + std::cos(i * 2.9));
        // The lower puffs start at i and not at i + 0.5, and there are six against seven, so they
        // do not line up with the upper ones. Their radius stays between 0.13 h and 0.17 h.
        puffs.push_back({i * w / kBottom + 0.04 * w * std::cos(i * 1.1), 0.58 * h + drop,
                         (0.13 + 0.04 * (0.5 + 0.5 * std::sin(i * 2.1))) * h});
    }
    // Each pixel is tested once at its centre instead of 64 times, since the soft rim already
    // smooths the edges.
    for (int y = 0; y < p.nHeight; ++y) {
        for (int x = 0; x < p.nWidth; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            double density = soft(0.14 * h - std::fabs(py - 0.5 * h));
            for (const Puff& puff : puffs) {
                double dx = std::fabs(px - puff.x);
                // w - dx is the distance measured the other way round the picture. At a width of
                // 400, a pixel at 395 and a puff at 16 are 379 apart directly but 21 across the
                // join. It relies on the puff centres lying within the picture, as the formulas
                // above ensure.
                dx = std::min(dx, w - dx);
                const double dy = py - puff.y;
                // Takes the strongest density and does not add them up, so places where puffs
                // overlap do not saturate into a hard outline.
                density = std::max(density, soft(puff.r - std::sqrt(dx * dx + dy * dy)));
            }
            blend(&p.rgba[(static_cast<size_t>(y) * p.nWidth + x) * 4], kWhite, density);
        }
    }
}


// The event boards' pictures on the 64-unit grid scaled by s and moved by (ox, oy), or filling
// the picture (the cell pictures).
const Rgb kFestiveRed{214, 40, 40};
const Rgb kDeepRed{150, 20, 24};
const Rgb kGold{242, 190, 60};

// The icons use ox, oy and s through the small helpers below. The cloths, the four cards with a
// ground colour and the sky ignore those arguments and fit themselves to the picture's width and
// height.
void paintEventPicture(Picture& p, PictureShape shape, double ox, double oy, double s) {
    const double w = p.nWidth, h = p.nHeight;
    auto at = [&](double x, double y) { return std::make_pair(ox + x * s, oy + y * s); };
    auto box = [&](double x0, double y0, double x1, double y1, double r) {
        return roundedRect(ox + x0 * s, oy + y0 * s, ox + x1 * s, oy + y1 * s, r * s);
    };
    auto dot = [&](double x, double y, double r) { return disc(ox + x * s, oy + y * s, r * s); };
    auto line = [&](double ax, double ay, double bx, double by, double width) {
        return stroke(ox + ax * s, oy + ay * s, ox + bx * s, oy + by * s, width * s);
    };
    switch (shape) {
        case PictureShape::RedPacket:
            fill(p, box(12, 4, 52, 60, 5), kFestiveRed);
            fill(p, ellipse(ox + 32 * s, oy + 14 * s, 21 * s, 12 * s, 0), kDeepRed);
            // Laid after the dark ellipse, this box hides the part of it above 14, and the lower
            // curve that remains reads as the edge of the flap.
            fill(p, box(12, 4, 52, 14, 5), kFestiveRed);
            fill(p, dot(32, 26, 8), kGold);
            fill(p, dot(32, 26, 4), kDeepRed);
            fill(p, box(18, 46, 46, 50, 2), kGold);
            break;
        case PictureShape::FireCracker:
            fill(p, line(32, 12, 40, 3, 2.5), kGrey);
            fill(p, star(ox + 41 * s, oy + 4 * s, 5 * s), kYellow);
            fill(p, box(20, 12, 44, 60, 4), kFestiveRed);
            for (double y : {16.0, 34.0, 52.0}) fill(p, box(20, y, 44, y + 4, 1), kGold);
            break;
        case PictureShape::ChineseKnot:
            fill(p, ring(ox + 32 * s, oy + 7 * s, 5 * s, 2.5 * s), kFestiveRed);
            fill(p, polygon({at(32, 10), at(52, 30), at(32, 50), at(12, 30)}), kFestiveRed);
            // The lines run parallel to the sides of the diamond, at a quarter, a half and three
            // quarters of the way across. For t = 0.5 the first one goes from (22, 20) to (42,
            // 40), so both ends lie on the outline.
            for (int i = 1; i < 4; ++i) {
                const double t = i / 4.0;
                fill(p, line(32 - 20 * t, 10 + 20 * t, 52 - 20 * t, 30 + 20 * t, 2), kDeepRed);
                fill(p, line(32 + 20 * t, 10 + 20 * t, 12 + 20 * t, 30 + 20 * t, 2), kDeepRed);
            }
            fill(p, dot(32, 53, 3.5), kGold);
            for (double x : {28.0, 32.0, 36.0}) fill(p, line(32, 55, x, 63, 2), kFestiveRed);
            break;
        case PictureShape::Peach:
            fill(p, dot(26, 38, 18), Rgb{250, 150, 160});
            fill(p, dot(38, 38, 18), Rgb{250, 150, 160});
            fill(p, polygon({at(16, 28), at(32, 12), at(48, 28)}), Rgb{250, 150, 160});
            // The highlight sits off-centre on the flesh, and the crease comes after it so that it
            // stays visible over the lighter patch.
            fill(p, dot(36, 40, 12), Rgb{255, 190, 190});
            fill(p, line(32, 16, 30, 48, 2), Rgb{220, 100, 120});
            fill(p, ellipse(ox + 22 * s, oy + 12 * s, 10 * s, 5 * s, -0.5), kGreen);
            fill(p, ellipse(ox + 42 * s, oy + 12 * s, 10 * s, 5 * s, 0.5), kGreen);
            break;
        case PictureShape::GoldCoin:
            fill(p, dot(32, 32, 30), Rgb{200, 145, 30});
            fill(p, dot(32, 32, 26), kGold);
            fill(p, ring(ox + 32 * s, oy + 32 * s, 20 * s, 18 * s), Rgb{200, 145, 30});
            fill(p, box(25, 25, 39, 39, 1), Rgb{200, 145, 30});
            fill(p, box(27.5, 27.5, 36.5, 36.5, 0.5), Rgb{0, 0, 0});
            break;
        case PictureShape::Blessing:
            fill(p, polygon({at(32, 1), at(63, 32), at(32, 63), at(1, 32)}), kGold);
            fill(p, polygon({at(32, 6), at(58, 32), at(32, 58), at(6, 32)}), kFestiveRed);
            // Six petals of radius 5 placed every 60 degrees, 9 units from the centre; the yellow
            // dot painted afterwards covers the place where they come together.
            for (int i = 0; i < 6; ++i) {
                const double a = i * 3.14159265358979323846 / 3;
                fill(p, dot(32 + 9 * std::cos(a), 32 + 9 * std::sin(a), 5), kGold);
            }
            fill(p, dot(32, 32, 5), kYellow);
            break;
        case PictureShape::WhiteGold:
        case PictureShape::BlackBlue: {
            const bool gold = shape == PictureShape::WhiteGold;
            const Rgb cloth = gold ? Rgb{246, 242, 228} : Rgb{46, 78, 178};
            const Rgb band = gold ? Rgb{204, 168, 82} : Rgb{18, 18, 26};
            fill(p, roundedRect(0, 0, w, h, 0), cloth);
            // Five stripes fill the height. At 100 pixels a period is 20: the first 12.4 show the
            // cloth and the last 7.6 the band.
            const double period = h / 5.0;
            fill(p, [=](double, double y) { return std::fmod(y, period) > 0.62 * period; }, band);
            // Lace dots along each band, so the two read as cloth at a glance.
            fill(p, [=](double x, double y) {
                const double cy = (std::floor(y / period) + 0.81) * period;
                // The dots are centred on the middle of the band, 0.81 being halfway between 0.62
                // and 1, and on the middle of eight equal columns. The comparison with 0.01 *
                // period * period makes their radius a tenth of a period, well within the band.
                const double cx = (std::floor(x / (w / 8)) + 0.5) * (w / 8);
                return (x - cx) * (x - cx) + (y - cy) * (y - cy) < 0.01 * period * period;
            }, cloth);
            break;
        }
        case PictureShape::ActivityLantern:
            fill(p, line(32, 2, 32, 10, 2.5), kGold);
            fill(p, ellipse(ox + 32 * s, oy + 32 * s, 24 * s, 20 * s, 0), kFestiveRed);
            // The ellipses have half-widths of 4, 14 and 24 units and share one centre, so their
            // faint layers add up towards the middle, to 1 - 0.65 * 0.65 * 0.65, about 0.73, and
            // give the lantern a rounded look.
            for (double x : {22.0, 32.0, 42.0}) fill(p, ellipse(ox + 32 * s, oy + 32 * s, (x - 18) * s, 20 * s, 0), kDeepRed, 0.35);
            fill(p, box(22, 9, 42, 14, 2), kGold);
            fill(p, box(22, 50, 42, 55, 2), kGold);
            for (double x : {29.0, 32.0, 35.0}) fill(p, line(32, 55, x, 63, 2), kGold);
            break;
        case PictureShape::ActivityGift:
            fill(p, box(8, 22, 56, 60, 3), kGreen);
            fill(p, box(5, 16, 59, 26, 3), Rgb{60, 180, 90});
            fill(p, box(28, 16, 36, 60, 0), kRed);
            fill(p, ellipse(ox + 23 * s, oy + 11 * s, 9 * s, 6 * s, 0.4), kRed);
            fill(p, ellipse(ox + 41 * s, oy + 11 * s, 9 * s, 6 * s, -0.4), kRed);
            fill(p, dot(32, 15, 4), kDeepRed);
            break;
        case PictureShape::ActivityMoon: {
            const Inside outer = dot(30, 34, 26), inner = dot(42, 26, 22);
            // The bite is part of the test and not a second shape, so the canvas stays transparent
            // there. Painting over it would need a known background colour.
            fill(p, [=](double x, double y) { return outer(x, y) && !inner(x, y); }, kYellow);
            fill(p, star(ox + 48 * s, oy + 44 * s, 9 * s), kYellow);
            break;
        }
        case PictureShape::ActivityHeart:
            fill(p, dot(21, 24, 15), kRed);
            fill(p, dot(43, 24, 15), kRed);
            // The two discs form the lobes, and this shape fills the point below and the hollow
            // between them.
            fill(p, polygon({at(7.5, 30), at(32, 58), at(56.5, 30), at(32, 20)}), kRed);
            break;
        case PictureShape::ActivityPanda:
        case PictureShape::ActivityBomb:
        case PictureShape::ActivityBalloon:
        case PictureShape::ActivityNoteCard: {
            const Rgb ground = shape == PictureShape::ActivityPanda   ? Rgb{200, 228, 250}
                               : shape == PictureShape::ActivityBomb  ? Rgb{250, 150, 40}
                               : shape == PictureShape::ActivityBalloon ? Rgb{255, 236, 200}
                                                                      : Rgb{30, 50, 120};
            fill(p, roundedRect(0, 0, w, h, 0), ground);
            // The subject takes nine tenths of the shorter side and is centred on its own, apart
            // from s. On a 100 x 100 picture it is 90 pixels wide with a margin of 5, while the
            // ground fills the picture.
            const double u = std::min(w, h) / 64.0 * 0.9;
            const double cx = (w - 64 * u) / 2, cy = (h - 64 * u) / 2;
            auto d = [&](double x, double y, double r) { return disc(cx + x * u, cy + y * u, r * u); };
            if (shape == PictureShape::ActivityPanda) {
                fill(p, d(16, 16, 9), kInk);
                fill(p, d(48, 16, 9), kInk);
                fill(p, d(32, 36, 24), kWhite);
                fill(p, ellipse(cx + 23 * u, cy + 33 * u, 6 * u, 8 * u, 0.5), kInk);
                fill(p, ellipse(cx + 41 * u, cy + 33 * u, 6 * u, 8 * u, -0.5), kInk);
                // The light dots go on top of the dark eye patches and therefore have to come
                // after them.
                fill(p, d(24, 32, 2.5), kWhite);
                fill(p, d(40, 32, 2.5), kWhite);
                fill(p, ellipse(cx + 32 * u, cy + 45 * u, 4 * u, 3 * u, 0), kInk);
            } else if (shape == PictureShape::ActivityBomb) {
                fill(p, d(30, 38, 20), kInk);
                fill(p, d(24, 32, 5), Rgb{90, 90, 90});
                fill(p, stroke(cx + 42 * u, cy + 22 * u, cx + 50 * u, cy + 12 * u, 3 * u), Rgb{150, 110, 60});
                fill(p, star(cx + 52 * u, cy + 10 * u, 8 * u), kYellow);
            } else if (shape == PictureShape::ActivityBalloon) {
                fill(p, stroke(cx + 32 * u, cy + 46 * u, cx + 28 * u, cy + 63 * u, 1.5 * u), kGrey);
                fill(p, ellipse(cx + 32 * u, cy + 24 * u, 17 * u, 21 * u, 0), kRed);
                fill(p, polygon({{cx + 29 * u, cy + 48 * u}, {cx + 35 * u, cy + 48 * u}, {cx + 32 * u, cy + 43 * u}}), kRed);
                fill(p, ellipse(cx + 25 * u, cy + 16 * u, 4 * u, 7 * u, 0.4), kWhite, 0.6);
            } else {
                paintNote(p, cx, cy, u, kWhite);
            }
            break;
        }
        case PictureShape::ActivitySky: {
            for (int y = 0; y < p.nHeight; ++y) {
                // t goes from 0 in the top row to 1 in the bottom row. The lower limit of 1 avoids
                // a division by 0 in a picture one row high.
                const double t = static_cast<double>(y) / std::max(1, p.nHeight - 1);
                const Rgb c{static_cast<uint8_t>(90 + 150 * t), static_cast<uint8_t>(160 + 80 * t), 250};
                // With an alpha of 1 blend stores the colour as it is, so the gradient is written
                // pixel by pixel without sampling.
                for (int x = 0; x < p.nWidth; ++x) blend(&p.rgba[(static_cast<size_t>(y) * p.nWidth + x) * 4], c, 1.0);
            }
            fill(p, disc(0.75 * w, 0.2 * h, 0.08 * w), kYellow);
            // The hills are ellipses centred just below the bottom edge, so only their tops show:
            // this one rises to 1.02 h - 0.2 h = 0.82 h.
            fill(p, ellipse(0.25 * w, 1.02 * h, 0.55 * w, 0.2 * h, 0), Rgb{96, 180, 90});
            fill(p, ellipse(0.85 * w, 1.05 * h, 0.5 * w, 0.16 * h, 0), Rgb{70, 150, 70});
            break;
        }
        default:
            break;
    }
}

// The battle's lock spinner on a 64-unit grid: twelve rounded spokes, the one at the top
// fully white and each next one clockwise fainter, so turning the picture reads as motion.
void paintSpinner(Picture& p, double s) {
    constexpr double kPi = 3.14159265358979323846;
    const double cx = 32 * s, cy = 32 * s;
    for (int i = 0; i < 12; ++i) {
        const double a = -kPi / 2 - i * kPi / 6;
        const double c = std::cos(a), n = std::sin(a);
        // A spoke runs from 15 to 27 units from the centre, and its round end reaches 30 of the 32
        // available. The opacity falls by 0.07 per spoke, from 1 for the first to 0.23 for the
        // twelfth.
        fill(p, stroke(cx + 15 * s * c, cy + 15 * s * n, cx + 27 * s * c, cy + 27 * s * n, 6 * s), kWhite,
             1.0 - i * 0.07);
    }
}

// A warning sign on a 64-unit grid: an amber triangle with rounded corners (its edges laid as
// thick round strokes over the flat triangle) and an ink exclamation mark.
void paintWarningSign(Picture& p, double s) {
    const Rgb amber{255, 183, 27};
    const double ax = 32 * s, ay = 9 * s, bx = 56 * s, by = 52 * s, cx = 8 * s, cy = 52 * s, t = 8 * s;
    fill(p, polygon({{ax, ay}, {bx, by}, {cx, cy}}), amber);
    // The strokes are 8 units thick, so they add 4 units round the triangle and round its corners
    // with that radius. The sign therefore spans 4 to 60 across and 5 to 56 down.
    fill(p, stroke(ax, ay, bx, by, t), amber);
    fill(p, stroke(bx, by, cx, cy, t), amber);
    fill(p, stroke(cx, cy, ax, ay, t), amber);
    fill(p, stroke(32 * s, 24 * s, 32 * s, 38 * s, 6 * s), kInk);
    fill(p, disc(32 * s, 46 * s, 3.4 * s), kInk);
}

// No connection on a 64-unit grid: three wireless arcs and their dot in white on a dark disc,
// struck through by a red bar with a dark edge so it reads over the arcs.
void paintNoNetwork(Picture& p, double s) {
    constexpr double kPi = 3.14159265358979323846;
    const double cx = 32 * s, cy = 44 * s;
    fill(p, disc(32 * s, 32 * s, 31.5 * s), Rgb{52, 52, 56});
    // Keeps the quarter of a ring that opens upwards, from 45 to 135 degrees. The three bands
    // share the centre of the dot, 7 to 12, 16 to 21 and 25 to 30 units out, which leaves equal
    // gaps of 4 units.
    auto arc = [=](double outer, double inner) -> Inside {
        const Inside band = ring(cx, cy, outer, inner);
        return [=](double x, double y) {
            const double a = std::atan2(cy - y, x - cx);   // up is +pi/2
            return band(x, y) && a > kPi / 4 && a < 3 * kPi / 4;
        };
    };
    fill(p, arc(30 * s, 25 * s), kWhite);
    fill(p, arc(21 * s, 16 * s), kWhite);
    fill(p, arc(12 * s, 7 * s), kWhite);
    fill(p, disc(cx, cy, 3.5 * s), kWhite);
    // The dark stroke is 3.5 units wider than the red one above it, so 1.75 units of it stay
    // visible on either side as a break in the white arcs.
    fill(p, stroke(16 * s, 14 * s, 48 * s, 50 * s, 8 * s), Rgb{52, 52, 56});
    fill(p, stroke(16 * s, 14 * s, 48 * s, 50 * s, 4.5 * s), kRed);
}

// A magnifier on a 64-unit grid with its lens centred at (lx, ly): a tinted glass with a
// highlight inside a white rim, and a wooden handle with a dark grip going down to the right.
void paintMagnifier(Picture& p, double ox, double s, double lx, double ly) {
    auto at = [&](double v) { return v * s; };
    const double cx = ox + at(lx), cy = at(ly);
    // The handle starts about 16.3 units from the centre of the lens, between the rim's radii of
    // 13.5 and 17, so the rim painted later overlaps the joint.
    const double hx = cx + at(11.5), hy = cy + at(11.5);
    fill(p, stroke(hx, hy, cx + at(24), cy + at(24), at(7.5)), Rgb{150, 96, 46});
    fill(p, stroke(cx + at(17), cy + at(17), cx + at(24), cy + at(24), at(8.5)), kInk);
    // The glass is translucent, so whatever lies below the lens shows through it. The handle, the
    // glass and the rim have to keep this order.
    fill(p, disc(cx, cy, at(14)), Rgb{160, 214, 250}, 0.55);
    fill(p, ring(cx, cy, at(17), at(13.5)), kWhite);
    const Inside shine = ring(cx, cy, at(10.5), at(8.5));
    // The highlight is the upper left quarter of a thin ring, cut one unit short of both axes.
    fill(p, [=](double x, double y) { return x < cx - at(1) && y < cy - at(1) && shine(x, y); }, kWhite, 0.9);
}

// The count-down's numerals on a 100 x 120 grid scaled by u: each stroke is laid in ink a
// little wider first and then in white, so the numeral reads over any board.
void paintNumeral(Picture& p, int digit, double u, double ox) {
    constexpr double kPi = 3.14159265358979323846;
    constexpr double kWidth = 17.0, kOutline = 5.0;
    auto X = [&](double v) { return ox + v * u; };
    // Unlike X this has no offset, because the numeral hangs from the top of the picture; the
    // caller centres it across through ox.
    auto Y = [&](double v) { return v * u; };
    // A circular stroke clockwise on screen (y down) from angle a0 to a1 in degrees, round ends.
    auto arc = [&](double cx, double cy, double r, double a0, double a1, double width) -> Inside {
        const double x0 = X(cx), y0 = Y(cy), rr = r * u, half = width * u / 2;
        const double b0 = a0 * kPi / 180, span = (a1 - a0) * kPi / 180;
        const Inside end0 = disc(x0 + rr * std::cos(b0), y0 + rr * std::sin(b0), half);
        const Inside end1 = disc(x0 + rr * std::cos(b0 + span), y0 + rr * std::sin(b0 + span), half);
        return [=](double x, double y) {
            const double d = std::hypot(x - x0, y - y0);
            // A point in the band counts when its angle is within the span. A point that fails the
            // angle test can still belong to one of the round ends, so the code falls through to
            // them.
            if (std::abs(d - rr) <= half) {
                // Brings the angle into the range from 0 up to a full turn, measured from the
                // start. For the arc from -165 to 35 degrees the span is 200: the top, at -90,
                // becomes 75 and is inside, and the left side, at 180, becomes 345 and is not.
                double a = std::atan2(y - y0, x - x0) - b0;
                while (a < 0) a += 2 * kPi;
                if (a <= span) return true;
            }
            return end0(x, y) || end1(x, y);
        };
    };
    auto line = [&](double ax, double ay, double bx, double by, double width) {
        return stroke(X(ax), Y(ay), X(bx), Y(by), width * u);
    };
    // Each part is a function from stroke width to shape, so the loops at the end can draw the
    // same numeral twice, wide and narrow. The entries refer to local helpers and must not be kept
    // beyond this call.
    std::vector<std::function<Inside(double width)>> parts;
    switch (digit) {
        case 0:
            parts.push_back([&](double width) {
                // A stroke along an ellipse is the difference of two ellipses half a width larger
                // and smaller. At width 17 the horizontal radii are 38.5 and 21.5; at the ink
                // width of 27 they are 43.5 and 16.5.
                const Inside outer = ellipse(X(50), Y(60), (30 + width / 2) * u, (44 + width / 2) * u, 0.0);
                const Inside inner = ellipse(X(50), Y(60), (30 - width / 2) * u, (44 - width / 2) * u, 0.0);
                return [=](double x, double y) { return outer(x, y) && !inner(x, y); };
            });
            break;
        case 1:
            parts.push_back([&](double width) { return line(54, 16, 54, 104, width); });
            parts.push_back([&](double width) { return line(54, 16, 34, 32, width); });
            break;
        case 2:
            parts.push_back([&](double width) { return arc(50, 40, 24, -165, 35, width); });
            // Starts where the arc above ends: 50 + 24 * cos 35 is 69.7 and 40 + 24 * sin 35 is
            // 53.8. Changing the arc means working out this point again.
            parts.push_back([&](double width) { return line(69.7, 53.8, 27, 104, width); });
            parts.push_back([&](double width) { return line(27, 104, 76, 104, width); });
            break;
        // Digits other than 0, 1 and 2 end up here and are drawn as a 3.
        default:
            parts.push_back([&](double width) { return arc(49, 37, 21, -155, 90, width); });
            // The upper arc ends at 37 + 21 = 58 and this one starts at 81 - 23 = 58, both at x =
            // 49, so the curves meet at the waist, where the short bar below joins them.
            parts.push_back([&](double width) { return arc(49, 81, 23, -90, 150, width); });
            parts.push_back([&](double width) { return line(41, 58, 49, 58, width); });
            break;
    }
    // The complete numeral is inked before any white is laid. Otherwise the ink of one part would
    // cut through the white of another where they cross.
    for (const auto& part : parts) fill(p, part(kWidth + 2 * kOutline), kInk);
    for (const auto& part : parts) fill(p, part(kWidth), kWhite);
}

// A few characters drawn as rounded segments on a cell u wide and 1.8 u high: digits, "x", ".".
void paintSegments(Picture& p, const char* text, double ox, double oy, double u, const Rgb& colour) {
    // The text is placed by its top left corner. Heights in the segments below are fractions of
    // hgt and widths are fractions of u, so the proportions hold at any size.
    const double t = 0.26 * u, hgt = 1.8 * u;
    double x = ox;
    for (const char* c = text; *c; ++c) {
        // The lambda reads x as it is at the moment of the call, so each character is drawn at the
        // position the ones before it have advanced to.
        auto seg = [&](double ax, double ay, double bx, double by) {
            fill(p, stroke(x + ax * u, oy + ay * hgt, x + bx * u, oy + by * hgt, t), colour);
        };
        const double l = 0.12, r = 0.88;
        switch (*c) {
            case 'x':
                seg(0.15, 0.45, 0.75, 0.95);
                seg(0.75, 0.45, 0.15, 0.95);
                x += 0.95 * u;
                // Inside this switch, continue goes on to the next character of the text and skips
                // the digit table below; a break would fall into it.
                continue;
            case '.':
                fill(p, disc(x + 0.2 * u, oy + 0.93 * hgt, 0.17 * u), colour);
                x += 0.5 * u;
                continue;
            default:
                break;
        }
        // Segments a (top) to g (middle), clockwise from the top.
        static const char* const kDigits[10] = {"abcdef", "bc", "abged", "abgcd", "fgbc",
                                               "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"};
        if (*c < '0' || *c > '9') continue;
        // Walks the letters of the digit's entry and draws one stroke for each. The character 7
        // has the entry "abc": the top bar, then the upper and the lower right-hand bars.
        for (const char* s = kDigits[*c - '0']; *s; ++s) {
            switch (*s) {
                case 'a': seg(l, 0.06, r, 0.06); break;
                case 'b': seg(r, 0.06, r, 0.5); break;
                case 'c': seg(r, 0.5, r, 0.94); break;
                case 'd': seg(l, 0.94, r, 0.94); break;
                case 'e': seg(l, 0.5, l, 0.94); break;
                case 'f': seg(l, 0.06, l, 0.5); break;
                default: seg(l, 0.5, r, 0.5); break;
            }
        }
        // A digit cell is u wide, and the extra quarter is the space before the next character.
        x += 1.25 * u;
    }
}

// Has to use the same advances as paintSegments, or centred text shifts. The last line takes off
// the space after the final digit, so the text is expected to end in a digit: "x1.0" gives 0.95 +
// 1.25 + 0.5 + 1.25 - 0.25 = 3.7 times u.
double segmentsWidth(const char* text, double u) {
    double w = 0.0;
    for (const char* c = text; *c; ++c) w += *c == 'x' ? 0.95 * u : *c == '.' ? 0.5 * u : 1.25 * u;
    return w - 0.25 * u;
}

// The speed tiles and their bursts: the factor in segments, chevrons for the pace (one back
// for the slowest, none for the even pace, one or two forward).
void paintSpeed(Picture& p, int index, bool burst) {
    static const char* const kFactors[4] = {"x0.9", "x1.0", "x1.1", "x1.2"};
    const double w = p.nWidth, h = p.nHeight;
    if (burst) {
        for (int k = 0; k < 16; ++k) {
            // Rays are 7.5 degrees wide and start every 22.5 degrees, so a gap twice as wide
            // follows each one. They are painted before the ring and the figures, which therefore
            // stay clear on top.
            const double a0 = k * 2 * M_PI / 16, a1 = a0 + M_PI / 24, reach = std::min(w, h) / 2;
            fill(p, polygon({{w / 2, h / 2}, {w / 2 + std::cos(a0) * reach, h / 2 + std::sin(a0) * reach},
                             {w / 2 + std::cos(a1) * reach, h / 2 + std::sin(a1) * reach}}),
                 kWhite, 0.35);
        }
        fill(p, ring(w / 2, h / 2, std::min(w, h) * 0.42, std::min(w, h) * 0.37), kWhite);
    }
    // The cell size is limited by both width and height. On a plain tile of 100 x 100, u is
    // min(19.2, 23.8) = 19.2, the text is about 71 wide and starts near x = 14. The larger divisor
    // for a burst keeps the text further inside its ring.
    const double u = std::min(w / (burst ? 6.5 : 5.2), h / 4.2);
    const double tw = segmentsWidth(kFactors[index], u);
    const double top = h * (burst ? 0.3 : 0.22);
    paintSegments(p, kFactors[index], (w - tw) / 2, top, u, kWhite);
    // The sign below the text is centred 0.75 u under the bottom of the figures, which are 1.8 u
    // high.
    const double cy = top + 1.8 * u + 0.75 * u, cw = 0.45 * u, t = 0.24 * u;
    auto chevron = [&](double cx, bool forward) {
        // Changing the sign of d mirrors both strokes, so one lambda draws chevrons pointing
        // either way.
        const double d = forward ? cw : -cw;
        fill(p, stroke(cx - d / 2, cy - cw, cx + d / 2, cy, t), kWhite);
        fill(p, stroke(cx + d / 2, cy, cx - d / 2, cy + cw, t), kWhite);
    };
    switch (index) {
        case 0: chevron(w / 2, false); break;
        case 1: fill(p, stroke(w / 2 - cw, cy, w / 2 + cw, cy, t), kWhite); break;
        case 2: chevron(w / 2, true); break;
        default:
            // Two chevrons 0.8 u apart, placed evenly about the centre.
            chevron(w / 2 - 0.4 * u, true);
            chevron(w / 2 + 0.4 * u, true);
            break;
    }
}

// "YEAH!" in strokes on a yellow burst; frame f of three grows.
void paintYeahFrame(Picture& p, double ox, double size, int f) {
    // The frames f = 0, 1 and 2 give 0.7, 0.85 and 1.0 of the full size. Burst, disc and lettering
    // are scaled from this value, so they grow together.
    const double grow = 0.7 + 0.15 * f;
    const double cx = ox + size / 2, cy = size / 2, reach = size / 2 * grow;
    // This local list hides the function star within this method.
    std::vector<std::pair<double, double>> star;
    for (int k = 0; k < 24; ++k) {
        // Twenty-four corners 15 degrees apart, every second one drawn in to 0.72, make twelve
        // spikes. The added 0.1 radians per frame turns the burst slightly as it grows.
        const double a = k * M_PI / 12 + f * 0.1, r = k % 2 ? reach * 0.72 : reach;
        star.emplace_back(cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    fill(p, polygon(star), Rgb{230, 180, 10});
    fill(p, disc(cx, cy, reach * 0.68), kYellow);
    const double u = size * 0.031 * grow, t = 1.5 * u, top = cy - 4 * u, bottom = cy + 4 * u;
    double x = cx - 11.5 * u;
    // Horizontal arguments are in letter units from the current x, vertical ones are finished
    // picture coordinates. Since x is captured by reference, the additions between the letters
    // move the strokes that follow.
    auto line = [&](double ax, double ay, double bx, double by) { fill(p, stroke(x + ax * u, ay, x + bx * u, by, t), kRed); };
    line(0, top, 2, cy);            // Y
    line(4, top, 2, cy);
    line(2, cy, 2, bottom);
    x += 5.5 * u;                   // E
    line(0, top, 0, bottom);
    line(0, top, 3.5, top);
    line(0, cy, 3, cy);
    line(0, bottom, 3.5, bottom);
    x += 5 * u;                     // A
    line(0, bottom, 2, top);
    line(2, top, 4, bottom);
    line(1, cy + u, 3, cy + u);
    x += 5.5 * u;                   // H
    line(0, top, 0, bottom);
    line(3.5, top, 3.5, bottom);
    line(0, cy, 3.5, cy);
    x += 5.5 * u;                   // !
    line(0, top, 0, cy + 1.5 * u);
    fill(p, disc(x, bottom - 0.2 * u, 0.9 * u), kRed);
}

// These pictures are measured as fractions of their width and height or in plain pixels and not on
// the 64-unit grid, so most stretch with the picture's proportions.
void paintBattleBoard(Picture& p, PictureShape shape) {
    const double w = p.nWidth, h = p.nHeight;
    const Rgb markerBlue{82, 152, 222};
    const Rgb markerOrange{232, 150, 60};
    switch (shape) {
        case PictureShape::StrokeTile:
            // The test accepts every sample, so the grey covers the picture; the white laid on top
            // leaves a border of 1.5 pixels.
            fill(p, [](double, double) { return true; }, Rgb{200, 200, 200});
            fill(p, roundedRect(1.5, 1.5, w - 1.5, h - 1.5, 0), kWhite);
            break;
        case PictureShape::TimeBar:
            fill(p, roundedRect(0, 0, w, h, 5), kWhite);
            break;
        case PictureShape::AlertFrame: {
            // Nine slices cut in thirds: the glow stays within the outer third.
            const double band = std::min(w, h) / 3;
            // Eight frames of growing thickness lie over each other, the innermost limit being one
            // third of the shorter side. The outer edge lies in all eight and reaches 1 - 0.89 to
            // the eighth power, about 0.61; the innermost step has one layer of 0.11.
            for (int k = 0; k < 8; ++k) {
                const double in = band * k / 8;
                fill(p, [=](double x, double y) {
                    return x < in + band / 8 || y < in + band / 8 || x > w - in - band / 8 || y > h - in - band / 8;
                }, kRed, 0.11);
            }
            break;
        }
        case PictureShape::BlueMarker:
        case PictureShape::OrangeMarker: {
            const Rgb c = shape == PictureShape::BlueMarker ? markerBlue : markerOrange;
            // A white card in a thick coloured rim, so the name written in the colour reads.
            const double r = std::min(w, h) * 0.12, rim = w * 0.09;
            fill(p, roundedRect(0, 0, w, h, r), c);
            // The rim is 9 percent of the width on all four sides, and the smaller radius keeps
            // the card's corners close to the outer ones.
            fill(p, roundedRect(rim, rim, w - rim, h - rim, r * 0.6), kWhite);
            fill(p, roundedRect(rim, rim, w - rim, h * 0.2, r * 0.6), c, 0.35);
            break;
        }
        case PictureShape::MarkerArrow:
            // The head spans 0.35 to 1 of the height with its tip at the bottom. The shaft reaches
            // down to 0.4, so the two overlap and no seam shows.
            fill(p, polygon({{0.1 * w, 0.35 * h}, {0.9 * w, 0.35 * h}, {0.5 * w, h}}), kWhite);
            fill(p, roundedRect(0.32 * w, 0, 0.68 * w, 0.4 * h, 0.06 * w), kWhite);
            break;
        case PictureShape::LineArrow:
            // Points up: the tip is on the top edge, and the shaft starts at 0.5, slightly above
            // the head's base at 0.55, to close the joint.
            fill(p, polygon({{0.05 * w, 0.55 * h}, {0.95 * w, 0.55 * h}, {0.5 * w, 0}}), markerBlue);
            fill(p, roundedRect(0.3 * w, 0.5 * h, 0.7 * w, h, 0.05 * w), markerBlue);
            break;
        case PictureShape::BlueLine:
        case PictureShape::OrangeLine: {
            const Rgb c = shape == PictureShape::BlueLine ? markerBlue : markerOrange;
            // A translucent layer over the full height with an opaque core in the middle two
            // fifths, which gives a line with a soft glow on either side.
            fill(p, roundedRect(0, 0, w, h, 0), c, 0.35);
            fill(p, roundedRect(0, h * 0.3, w, h * 0.7, 0), c);
            break;
        }
        case PictureShape::OrangeShade:
            for (int row = 0; row < p.nHeight; ++row) {
                // Fades from 0.45 in the top row towards 0 at the bottom; at half height it is
                // 0.225. The test limits each fill to the samples of a single pixel row, so rows
                // do not overlap and their opacities do not add up.
                const double y0 = row, a = 0.45 * (1.0 - row / h);
                fill(p, [=](double, double y) { return y >= y0 && y < y0 + 1; }, markerOrange, a);
            }
            break;
        case PictureShape::FlashLine:
            fill(p, roundedRect(0, 0, w, h, 0), kWhite, 0.4);
            fill(p, roundedRect(0, h * 0.35, w, h * 0.65, 0), kWhite);
            break;
        case PictureShape::FlashGlow:
            for (int row = 0; row < p.nHeight; ++row) {
                const double y0 = row, a = 0.8 * row / h;
                fill(p, [=](double x, double y) {
                    // d is the distance from the middle as a share of half the width. The glow is
                    // 0.4 of the width in the top row and widens to nearly the full width at the
                    // bottom, while its opacity rises from 0 towards 0.8. The first row has alpha
                    // 0 and stays untouched.
                    const double d = std::fabs(x - w / 2) / (w / 2);
                    return y >= y0 && y < y0 + 1 && d < 1.0 - 0.6 * (1.0 - y0 / h);
                }, kWhite, a);
            }
            break;
        case PictureShape::SpeedSlowest: paintSpeed(p, 0, false); break;
        case PictureShape::SpeedEven: paintSpeed(p, 1, false); break;
        case PictureShape::SpeedFaster: paintSpeed(p, 2, false); break;
        case PictureShape::SpeedFastest: paintSpeed(p, 3, false); break;
        case PictureShape::BurstSlowest: paintSpeed(p, 0, true); break;
        case PictureShape::BurstEven: paintSpeed(p, 1, true); break;
        case PictureShape::BurstFaster: paintSpeed(p, 2, true); break;
        case PictureShape::BurstFastest: paintSpeed(p, 3, true); break;
        case PictureShape::YeahFrames:
            // The frames stand side by side in square cells as wide as the picture is high, so the
            // picture needs a width of three times its height to hold them.
            for (int f = 0; f < 3; ++f) paintYeahFrame(p, f * h, h, f);
            break;
        default:
            break;
    }
}

}  // namespace

// Starts from a transparent canvas and hands it to the branch for the shape, which paints from
// back to front. Simple pictures are painted here, larger ones by the helpers above. None, or a
// value without a branch, returns the canvas still transparent.
Picture ShapePainter::paint(PictureShape shape, int width, int height) {
    Picture p(width, height);
    const double w = width, h = height;
    // The scale follows the shorter side, so an icon fits whatever the proportions. Branches that
    // add (w - 64 * s) / 2 centre the grid; those that use s alone measure from the top left
    // corner and are centred only in a square picture.
    const double s = std::min(w, h) / 64.0;     // the icons are drawn on a 64-unit grid
    switch (shape) {
        case PictureShape::None:
            break;
        case PictureShape::Panel: {
            const double r = std::min(w, h) * 0.29;
            fill(p, roundedRect(0, 0, w, h, r), kRim);
            // Moving the inner box in by 2 pixels and reducing its radius by the same 2 gives both
            // corners one centre, so the rim is equally thick all round.
            fill(p, roundedRect(2, 2, w - 2, h - 2, r - 2), kWhite);
            break;
        }
        case PictureShape::ScrollBar:
            fill(p, roundedRect(0.5, 0.5, w - 0.5, h - 0.5, std::min(w, h) / 2.0 - 0.5), kBarGrey);
            break;
        case PictureShape::CheckIcon:
            // The half pixel taken off the radius leaves room for the smooth edge within the
            // picture.
            fill(p, disc(w / 2, h / 2, std::min(w, h) / 2 - 0.5), kInk);
            // The tick is measured from the top left corner while the disc is centred, so the two
            // match in a square picture.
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
        case PictureShape::Avatar:
            fill(p, roundedRect(0, 0, w, h, std::min(w, h) * 0.12), kGrey);
            fill(p, disc(w / 2, 0.4 * h, 0.2 * w), kWhite);
            // The shoulders are a large disc centred below the bottom edge, so just its upper part
            // is visible.
            fill(p, disc(w / 2, 1.08 * h, 0.4 * w), kWhite);
            break;
        case PictureShape::Dot:
            fill(p, disc(w / 2, h / 2, std::min(w, h) / 2 - 0.5), kWhite);
            break;
        case PictureShape::CancelIcon:
            fill(p, ring(w / 2, h / 2, 31 * s, 27.5 * s), kWhite);
            fill(p, stroke(22 * s, 22 * s, 42 * s, 42 * s, 5 * s), kWhite);
            fill(p, stroke(42 * s, 22 * s, 22 * s, 42 * s, 5 * s), kWhite);
            break;
        case PictureShape::Spinner:
            paintSpinner(p, s);
            break;
        case PictureShape::WarningSign:
            paintWarningSign(p, s);
            break;
        case PictureShape::NoNetwork:
            paintNoNetwork(p, s);
            break;
        case PictureShape::MagnifierFrames: {
            // One cell per frame, each h wide: the lens goes once round a circle of radius 6.
            constexpr double kPi = 3.14159265358979323846;
            // The frames are scaled by the height alone and set h apart, so six of them need a
            // width of six times the height. A lens centre is at most 33 on the grid, and with the
            // handle and its thickness that reaches 33 + 24 + 4.25 = 61.25, inside the cell of 64.
            const double c = h / 64.0;
            for (int i = 0; i < 6; ++i) {
                const double a = -kPi / 2 + i * kPi / 3;
                paintMagnifier(p, i * h, c, 27 + 6 * std::cos(a), 27 + 6 * std::sin(a));
            }
            break;
        }
        case PictureShape::CountDown0:
        case PictureShape::CountDown1:
        case PictureShape::CountDown2:
        case PictureShape::CountDown3: {
            // Works out the digit from the distance to CountDown0, so the four enumerators have to
            // stay consecutive and in rising order.
            const int digit = static_cast<int>(shape) - static_cast<int>(PictureShape::CountDown0);
            const double u = std::min(w / 100.0, h / 120.0);
            paintNumeral(p, digit, u, (w - 100 * u) / 2);
            break;
        }
        case PictureShape::ScorePanel:
            fill(p, roundedRect(0, 0, w, h, std::min(w, h) * 0.27), kTileWhite);
            break;
        case PictureShape::TitleBar:
            fill(p, roundedRect(0, 0, w, h, std::min(w, h) * 0.32), kYellow);
            break;
        case PictureShape::PlayOnButton:
            fill(p, roundedRect(0, 0, w, h, std::min(w, h) * 0.27), kGreen);
            break;
        case PictureShape::NoteIcon:
            paintNote(p, (w - 64 * s) / 2, (h - 64 * s) / 2, s, kWhite);
            break;
        case PictureShape::BannerPanel: {
            const double r = std::min(w, h) * 0.27;
            fill(p, roundedRect(0, 0, w, h, r), kGrey);
            fill(p, roundedRect(2, 2, w - 2, h - 2, r - 2), kInk);
            break;
        }
        case PictureShape::BannerButton:
            // The radius is exactly half the height of the inset box, which gives full round ends.
            // The picture must be at least as wide as it is high for that radius to be valid.
            fill(p, roundedRect(0.5, 0.5, w - 0.5, h - 0.5, h / 2 - 0.5), kYellow);
            fill(p, playTriangle(w / 2, h / 2, 0.42 * h), kInk);
            break;
        case PictureShape::PlayBadge:
            fill(p, disc(w / 2, h / 2, std::min(w, h) / 2 - 0.5), kRed);
            fill(p, playTriangle(w / 2, h / 2, 0.42 * std::min(w, h)), kWhite);
            break;
        case PictureShape::Star:
            // Placed at 0.53 of the height because a star reaches further up than down. At 100 x
            // 100 its top is at 4 and its lower tips at about 93.
            fill(p, star(w / 2, h * 0.53, std::min(w, h) * 0.49), kYellow);
            break;
        case PictureShape::NewBadge: {
            // The letters on a 64 x 32 grid, scaled to the picture's height.
            const double u = h / 32.0, ox = (w - 64 * u) / 2;
            fill(p, roundedRect(0.5, 0.5, w - 0.5, h - 0.5, h / 2 - 0.5), kRed);
            const double t = 3.4 * u, top = 9 * u, bottom = 23 * u;
            auto line = [&](double ax, double ay, double bx, double by) {
                fill(p, stroke(ox + ax * u, ay, ox + bx * u, by, t), kWhite);
            };
            // Three strokes for N, from 11 to 20 on the grid; the round stroke ends close its
            // corners. The three letters together run from 11 to 53, which puts their middle at
            // 32, the centre of the badge.
            line(11, top, 11, bottom);
            line(11, top, 20, bottom);
            line(20, bottom, 20, top);
            line(26, top, 26, bottom);
            line(26, top, 34, top);
            line(26, 16 * u, 32, 16 * u);
            line(26, bottom, 34, bottom);
            // The W, whose middle peak stops at 13 instead of the full letter height of 9.
            line(39, top, 42.5, bottom);
            line(42.5, bottom, 46, 13 * u);
            line(46, 13 * u, 49.5, bottom);
            line(49.5, bottom, 53, top);
            break;
        }
        case PictureShape::PartyBadge:
            fill(p, disc(w / 2, h / 2, std::min(w, h) / 2 - 0.5), kRed);
            fill(p, star(w / 2, h * 0.53, std::min(w, h) * 0.3), kWhite);
            break;
        case PictureShape::LightTileMotif:
            paintTileMotif(p, kTileWhite, kGrey, 0.22);
            break;
        case PictureShape::DarkTileMotif:
            paintTileMotif(p, kInk, kWhite, 0.08);
            break;
        case PictureShape::SnowBank: {
            // Overlapping mounds on a flat bank along the bottom, their heights a fixed wave.
            const double r = 0.3 * h;
            fill(p, roundedRect(0, 0.55 * h, w, h, 0), kTileWhite);
            // Mounds of radius r stand 1.5 r apart, so neighbours overlap. The loop runs until a
            // centre has passed the right edge by r, which leaves no gap there. The sine gives a
            // lift between 0 and 0.2 h that is the same on each run.
            for (int i = 0; i * 1.5 * r <= w + r; ++i) {
                const double lift = 0.1 * h * (1 + std::sin(i * 1.7));
                fill(p, disc(i * 1.5 * r, 0.62 * h - lift, r), kTileWhite);
            }
            break;
        }
        case PictureShape::CloudBand:
            paintCloudBand(p);
            break;
        case PictureShape::Tree: {
            const double cx = w / 2;
            fill(p, roundedRect(cx - 0.08 * w, 0.8 * h, cx + 0.08 * w, h, 0.02 * w), kGrey);
            // Each row holds the top, the bottom and the half-width of one tier as fractions of
            // the picture. A tier begins above the bottom of the one before it, so the green runs
            // through without a gap.
            const double tiers[3][3] = {{0.14, 0.46, 0.32}, {0.32, 0.66, 0.42}, {0.5, 0.86, 0.5}};
            for (const auto& tier : tiers) {
                fill(p, polygon({{cx, tier[0] * h}, {cx + tier[2] * w, tier[1] * h}, {cx - tier[2] * w, tier[1] * h}}),
                     kGreen);
            }
            fill(p, star(cx, 0.1 * h, 0.1 * h), kYellow);
            break;
        }
        case PictureShape::SliderThumb: {
            const double r = std::min(w, h) / 2 - 0.5;
            fill(p, disc(w / 2, h / 2, r), kGrey);
            fill(p, disc(w / 2, h / 2, r - 2), kWhite);
            break;
        }
        case PictureShape::SliderBar:
            fill(p, roundedRect(0, 0, w, h, std::min(w, h) / 2), kWhite);
            break;
        case PictureShape::StarDisabled:
            fill(p, star(w / 2, h * 0.53, std::min(w, h) * 0.49), kGrey);
            break;
        case PictureShape::Crown:
        case PictureShape::CrownDisabled:
            paintCrown(p, (w - 64 * s) / 2, (h - 64 * s) / 2, s, shape == PictureShape::Crown ? kYellow : kGrey);
            break;
        case PictureShape::DialogPanel:
            // Drawn at the card's own size, so its corners keep a card's radius.
            fill(p, roundedRect(0, 0, w, h, std::min(std::min(w, h) * 0.27, 36.0)), kTileWhite);
            break;
        case PictureShape::BlueButton:
            fill(p, roundedRect(0, 0, w, h, std::min(w, h) * 0.27), kBlue);
            break;
        case PictureShape::CloseButton:
            fill(p, disc(w / 2, h / 2, std::min(w, h) / 2 - 0.5), kGrey);
            fill(p, stroke(w / 2 - 10 * s, h / 2 - 10 * s, w / 2 + 10 * s, h / 2 + 10 * s, 5 * s), kTileWhite);
            fill(p, stroke(w / 2 + 10 * s, h / 2 - 10 * s, w / 2 - 10 * s, h / 2 + 10 * s, 5 * s), kTileWhite);
            break;
        case PictureShape::Finger:
            paintFinger(p, std::min(w / 96.0, h / 72.0));
            break;
        case PictureShape::FestivalPanel: {
            const double r = std::min(w, h) * 0.08, band = 0.37 * h, rim = std::max(2.0, 0.012 * h);
            const Inside card = roundedRect(0, 0, w, h, r);
            fill(p, card, kRed);
            // The lower part and the yellow strip test against the card as well as the height, so
            // they follow its rounded corners. The strip ends exactly where the white begins.
            fill(p, [=](double x, double y) { return y >= band && card(x, y); }, kTileWhite);
            fill(p, [=](double x, double y) { return y >= band - rim && y < band && card(x, y); }, kYellow);
            for (const double fx : {0.08, 0.92}) fill(p, disc(fx * w, 0.09 * h, 0.025 * w), kYellow);
            break;
        }
        case PictureShape::MusicIcon:
            fill(p, disc(w / 2, h / 2, std::min(w, h) / 2 - 0.5), kYellow);
            paintBeamedNotes(p, (w - 64 * s) / 2, (h - 64 * s) / 2, s, kInk);
            break;
        case PictureShape::AutoBadge:
            paintAutoBadge(p, (w - 64 * s) / 2, (h - 64 * s) / 2, s);
            break;
        case PictureShape::CheckMark:
            // The ink outline first, the white stroke over it.
            for (const auto& [width, colour] : {std::make_pair(12.0, kInk), std::make_pair(7.0, kWhite)}) {
                // Both strokes of the outline are laid before the white ones, which keeps the
                // corner of the tick free of ink. Widths of 12 and 7 leave an outline of 2.5
                // units.
                fill(p, stroke(15 * s, 33 * s, 27 * s, 45 * s, width * s), colour);
                fill(p, stroke(27 * s, 45 * s, 49 * s, 20 * s, width * s), colour);
            }
            break;
        case PictureShape::BackArrow:
            fill(p, stroke(18 * s, 32 * s, 47 * s, 32 * s, 6 * s), kWhite);
            fill(p, stroke(18 * s, 32 * s, 31 * s, 19 * s, 6 * s), kWhite);
            fill(p, stroke(18 * s, 32 * s, 31 * s, 45 * s, 6 * s), kWhite);
            break;
        case PictureShape::SiblingPoster:
            // The smaller of the two ratios keeps the 480 x 720 grid inside the picture; a 240 x
            // 360 picture gives 0.5.
            paintSiblingPoster(p, std::min(w / 480.0, h / 720.0));
            break;
        case PictureShape::PianoPoster:
            paintPianoPoster(p, std::min(w / 480.0, h / 720.0));
            break;
        case PictureShape::InstallBadge: {
            // A green pill with a white arrow down into a tray.
            fill(p, roundedRect(0.5, 0.5, w - 0.5, h - 0.5, h / 2 - 0.5), kWhite);
            // The radius shrinks by the same 2.5 pixels as the box, so the white rim keeps its
            // thickness round the ends.
            fill(p, roundedRect(3, 3, w - 3, h - 3, h / 2 - 3), kGreen);
            const double cx = w / 2, u = h / 64.0;
            fill(p, stroke(cx, 14 * u, cx, 40 * u, 7 * u), kWhite);
            fill(p, stroke(cx - 12 * u, 29 * u, cx, 41 * u, 7 * u), kWhite);
            fill(p, stroke(cx + 12 * u, 29 * u, cx, 41 * u, 7 * u), kWhite);
            fill(p, stroke(cx - 18 * u, 50 * u, cx + 18 * u, 50 * u, 5 * u), kWhite);
            break;
        }
        case PictureShape::Skull:
            paintSkull(p, (w - 64 * s) / 2, (h - 64 * s) / 2, s);
            break;
        case PictureShape::WhiteNote:
        case PictureShape::BlueNote:
        case PictureShape::RedNote:
        case PictureShape::YellowNote:
        case PictureShape::PurpleNote:
        case PictureShape::GreenNote: {
            const Rgb colour = shape == PictureShape::WhiteNote    ? kWhite
                               : shape == PictureShape::BlueNote   ? kBlue
                               : shape == PictureShape::RedNote    ? kRed
                               : shape == PictureShape::YellowNote ? kYellow
                               : shape == PictureShape::PurpleNote ? Rgb{150, 80, 220}
                                                                   : kGreen;
            paintBeamedNotes(p, (w - 64 * s) / 2, (h - 64 * s) / 2, s, colour);
            break;
        }
        case PictureShape::BilayerCover: {
            // Dark tiles show through grey; the stripes keep it from reading as a plain grey tile.
            fill(p, roundedRect(0, 0, w, h, 0), kTileWhite, 0.4);
            const double period = std::min(w, h) / 4.0;
            // The sum x + y is constant along a diagonal, so the test gives slanted stripes. The
            // shorter side is four periods, and three tenths of each period are painted.
            fill(p, [=](double x, double y) { return std::fmod(x + y, period) < 0.3 * period; }, kTileWhite, 0.5);
            const double rim = std::max(2.0, std::min(w, h) * 0.04);
            // A frame at least 2 pixels wide. The layers add up over the canvas, so the frame ends
            // up more opaque than the stripes, and the stripes more than the gaps.
            const Inside edge = [=](double x, double y) { return x < rim || y < rim || x > w - rim || y > h - rim; };
            fill(p, edge, kTileWhite, 0.6);
            break;
        }
        case PictureShape::StartupLogo: {
            const double side = std::min(w, h), ox = (w - side) / 2, oy = (h - side) / 2;
            // At a side of 480 the margin is 28.8, a cell 105.6 and the gap 3 pixels on each side
            // of a tile. The lower limit of 1 keeps the lines between tiles visible in small
            // pictures.
            const double pad = side * 0.06, cell = (side - 2 * pad) / 4, gap = std::max(1.0, side / 160);
            fill(p, roundedRect(ox, oy, ox + side, oy + side, side * 0.08), kTileWhite);
            const int blackColumn[4] = {1, 3, 0, 2};
            for (int row = 0; row < 4; ++row) {
                for (int col = 0; col < 4; ++col) {
                    const double x0 = ox + pad + col * cell, y0 = oy + pad + row * cell;
                    fill(p, roundedRect(x0 + gap, y0 + gap, x0 + cell - gap, y0 + cell - gap, 0),
                         col == blackColumn[row] ? kInk : kWhite);
                }
            }
            // Board, white disc, red disc and note are laid in that order. The white disc is 0.02
            // of the side larger and remains as a ring that sets the red one off from the tiles.
            const double r = side * 0.2;
            fill(p, disc(w / 2, h / 2, r + side * 0.02), kWhite);
            fill(p, disc(w / 2, h / 2, r), kRed);
            // Makes the note's 64-unit grid nine tenths of the disc's diameter.
            const double u = 2 * r / 64 * 0.9;
            paintNote(p, w / 2 - 32 * u, h / 2 - 30 * u, u, kWhite);
            break;
        }
        case PictureShape::BurstStar:
            fill(p, star(w / 2, h * 0.53, std::min(w, h) * 0.49), kYellow);
            break;
        case PictureShape::BurstDisc:
            fill(p, disc(w / 2, h / 2, std::min(w, h) / 2 - 0.5), kRed);
            break;
        case PictureShape::BurstNote:
            paintNote(p, (w - 64 * s) / 2, (h - 64 * s) / 2, s, kBlue);
            break;
        case PictureShape::BurstRing:
            fill(p, ring(w / 2, h / 2, std::min(w, h) / 2 - 0.5, std::min(w, h) * 0.3), kGreen);
            break;
        case PictureShape::BurstDiamond:
            fill(p, polygon({{w / 2, 0.5}, {w - 0.5, h / 2}, {w / 2, h - 0.5}, {0.5, h / 2}}), Rgb{150, 80, 220});
            break;
        case PictureShape::RedPacket:
        case PictureShape::FireCracker:
        case PictureShape::ChineseKnot:
        case PictureShape::Peach:
        case PictureShape::GoldCoin:
        case PictureShape::Blessing:
        case PictureShape::WhiteGold:
        case PictureShape::BlackBlue:
        case PictureShape::ActivityLantern:
        case PictureShape::ActivityGift:
        case PictureShape::ActivityMoon:
        case PictureShape::ActivityHeart:
        case PictureShape::ActivityPanda:
        case PictureShape::ActivityBomb:
        case PictureShape::ActivityBalloon:
        case PictureShape::ActivityNoteCard:
        case PictureShape::ActivitySky:
            // These names are listed here and again in the switch of paintEventPicture. A name
            // added just here would reach its default branch and give an empty picture.
            paintEventPicture(p, shape, (w - 64 * s) / 2, (h - 64 * s) / 2, s);
            break;
        case PictureShape::BurstSpark:
            fill(p, polygon({{w / 2, 0}, {w * 0.6, h * 0.4}, {w, h / 2}, {w * 0.6, h * 0.6}, {w / 2, h},
                             {w * 0.4, h * 0.6}, {0, h / 2}, {w * 0.4, h * 0.4}}), kWhite);
            break;
        case PictureShape::OfferBar: {
            const double r = h / 2 - 0.5;
            fill(p, roundedRect(0.5, 0.5, w - 0.5, h - 0.5, r), kRim);
            // Insets by 2 pixels and takes 2 off the radius, which leaves an even rim along the
            // straight sides and round the ends.
            fill(p, roundedRect(2.5, 2.5, w - 2.5, h - 2.5, r - 2), kWhite);
            break;
        }
        case PictureShape::VideoIcon:
            fill(p, ring(w / 2, h / 2, 30 * s, 25 * s), kInk);
            fill(p, playTriangle(w / 2, h / 2, 26 * s), kInk);
            break;
        case PictureShape::ArrowRight: {
            const double u = h / 64.0;
            fill(p, stroke(w / 2 - 8 * u, 14 * u, w / 2 + 10 * u, 32 * u, 7 * u), kInk);
            fill(p, stroke(w / 2 + 10 * u, 32 * u, w / 2 - 8 * u, 50 * u, 7 * u), kInk);
            break;
        }
        case PictureShape::ValueBubble: {
            // The round part fills the upper four fifths; the point reaches the bottom edge.
            const double body = h * 0.8, r = w * 0.3;
            // The point starts 2 pixels above the bottom of the round part so that the two
            // overlap. The white layers follow the same pattern, a little smaller, and together
            // leave the grey as one continuous outline.
            const auto point = polygon({{w * 0.38, body - 2}, {w * 0.62, body - 2}, {w * 0.5, h - 1}});
            fill(p, roundedRect(1, 1, w - 1, body, r), kRim);
            fill(p, point, kRim);
            fill(p, roundedRect(3, 3, w - 3, body - 2, r - 2), kWhite);
            fill(p, polygon({{w * 0.41, body - 4}, {w * 0.59, body - 4}, {w * 0.5, h - 4}}), kWhite);
            break;
        }
        case PictureShape::DetailsArrow: {
            const double u = h / 40.0;
            // This arrow uses a grid 40 units high, so its length and its stroke depend on the
            // height, and the width just centres it.
            fill(p, stroke(w / 2 - 5 * u, 8 * u, w / 2 + 6 * u, 20 * u, 4 * u), Rgb{178, 178, 178});
            fill(p, stroke(w / 2 + 6 * u, 20 * u, w / 2 - 5 * u, 32 * u, 4 * u), Rgb{178, 178, 178});
            break;
        }
        case PictureShape::CreditsIcon: {
            const Inside heart = [=](double x, double y) {
                // Moves the point to heart coordinates, with v running upwards because y runs
                // down. The test below is the heart curve (u * u + v * v - 1) cubed minus u * u *
                // v cubed; values up to 0 are inside.
                const double u = (x - w / 2) / (w * 0.36), v = (h * 0.52 - y) / (h * 0.36);
                const double a = u * u + v * v - 1.0;
                return a * a * a - u * u * v * v * v <= 0.0;
            };
            fill(p, heart, kRed);
            break;
        }
        case PictureShape::RateIcon:
            fill(p, disc(w / 2, h / 2, 31 * s), kRim);
            fill(p, disc(w / 2, h / 2, 29 * s), kWhite);
            fill(p, star(w / 2, h / 2 + 1.5 * s, 24 * s), kYellow);
            break;
        case PictureShape::UpdateIcon:
            fill(p, disc(w / 2, h / 2, 30 * s), kGreen);
            fill(p, stroke(32 * s, 46 * s, 32 * s, 18 * s, 6 * s), kWhite);
            fill(p, stroke(32 * s, 17 * s, 21 * s, 28 * s, 6 * s), kWhite);
            fill(p, stroke(32 * s, 17 * s, 43 * s, 28 * s, 6 * s), kWhite);
            break;
        case PictureShape::ShareIcons: {
            // One cell per icon, each h wide, in the order the atlas list names them.
            const double c = h;
            const Rgb colours[] = {Rgb{110, 110, 110}, Rgb{59, 89, 152}, Rgb{29, 161, 242}, Rgb{26, 173, 25},
                                   Rgb{230, 22, 45}, Rgb{247, 148, 29}};
            // Each icon is placed in its own square cell of the picture's height, so the picture
            // has to be six times as wide as it is high. The order of colours and of the branches
            // below must agree.
            for (int i = 0; i < 6; ++i) {
                const double ox = i * c, u = c / 64.0;
                fill(p, disc(ox + c / 2, c / 2, 30 * u), colours[i]);
                switch (i) {
                    case 0:   // an envelope
                        fill(p, roundedRect(ox + 16 * u, 21 * u, ox + 48 * u, 43 * u, 2 * u), kWhite);
                        // The flap of the envelope is drawn in the colour of the disc, which makes
                        // it look cut out of the white.
                        fill(p, stroke(ox + 17 * u, 23 * u, ox + 32 * u, 34 * u, 3 * u), colours[0]);
                        fill(p, stroke(ox + 47 * u, 23 * u, ox + 32 * u, 34 * u, 3 * u), colours[0]);
                        break;
                    case 1:   // a lower-case f
                        fill(p, stroke(ox + 34 * u, 22 * u, ox + 34 * u, 50 * u, 6 * u), kWhite);
                        fill(p, stroke(ox + 34 * u, 22 * u, ox + 42 * u, 16 * u, 6 * u), kWhite);
                        fill(p, stroke(ox + 26 * u, 31 * u, ox + 42 * u, 31 * u, 5 * u), kWhite);
                        break;
                    case 2:   // a speech bubble
                        fill(p, ellipse(ox + 32 * u, 30 * u, 15 * u, 11 * u, 0.0), kWhite);
                        fill(p, polygon({{ox + 22 * u, 36 * u}, {ox + 30 * u, 39 * u}, {ox + 18 * u, 46 * u}}), kWhite);
                        break;
                    case 3:   // two chat bubbles
                        fill(p, ellipse(ox + 27 * u, 28 * u, 12 * u, 9 * u, 0.0), kWhite);
                        fill(p, ellipse(ox + 39 * u, 38 * u, 10 * u, 8 * u, 0.0), kWhite);
                        // A ring in the disc's colour round the front bubble, laid last, separates
                        // it from the one behind.
                        fill(p, ring(ox + 39 * u, 38 * u, 11.5 * u, 10 * u), colours[3]);
                        break;
                    case 4:   // an eye
                        fill(p, ellipse(ox + 32 * u, 33 * u, 16 * u, 10 * u, -0.2), kWhite);
                        fill(p, disc(ox + 32 * u, 33 * u, 5 * u), colours[4]);
                        break;
                    default:  // a photo: hills and a sun in a frame
                        fill(p, roundedRect(ox + 16 * u, 21 * u, ox + 48 * u, 44 * u, 2 * u), kWhite);
                        fill(p, polygon({{ox + 19 * u, 41 * u}, {ox + 27 * u, 30 * u}, {ox + 35 * u, 41 * u}}), colours[5]);
                        fill(p, polygon({{ox + 31 * u, 41 * u}, {ox + 38 * u, 33 * u}, {ox + 45 * u, 41 * u}}), colours[5]);
                        fill(p, disc(ox + 40 * u, 27 * u, 3 * u), colours[5]);
                        break;
                }
            }
            break;
        }
        case PictureShape::BlackButton: {
            const double r = std::min(w, h) * 0.29;
            fill(p, roundedRect(0, 0, w, h, r), Rgb{0, 0, 0});
            break;
        }
        case PictureShape::SeparatorLine:
            fill(p, roundedRect(0, 0, w, h, 0), Rgb{220, 220, 220});
            break;
        case PictureShape::SongIcon:
            fill(p, disc(w / 2, h / 2, 30 * s), kInk);
            // The note is drawn at three quarters, 48 units of the 64, and moved in by 8 to stay
            // centred on the disc.
            paintNote(p, (w - 64 * s) / 2 + 8 * s, (h - 64 * s) / 2 + 8 * s, s * 0.75, kWhite);
            break;
        case PictureShape::Indicator:
            fill(p, disc(w / 2, h / 2, std::min(w, h) / 2 - 0.5), kRed);
            break;
        case PictureShape::VideoOfferButton: {
            const double r = h * 0.3;
            fill(p, roundedRect(0.5, 0.5, w - 0.5, h - 0.5, r), kGrey);
            fill(p, roundedRect(2.5, 2.5, w - 2.5, h - 2.5, r - 2), Rgb{255, 244, 170});
            break;
        }
        case PictureShape::StripedDress: {
            fill(p, roundedRect(0, 0, w, h, 0), Rgb{238, 236, 228});
            // Bodice, waist and a flared skirt, filled with stripes that read either way.
            const Inside dress = [=](double x, double y) {
                // The half-width is worked out from the relative height t. It narrows from 0.16 w
                // at the shoulders to 0.124 w, stays at 0.125 w through the waist and opens to
                // about 0.41 w at the hem at t = 0.94.
                const double cx = w / 2, t = y / h;
                if (t < 0.12 || t > 0.94) return false;
                double half;
                if (t < 0.42) {
                    half = 0.16 * w - (t - 0.12) * 0.12 * w;
                } else if (t < 0.48) {
                    half = 0.125 * w;
                } else {
                    half = 0.125 * w + (t - 0.48) * 0.62 * w;
                }
                return std::fabs(x - cx) <= half;
            };
            fill(p, dress, Rgb{122, 137, 193});
            const double band = h / 11.0;
            // Combining the stripe test with the dress test keeps the stripes inside the outline.
            // Eleven periods fill the picture's height, with 0.42 of each in the darker colour.
            fill(p, [=](double x, double y) { return dress(x, y) && std::fmod(y, band) < 0.42 * band; }, Rgb{120, 96, 48});
            fill(p, stroke(w / 2 - 0.1 * w, 0.12 * h, w / 2 - 0.14 * w, 0.04 * h, 0.025 * w), Rgb{120, 96, 48});
            fill(p, stroke(w / 2 + 0.1 * w, 0.12 * h, w / 2 + 0.14 * w, 0.04 * h, 0.025 * w), Rgb{120, 96, 48});
            break;
        }
        case PictureShape::ShuffleIcon: {
            const double t = 5 * s;
            fill(p, stroke(10 * s, 20 * s, 24 * s, 20 * s, t), kWhite);
            // Each of the two paths is three strokes that share their end points, so the round
            // ends close the bends. The two diagonals cross in the middle at (32, 32).
            fill(p, stroke(24 * s, 20 * s, 40 * s, 44 * s, t), kWhite);
            fill(p, stroke(40 * s, 44 * s, 50 * s, 44 * s, t), kWhite);
            fill(p, stroke(10 * s, 44 * s, 24 * s, 44 * s, t), kWhite);
            fill(p, stroke(24 * s, 44 * s, 40 * s, 20 * s, t), kWhite);
            fill(p, stroke(40 * s, 20 * s, 50 * s, 20 * s, t), kWhite);
            fill(p, polygon({{48 * s, 12 * s}, {58 * s, 20 * s}, {48 * s, 28 * s}}), kWhite);
            fill(p, polygon({{48 * s, 36 * s}, {58 * s, 44 * s}, {48 * s, 52 * s}}), kWhite);
            break;
        }
        case PictureShape::RepeatIcon: {
            const double t = 5 * s;
            fill(p, stroke(14 * s, 36 * s, 14 * s, 22 * s, t), kWhite);
            fill(p, stroke(14 * s, 22 * s, 46 * s, 22 * s, t), kWhite);
            fill(p, stroke(50 * s, 28 * s, 50 * s, 42 * s, t), kWhite);
            fill(p, stroke(50 * s, 42 * s, 18 * s, 42 * s, t), kWhite);
            fill(p, polygon({{44 * s, 13 * s}, {54 * s, 22 * s}, {44 * s, 31 * s}}), kWhite);
            // Repeats the upper arrow head turned by half a turn about the centre of the grid, so
            // the loop reads as a continuous circuit.
            fill(p, polygon({{20 * s, 33 * s}, {10 * s, 42 * s}, {20 * s, 51 * s}}), kWhite);
            break;
        }
        case PictureShape::UnlockIcon:
            fill(p, roundedRect(14 * s, 30 * s, 50 * s, 56 * s, 5 * s), kWhite);
            {
                // The shackle swung open: its arch, and only its right leg down to the body.
                const Inside arch = ring(38 * s, 22 * s, 12 * s, 7 * s);
                // The upper half of the ring is the arch. Its band is centred at a radius of 9.5,
                // so the right leg below stands at 38 + 9.5 = 47.5 with the same thickness of 5.
                // The leg ends at 31, just inside the body that starts at 30.
                fill(p, [=](double x, double y) { return y <= 22 * s && arch(x, y); }, kWhite);
                fill(p, stroke(47.5 * s, 22 * s, 47.5 * s, 31 * s, 5 * s), kWhite);
            }
            fill(p, disc(32 * s, 42 * s, 4 * s), kInk);
            break;
        case PictureShape::PillTag:
            fill(p, roundedRect(0.5, 0.5, w - 0.5, h - 0.5, std::min(w, h) / 3.0), kWhite);
            break;
        case PictureShape::VideoBadge:
            fill(p, polygon({{0, 0}, {w, 0}, {0, h}}), kBlue);
            // The corner triangle has its bulk near the top left, so the play sign is placed at
            // 0.28 of the width and height and not in the middle.
            fill(p, playTriangle(w * 0.28, h * 0.28, 0.26 * std::min(w, h)), kWhite);
            break;
        case PictureShape::TapHand: {
            // On a 96-unit grid: the index finger up, three folded fingers, the thumb, and two
            // arcs of a tap over the fingertip.
            const double u = std::min(w, h) / 96.0, ox = (w - 96 * u) / 2, oy = (h - 96 * u) / 2;
            auto at = [&](double v) { return v * u; };
            fill(p, roundedRect(ox + at(30), oy + at(50), ox + at(76), oy + at(92), at(12)), kWhite);
            fill(p, stroke(ox + at(40), oy + at(22), ox + at(40), oy + at(60), at(13)), kWhite);
            // The three folded fingers are shorter than the index finger and run down into the
            // palm, so only their tops stand out.
            for (const double x : {52.0, 62.0, 71.0}) fill(p, stroke(ox + at(x), oy + at(48), ox + at(x), oy + at(60), at(10)), kWhite);
            fill(p, stroke(ox + at(22), oy + at(62), ox + at(32), oy + at(76), at(11)), kWhite);
            const Inside inner = ring(ox + at(40), oy + at(20), at(13), at(10));
            const Inside outer = ring(ox + at(40), oy + at(20), at(20), at(17));
            const double top = oy + at(14);
            // Keeps the part of both rings above the given height, so the arcs curve over the
            // fingertip. The rings are centred 2 units above the top of the finger's centre line.
            fill(p, [=](double x, double y) { return y < top && (inner(x, y) || outer(x, y)); }, kWhite);
            break;
        }
        case PictureShape::ResultTitle:
            // A ribbon with notched ends.
            fill(p, polygon({{0, 0}, {w, 0}, {w - 0.07 * w, h / 2}, {w, h}, {0, h}, {0.07 * w, h / 2}}), kRed);
            // A faint white line near the top edge, given as a thin polygon and kept clear of the
            // notched ends.
            fill(p, polygon({{0.1 * w, 0.12 * h}, {0.9 * w, 0.12 * h}, {0.9 * w, 0.16 * h}, {0.1 * w, 0.16 * h}}), kWhite, 0.35);
            break;
        case PictureShape::CrownTitle: {
            // The ribbon of the plain title along the bottom, the crown standing on it.
            const double top = 0.55 * h;
            fill(p, polygon({{0, top}, {w, top}, {0.93 * w, (top + h) / 2}, {w, h}, {0, h}, {0.07 * w, (top + h) / 2}}),
                 kRed);
            fill(p, polygon({{0.1 * w, top + 0.06 * h}, {0.9 * w, top + 0.06 * h}, {0.9 * w, top + 0.08 * h},
                             {0.1 * w, top + 0.08 * h}}),
                 kWhite, 0.35);
            // The scale makes 56 grid units reach 0.04 h below the top of the ribbon. The crown's
            // band ends at 54, which is about 0.57 h, so it overlaps the ribbon that begins at
            // 0.55 h and appears to stand on it.
            const double cs = (top + 0.04 * h) / 56.0;
            const double ox = (w - 64 * cs) / 2;
            paintCrown(p, ox, 0.0, cs, kGold);
            for (const double x : {21.0, 32.0, 43.0}) fill(p, disc(ox + x * cs, 40 * cs, 3.2 * cs), kRed);
            fill(p, disc(ox + 32 * cs, 12 * cs, 2 * cs), kWhite, 0.6);
            // Small stars beside the crown.
            fill(p, star(ox - 0.08 * w, 0.22 * h, 0.07 * h), kYellow);
            fill(p, star(ox + 64 * cs + 0.08 * w, 0.22 * h, 0.07 * h), kYellow);
            break;
        }
        case PictureShape::RankBarRed:
        case PictureShape::RankBarInk: {
            const Rgb body = shape == PictureShape::RankBarRed ? kRed : kInk;
            fill(p, roundedRect(0, 0, w, h, h * 0.2), body);
            // A faint light layer over the upper part gives the bar a sheen. It is inset by 2
            // pixels, so the body colour stays visible round it.
            fill(p, roundedRect(2, 2, w - 2, h * 0.45, h * 0.15), kWhite, 0.12);
            break;
        }
        case PictureShape::ConfettiStrip:
            fill(p, roundedRect(0, 0.3 * h, w, 0.7 * h, 0.05 * h), kWhite);
            break;
        case PictureShape::MessageCard:
            fill(p, roundedRect(0, 0, w, h, 12), kRim);
            fill(p, roundedRect(1, 1, w - 1, h - 1, 11), kWhite);
            break;
        case PictureShape::PictureFrame: {
            const Rgb back{214, 220, 228};
            const Rgb hill{150, 164, 182};
            fill(p, [](double, double) { return true; }, back);
            fill(p, disc(w * 0.72, h * 0.3, h * 0.1), Rgb{250, 250, 250});
            fill(p, polygon({{w * 0.2, h}, {w * 0.42, h * 0.45}, {w * 0.64, h}}), hill);
            fill(p, polygon({{w * 0.45, h}, {w * 0.66, h * 0.6}, {w * 0.88, h}}), Rgb{128, 142, 162});
            break;
        }
        case PictureShape::RaysBackdrop: {
            const double cx = w / 2, cy = h / 2, reach = std::min(w, h) / 2;
            for (int k = 0; k < 12; ++k) {
                // Rays are 10 degrees wide and repeat every 30. They extend to 1.5 times half the
                // shorter side, beyond the 1.42 at which the corners of a square picture lie, so
                // their outer ends are not seen there.
                const double a0 = k * 2 * M_PI / 12, a1 = a0 + M_PI / 18;
                fill(p,
                     polygon({{cx, cy},
                              {cx + std::cos(a0) * reach * 1.5, cy + std::sin(a0) * reach * 1.5},
                              {cx + std::cos(a1) * reach * 1.5, cy + std::sin(a1) * reach * 1.5}}),
                     kWhite, 0.18);
            }
            fill(p, disc(cx, cy, reach * 0.55), kWhite, 0.12);
            break;
        }
        case PictureShape::PlusSign:
            fill(p, stroke(w / 2, h * 0.15, w / 2, h * 0.85, std::min(w, h) * 0.18), kWhite);
            fill(p, stroke(w * 0.15, h / 2, w * 0.85, h / 2, std::min(w, h) * 0.18), kWhite);
            break;
        case PictureShape::SkipPill:
            fill(p, roundedRect(0, 0, w, h, h / 2), Rgb{0, 0, 0}, 0.45);
            break;
        case PictureShape::YellowPill:
            fill(p, roundedRect(0.5, 0.5, w - 0.5, h - 0.5, h / 2 - 0.5), Rgb{222, 190, 20});
            // Both boxes have a radius of half their own height, so the darker rim stays 3 pixels
            // wide round the ends.
            fill(p, roundedRect(3.5, 3.5, w - 3.5, h - 3.5, h / 2 - 3.5), kYellow);
            break;
        case PictureShape::TrophyCup:
            paintTrophy(p, (w - 64 * s) / 2, (h - 64 * s) / 2, s);
            break;
        case PictureShape::EnergyBolt: {
            const double ox = (w - 64 * s) / 2, oy = (h - 64 * s) / 2;
            auto at = [&](double x, double y) { return std::make_pair(ox + x * s, oy + y * s); };
            // The discs are nested by radius, 31.5 and then 28, which leaves a white rim of 3.5
            // units; the bolt is painted last on top of them.
            fill(p, disc(w / 2, h / 2, 31.5 * s), kWhite);
            fill(p, disc(w / 2, h / 2, 28 * s), Rgb{38, 160, 72});
            fill(p, polygon({at(38, 7), at(17, 36), at(30, 36), at(25, 57), at(47, 26), at(34, 26)}), kYellow);
            break;
        }
        case PictureShape::GoldCoinNote:
            fill(p, disc(w / 2, h / 2, 31.5 * s), Rgb{196, 136, 20});
            fill(p, disc(w / 2, h / 2, 27.5 * s), Rgb{246, 196, 48});
            fill(p, ring(w / 2, h / 2, 24 * s, 22.5 * s), Rgb{255, 226, 120});
            // The note is scaled to three quarters and centred by subtracting its scaled size,
            // then moved one unit to the left.
            paintNote(p, (w - 64 * s * 0.75) / 2 - 1 * s, (h - 64 * s * 0.75) / 2, s * 0.75, kInk);
            break;
        case PictureShape::BattleEmblem: {
            // A board of 4 x 4 cells of 12 units inside a rim, one black tile a row, and the cup
            // standing over its lower right corner.
            const double ox = (w - 64 * s) / 2, oy = (h - 64 * s) / 2;
            fill(p, roundedRect(ox + 3 * s, oy + 3 * s, ox + 53 * s, oy + 53 * s, 3 * s), kInk);
            fill(p, roundedRect(ox + 5 * s, oy + 5 * s, ox + 51 * s, oy + 51 * s, 1.5 * s), kTileWhite);
            const int kBlack[] = {1, 3, 0, 2};
            for (int row = 0; row < 4; ++row) {
                // The inner board runs from 5 to 51, 46 units, so a cell is 11.5. In the second
                // row the black tile is in column 3 and starts at 5 + 34.5 = 39.5.
                const double x0 = ox + (5 + 11.5 * kBlack[row]) * s, y0 = oy + (5 + 11.5 * row) * s;
                fill(p, roundedRect(x0, y0, x0 + 11.5 * s, y0 + 11.5 * s, 0), kInk);
            }
            for (int k = 1; k < 4; ++k) {
                // The grid lines are painted after the tiles and centred on the cell borders, 0.6
                // units thick, so they also mark the edges of the black tiles.
                const double at = (5 + 11.5 * k) * s;
                fill(p, roundedRect(ox + at - 0.3 * s, oy + 5 * s, ox + at + 0.3 * s, oy + 51 * s, 0), kGrey);
                fill(p, roundedRect(ox + 5 * s, oy + at - 0.3 * s, ox + 51 * s, oy + at + 0.3 * s, 0), kGrey);
            }
            // At 0.52 of the scale the cup's grid is about 33.3 units wide, so starting from 30 it
            // ends near 63.3, still inside the 64.
            paintTrophy(p, ox + 30 * s, oy + 30 * s, s * 0.52);
            break;
        }
        case PictureShape::CardPanel:
            fill(p, roundedRect(0, 0, w, h, 8), kRim);
            // Moving the box in by 1.5 pixels and taking the same off the radius keeps the thin
            // rim even at the corners.
            fill(p, roundedRect(1.5, 1.5, w - 1.5, h - 1.5, 6.5), kWhite);
            break;
        case PictureShape::AdBadge: {
            fill(p, roundedRect(0, 0, w, h, h * 0.2), Rgb{0, 0, 0}, 0.45);
            const double u = h / 32.0, t = 2.6 * u, top = 8 * u, bottom = 24 * u;
            const double ax = w * 0.22;
            fill(p, stroke(ax, bottom, ax + 5 * u, top, t), kWhite);
            fill(p, stroke(ax + 5 * u, top, ax + 10 * u, bottom, t), kWhite);
            // The crossbar of the A sits at 18, where the centre lines of the two legs are roughly
            // 6 units apart; its round ends run into them.
            fill(p, stroke(ax + 2.5 * u, 18 * u, ax + 7.5 * u, 18 * u, t), kWhite);
            const double dx = w * 0.58;
            fill(p, stroke(dx, top, dx, bottom, t), kWhite);
            // The bowl of the D has a radius of 8 units about the middle of the stem, which runs
            // from 8 to 24, so it meets both ends. The inner radius is smaller by the stroke
            // width, and the test below keeps the right half.
            const Inside bowl = ring(dx, 16 * u, 8 * u, 8 * u - t);
            fill(p, [=](double x, double y) { return x >= dx && bowl(x, y); }, kWhite);
            break;
        }
        case PictureShape::StrokeTile:
        case PictureShape::TimeBar:
        case PictureShape::AlertFrame:
        case PictureShape::BlueMarker:
        case PictureShape::OrangeMarker:
        case PictureShape::MarkerArrow:
        case PictureShape::LineArrow:
        case PictureShape::BlueLine:
        case PictureShape::OrangeLine:
        case PictureShape::OrangeShade:
        case PictureShape::FlashLine:
        case PictureShape::FlashGlow:
        case PictureShape::SpeedSlowest:
        case PictureShape::SpeedEven:
        case PictureShape::SpeedFaster:
        case PictureShape::SpeedFastest:
        case PictureShape::BurstSlowest:
        case PictureShape::BurstEven:
        case PictureShape::BurstFaster:
        case PictureShape::BurstFastest:
        case PictureShape::YeahFrames:
            // These names need a matching branch in paintBattleBoard, whose default leaves the
            // canvas transparent.
            paintBattleBoard(p, shape);
            break;
    }
    return p;
}

}  // namespace assettool
