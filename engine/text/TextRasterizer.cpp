// Glyph coverage composed into one bitmap, then stroke (dilation) and shadow (blurred copy).
#include "engine/text/TextRasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/text/FontFace.h"

namespace engine {

namespace {

// Effects past this would only make huge bitmaps out of a typo.
constexpr float kMaxEffectPixels = 64.f;
// A label's bitmap larger than this on either side is refused (textures do not get that big).
constexpr int kMaxBitmapSide = 8192;

// Any non-finite value becomes lo, positive infinity included, so a broken stroke size or blur
// turns into 0.
float sane(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : lo; }

// Whole pixels of room on each side for the stroke: a size of 1.5 needs 2. Zero also means "no
// stroke" to render, even with strokeEnabled set.
int strokeMargin(const TextStyle& style) {
    return style.strokeEnabled ? static_cast<int>(std::ceil(sane(style.strokeSize, 0.f, kMaxEffectPixels))) : 0;
}

// A coverage image of floats, row by row from the top. Reads through at() outside the image give
// 0, so filters need no edge cases and a 0x0 plane acts as an empty layer; direct writes to v are
// not checked.
struct Plane {
    int width = 0, height = 0;
    std::vector<float> v;
    Plane(int w, int h) : width(w), height(h), v(static_cast<size_t>(w) * h, 0.f) {}
    float at(int x, int y) const {
        return (x < 0 || y < 0 || x >= width || y >= height) ? 0.f : v[static_cast<size_t>(y) * width + x];
    }
};

// Max of the coverage over a disc, with the disc's rim anti-aliased.
Plane dilate(const Plane& src, float radius) {
    Plane out(src.width, src.height);
    int r = static_cast<int>(std::ceil(radius));
    // Each tap is {dx, {dy, weight}}.
    std::vector<std::pair<int, std::pair<int, float>>> taps;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            // The weight falls from 1 to 0 over one pixel around the radius. With radius 1 the
            // centre weighs 1, the four direct neighbours 0.5 and the diagonals about 0.09.
            float w = std::clamp(radius + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.f, 1.f);
            if (w > 0.f) taps.push_back({dx, {dy, w}});
        }
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            float m = 0.f;
            for (const auto& t : taps) m = std::max(m, src.at(x + t.first, y + t.second.first) * t.second.second);
            out.v[static_cast<size_t>(y) * out.width + x] = m;
        }
    return out;
}

// Separable gaussian with sigma = radius / 2, cut at the radius.
Plane blur(const Plane& src, float radius) {
    // The output keeps the source's size, so the caller must pad the source by the rounded-up
    // radius or the soft edge is cut off.
    int r = static_cast<int>(std::ceil(radius));
    if (r <= 0) return src;
    // The floor of 0.5 keeps the kernel from collapsing for tiny radii: 0.4 gives three taps of
    // about 0.11, 0.79 and 0.11.
    float sigma = std::max(radius / 2.f, 0.5f);
    std::vector<float> k(2 * r + 1);
    float sum = 0.f;
    for (int i = -r; i <= r; ++i) sum += k[i + r] = std::exp(-(i * i) / (2.f * sigma * sigma));
    // Weights must add up to 1, or blurring would lighten or darken the shadow.
    for (float& w : k) w /= sum;
    // Rows are blurred into tmp, then columns of tmp into out. Two passes read 2 * (2r + 1) values
    // a pixel instead of (2r + 1) squared.
    Plane tmp(src.width, src.height), out(src.width, src.height);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            float a = 0.f;
            for (int i = -r; i <= r; ++i) a += src.at(x + i, y) * k[i + r];
            tmp.v[static_cast<size_t>(y) * src.width + x] = a;
        }
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            float a = 0.f;
            for (int i = -r; i <= r; ++i) a += tmp.at(x, y + i) * k[i + r];
            out.v[static_cast<size_t>(y) * src.width + x] = a;
        }
    return out;
}

// Adding 0.5 rounds to nearest instead of truncating: 0.5 becomes 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

}  // namespace

// Each side grows by the stroke and then by as much as the shadow sticks out there. Offset (2, -2)
// with blur 3 and no stroke gives left 1, right 5, top 1, bottom 5. The vertical signs are swapped
// because the offset counts y upwards while bitmap rows run down. render repeats the same
// roundings, so a change here must be made there too.
TextMargins TextRasterizer::effectMargins(const TextStyle& style) {
    TextMargins m;
    int s = strokeMargin(style);
    m.left = m.right = m.top = m.bottom = s;
    if (style.shadowEnabled) {
        int dx = static_cast<int>(std::lround(sane(style.shadowOffset.width, -kMaxEffectPixels, kMaxEffectPixels)));
        int dy = static_cast<int>(std::lround(sane(style.shadowOffset.height, -kMaxEffectPixels, kMaxEffectPixels)));
        int b = static_cast<int>(std::ceil(sane(style.shadowBlur, 0.f, kMaxEffectPixels)));
        m.left += std::max(0, b - dx);
        m.right += std::max(0, b + dx);
        m.top += std::max(0, b + dy);
        m.bottom += std::max(0, b - dy);
    }
    return m;
}

// Goes through the same layout and margins as render, so the cost is that of a layout, with no
// glyph rasterized.
Size TextRasterizer::measure(const std::string& utf8, const TextLayoutOptions& options, const TextStyle& style) {
    TextLayoutResult layout = TextLayout::layout(utf8, options);
    TextMargins m = effectMargins(style);
    return Size(layout.size.width + m.left + m.right, layout.size.height + m.top + m.bottom);
}

TextBitmap TextRasterizer::render(const std::string& utf8, const TextLayoutOptions& options, const TextStyle& style,
                                  TextBitmapFormat format) {
    return render(TextLayout::layout(utf8, options), style, format);
}

TextBitmap TextRasterizer::render(const TextLayoutResult& layout, const TextStyle& style, TextBitmapFormat format) {
    TextBitmap out;
    out.format = format;
    out.margins = effectMargins(style);
    int boxW = static_cast<int>(layout.size.width);
    int boxH = static_cast<int>(layout.size.height);
    out.width = boxW + out.margins.left + out.margins.right;
    out.height = boxH + out.margins.top + out.margins.bottom;
    // An empty box yields an empty bitmap even if the effects have margins; out.margins stays
    // filled in.
    if (boxW <= 0 || boxH <= 0) {
        out.width = out.height = 0;
        return out;
    }
    if (out.width > kMaxBitmapSide || out.height > kMaxBitmapSide) {
        log(LogLevel::Warning, "text: a %dx%d text bitmap is too large; drawn empty", out.width, out.height);
        out.width = out.height = 0;
        return out;
    }

    // Fill coverage in the stroke-enlarged plane; the shadow shifts a copy of it later.
    int s = strokeMargin(style);
    Plane fill(boxW + 2 * s, boxH + 2 * s);
    GlyphBitmap gb;
    for (const LaidOutGlyph& g : layout.glyphs) {
        // gb is reused from glyph to glyph, so its contents count only after renderGlyph returned
        // true. Glyphs without pixels, such as spaces, are skipped.
        if (!g.face || !g.face->renderGlyph(g.glyphIndex, layout.pixelSize, gb) || gb.width == 0) continue;
        // Pen positions are rounded to whole pixels here, then moved by the stroke margin and the
        // glyph's own bearing: margin 2, pen 10.4 and left 1 give column 13.
        int ox = s + static_cast<int>(std::lround(g.x)) + gb.left;
        // gb.top counts upwards from the baseline to the glyph's first row, hence the minus.
        int oy = s + static_cast<int>(std::lround(g.baseline)) - gb.top;
        for (int y = 0; y < gb.height; ++y) {
            int py = oy + y;
            // Clipped to the box: a fixed height cuts what does not fit.
            if (py < s || py >= s + boxH) continue;
            for (int x = 0; x < gb.width; ++x) {
                int px = ox + x;
                // Columns are limited by the plane, not by the box, so a glyph that overhangs
                // sideways may use the stroke margin.
                if (px < 0 || px >= fill.width) continue;
                float a = gb.alpha[static_cast<size_t>(y) * gb.width + x] / 255.f;
                float& d = fill.v[static_cast<size_t>(py) * fill.width + px];
                // Two coverages of 0.5 give 0.75, and the sum never passes 1.
                d = d + a - d * a;      // overlapping glyphs add up like paint
            }
        }
    }
    // The margin s is the radius rounded up, so the dilated letters fit the plane. The stroke also
    // covers the area under the letters; the fill is laid over it later.
    Plane stroke = s > 0 ? dilate(fill, sane(style.strokeSize, 0.f, kMaxEffectPixels)) : Plane(0, 0);

    // Layers bottom to top: shadow, stroke, fill; each "over" the ones below.
    int baseX = out.margins.left - s, baseY = out.margins.top - s;
    Plane shadow(0, 0);
    int shadowX = 0, shadowY = 0;
    if (style.shadowEnabled) {
        // The shadow is cast by letters and stroke together, joined with the same formula as
        // overlapping glyphs.
        Plane body(fill.width, fill.height);
        for (size_t i = 0; i < body.v.size(); ++i) {
            float f = fill.v[i], k = s > 0 ? stroke.v[i] : 0.f;
            body.v[i] = f + k - f * k;
        }
        int b = static_cast<int>(std::ceil(sane(style.shadowBlur, 0.f, kMaxEffectPixels)));
        // Room for the blur to spread on all four sides.
        Plane padded(body.width + 2 * b, body.height + 2 * b);
        for (int y = 0; y < body.height; ++y)
            for (int x = 0; x < body.width; ++x)
                padded.v[static_cast<size_t>(y + b) * padded.width + x + b] = body.at(x, y);
        shadow = blur(padded, sane(style.shadowBlur, 0.f, kMaxEffectPixels));
        float opacity = sane(style.shadowOpacity, 0.f, 1.f);
        for (float& v : shadow.v) v *= opacity;
        int dx = static_cast<int>(std::lround(sane(style.shadowOffset.width, -kMaxEffectPixels, kMaxEffectPixels)));
        int dy = static_cast<int>(std::lround(sane(style.shadowOffset.height, -kMaxEffectPixels, kMaxEffectPixels)));
        // Top left corner of the padded shadow in the bitmap. With offset (2, -2), blur 3 and no
        // stroke, baseX and baseY are 1 and both results are 0, so the shadow starts exactly at
        // the bitmap's corner.
        shadowX = baseX + dx - b;
        shadowY = baseY - dy - b;
    }

    size_t bpp = format == TextBitmapFormat::Alpha8 ? 1 : 4;
    out.pixels.assign(static_cast<size_t>(out.width) * out.height * bpp, 0);
    float fillA = style.fillColor.a / 255.f;
    float fr = style.fillColor.r / 255.f, fg = style.fillColor.g / 255.f, fb = style.fillColor.b / 255.f;
    float sr = style.strokeColor.r / 255.f, sg = style.strokeColor.g / 255.f, sb = style.strokeColor.b / 255.f;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // The shadow adds only alpha, as black leaves the premultiplied colours at 0. Its
            // strength comes from shadowOpacity, not from the fill's alpha.
            float a = style.shadowEnabled ? shadow.at(x - shadowX, y - shadowY) : 0.f;
            float r = 0.f, g = 0.f, bl = 0.f;   // premultiplied; the shadow is black
            if (s > 0) {
                // strokeColor has no alpha of its own, so the fill's alpha fades the stroke as
                // well.
                float k = stroke.at(x - baseX, y - baseY) * fillA;
                r = sr * k + r * (1.f - k);
                g = sg * k + g * (1.f - k);
                bl = sb * k + bl * (1.f - k);
                a = k + a * (1.f - k);
            }
            // Premultiplied "over": the new layer plus what it leaves visible below. A fill of 0.5
            // on a full stroke mixes both colours half and half and keeps alpha at 1.
            float f = fill.at(x - baseX, y - baseY) * fillA;
            r = fr * f + r * (1.f - f);
            g = fg * f + g * (1.f - f);
            bl = fb * f + bl * (1.f - f);
            a = f + a * (1.f - f);
            size_t i = (static_cast<size_t>(y) * out.width + x) * bpp;
            // Alpha8 keeps the joint coverage of all layers and drops their colours.
            if (bpp == 1) {
                out.pixels[i] = toByte(a);
            } else {
                out.pixels[i] = toByte(r);
                out.pixels[i + 1] = toByte(g);
                out.pixels[i + 2] = toByte(bl);
                out.pixels[i + 3] = toByte(a);
            }
        }
    return out;
}

}  // namespace engine
