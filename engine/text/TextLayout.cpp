// Face selection per code point, bidi levels, shaping of runs, line breaking, visual order and
// alignment for TTF text.
#include "engine/text/TextLayout.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

#include "engine/text/CodePoints.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/LineBreaker.h"

namespace engine {

namespace {

struct ShapedGlyph {
    FontFace* face = nullptr;
    unsigned int glyph = 0;
    size_t cluster = 0;         // index of the cluster's first code point in the text
    float xOffset = 0.f;        // pixels, y up as the shaper gives it
    float yOffset = 0.f;
    float advance = 0.f;
};

// Zero-width controls: drawn by nobody, so they take a neighbour's face instead of counting as
// missing, and they stay in that neighbour's run (joiners must reach the shaper with it).
bool isInvisibleControl(char32_t c) {
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0x034F;
}

bool isMark(hb_unicode_funcs_t* unicode, char32_t c) {
    hb_unicode_general_category_t gc = hb_unicode_general_category(unicode, c);
    return gc == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           gc == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK || gc == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

bool isWeakScript(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// What a run of the text needs to be shaped as one piece.
struct RunKey {
    FontFace* face;
    hb_script_t script;
    FriBidiLevel level;
    bool operator==(const RunKey& o) const { return face == o.face && script == o.script && level == o.level; }
};

class Shaper {
public:
    Shaper(const std::u32string& text, int pixelSize) : m_text(text), m_nPixelSize(pixelSize) {
        m_pBuffer = hb_buffer_create();
    }
    ~Shaper() { hb_buffer_destroy(m_pBuffer); }
    Shaper(const Shaper&) = delete;
    Shaper& operator=(const Shaper&) = delete;

    // Shapes [begin, end) with the code points of [contextBegin, contextEnd) around it as context
    // (joining looks across a face change). Glyphs come out left to right.
    void shape(size_t contextBegin, size_t contextEnd, size_t begin, size_t end, const RunKey& key,
               std::vector<ShapedGlyph>& out) {
        hb_font_t* font = key.face->shapingFont(m_nPixelSize);
        if (!font) return;      // a size the face refuses: logged by the face, nothing to draw
        hb_buffer_clear_contents(m_pBuffer);
        hb_buffer_add_utf32(m_pBuffer, reinterpret_cast<const uint32_t*>(m_text.data() + contextBegin),
                            static_cast<int>(contextEnd - contextBegin), static_cast<unsigned>(begin - contextBegin),
                            static_cast<int>(end - begin));
        hb_buffer_set_direction(m_pBuffer, (key.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(m_pBuffer, key.script);
        hb_buffer_guess_segment_properties(m_pBuffer);
        hb_shape(font, m_pBuffer, nullptr, 0);
        unsigned int count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(m_pBuffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(m_pBuffer, &count);
        for (unsigned int i = 0; i < count; ++i) {
            ShapedGlyph g;
            g.face = key.face;
            g.glyph = info[i].codepoint;
            g.cluster = contextBegin + info[i].cluster;
            g.xOffset = static_cast<float>(pos[i].x_offset) / 64.f;
            g.yOffset = static_cast<float>(pos[i].y_offset) / 64.f;
            g.advance = static_cast<float>(pos[i].x_advance) / 64.f;
            out.push_back(g);
        }
    }

private:
    const std::u32string& m_text;
    int m_nPixelSize;
    hb_buffer_t* m_pBuffer = nullptr;
};

struct ShapedLine {
    std::vector<ShapedGlyph> glyphs;
    float width = 0.f;
};

}  // namespace

TextLayoutResult TextLayout::layout(const std::string& utf8, const TextLayoutOptions& options) {
    TextLayoutResult result;
    float requested = std::isfinite(options.fontSize) ? options.fontSize : 12.f;
    int px = static_cast<int>(std::lround(requested < 1.f ? 1.f : (requested > 1024.f ? 1024.f : requested)));
    result.pixelSize = px;
    float boxWidth = std::isfinite(options.dimensions.width) && options.dimensions.width > 0.f
                         ? std::ceil(options.dimensions.width) : 0.f;
    float boxHeight = std::isfinite(options.dimensions.height) && options.dimensions.height > 0.f
                          ? std::ceil(options.dimensions.height) : 0.f;

    std::vector<FontFace*> chain = FontLibrary::getInstance()->getFaceChain(options.fontName);
    if (chain.empty()) {
        result.size = Size(boxWidth, boxHeight);
        return result;
    }
    FontMetrics metrics = chain.front()->getMetrics(px);
    result.lineHeight = metrics.lineHeight;
    result.ascender = metrics.ascender;

    // "\r\n" is one line break.
    std::u32string text;
    {
        std::u32string decoded = decodeUtf8(utf8);
        text.reserve(decoded.size());
        for (char32_t c : decoded)
            if (c != U'\r') text.push_back(c);
    }
    const size_t n = text.size();
    // What the shaper sees: a tab is drawn as a space.
    std::u32string shapingText = text;
    std::replace(shapingText.begin(), shapingText.end(), U'\t', U' ');

    // The face of each code point: the first of the chain that has it. A mark or joiner stays
    // with its base's face when that face has it, so the shaper can attach it.
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<FontFace*> faces(n, chain.front());
    for (size_t i = 0; i < n; ++i) {
        char32_t c = shapingText[i];
        if (c == U'\n') continue;
        bool follows = i > 0 && text[i - 1] != U'\n';
        if (follows && isInvisibleControl(c)) {
            faces[i] = faces[i - 1];
            continue;
        }
        if (follows && isMark(unicode, c) && faces[i - 1]->hasGlyph(c)) {
            faces[i] = faces[i - 1];
            continue;
        }
        bool found = false;
        for (FontFace* face : chain) {
            if (face->hasGlyph(c)) {
                faces[i] = face;
                found = true;
                break;
            }
        }
        if (!found && !isInvisibleControl(c)) ++result.missingGlyphs;
    }

    // Scripts: common characters (spaces, digits, punctuation) and marks join the script before
    // them, or the one after them at a paragraph's start.
    std::vector<hb_script_t> scripts(n, HB_SCRIPT_COMMON);
    {
        hb_script_t last = HB_SCRIPT_INVALID;
        for (size_t i = 0; i < n; ++i) {
            if (text[i] == U'\n') {
                last = HB_SCRIPT_INVALID;
                continue;
            }
            hb_script_t s = hb_unicode_script(unicode, text[i]);
            if (!isWeakScript(s)) last = s;
            scripts[i] = isWeakScript(s) && last != HB_SCRIPT_INVALID ? last : s;
        }
        hb_script_t next = HB_SCRIPT_INVALID;
        for (size_t i = n; i-- > 0;) {
            if (text[i] == U'\n') {
                next = HB_SCRIPT_INVALID;
                continue;
            }
            if (!isWeakScript(scripts[i])) next = scripts[i];
            else if (next != HB_SCRIPT_INVALID) scripts[i] = next;
        }
    }

    // Bidi levels per paragraph; the paragraph's direction comes from its first strong character.
    std::vector<FriBidiCharType> types(n, FRIBIDI_TYPE_ON);
    std::vector<FriBidiBracketType> brackets(n, FRIBIDI_NO_BRACKET);
    std::vector<FriBidiLevel> levels(n, 0);
    std::vector<FriBidiParType> directions(n, FRIBIDI_PAR_LTR);
    std::vector<std::pair<size_t, size_t>> paragraphs;
    {
        const FriBidiChar* chars = reinterpret_cast<const FriBidiChar*>(text.data());
        size_t begin = 0;
        for (size_t i = 0; i <= n; ++i) {
            if (i < n && text[i] != U'\n') continue;
            paragraphs.emplace_back(begin, i);
            FriBidiStrIndex len = static_cast<FriBidiStrIndex>(i - begin);
            if (len > 0) {
                fribidi_get_bidi_types(chars + begin, len, &types[begin]);
                fribidi_get_bracket_types(chars + begin, len, &types[begin], &brackets[begin]);
                FriBidiParType direction = FRIBIDI_PAR_ON;
                if (fribidi_get_par_embedding_levels_ex(&types[begin], &brackets[begin], len, &direction,
                                                        &levels[begin]) == 0) {
                    std::fill(levels.begin() + begin, levels.begin() + i, 0);
                    direction = FRIBIDI_PAR_LTR;
                }
                std::fill(directions.begin() + begin, directions.begin() + i, direction);
            }
            begin = i + 1;
        }
    }

    auto keyAt = [&](size_t i) { return RunKey{faces[i], scripts[i], levels[i]}; };
    // Calls visit(runBegin, runEnd, key) for each run of one face, script and level in [begin, end).
    auto forEachRun = [&](size_t begin, size_t end, auto&& visit) {
        size_t start = begin;
        for (size_t i = begin + 1; i <= end; ++i) {
            if (i < end && keyAt(i) == keyAt(start)) continue;
            if (start < end) visit(start, i, keyAt(start));
            start = i;
        }
    };

    // Line breaking works on logical text with each cluster's shaped width on its first code point.
    Shaper shaper(shapingText, px);
    std::vector<LineBreaker::Item> items(n);
    {
        std::vector<ShapedGlyph> glyphs;
        for (const auto& p : paragraphs) {
            forEachRun(p.first, p.second, [&](size_t b, size_t e, const RunKey& key) {
                glyphs.clear();
                shaper.shape(p.first, p.second, b, e, key, glyphs);
                for (const ShapedGlyph& g : glyphs) items[g.cluster].advance += g.advance;
            });
        }
        for (size_t i = 0; i < n; ++i) items[i].codePoint = text[i];
    }
    std::vector<LineBreaker::Line> lines = LineBreaker::breakLines(items, boxWidth);

    // Each line shaped again on its own (nothing joins across a break), its runs in visual order.
    std::vector<FriBidiStrIndex> map(n);
    for (size_t i = 0; i < n; ++i) map[i] = static_cast<FriBidiStrIndex>(i);
    std::vector<size_t> visualIndex(n, 0);
    std::vector<ShapedLine> shaped(lines.size());
    float textWidth = 0.f;
    for (size_t l = 0; l < lines.size(); ++l) {
        const LineBreaker::Line& line = lines[l];
        ShapedLine& out = shaped[l];
        if (line.begin < line.end) {
            FriBidiStrIndex len = static_cast<FriBidiStrIndex>(line.end - line.begin);
            // Trailing spaces take the paragraph's level here, so the levels of this line change.
            if (fribidi_reorder_line(0, types.data(), len, static_cast<FriBidiStrIndex>(line.begin),
                                     directions[line.begin], levels.data(), nullptr, map.data()) == 0) {
                // Out of memory in the bidi step: the line stays in logical order.
                for (size_t i = line.begin; i < line.end; ++i) map[i] = static_cast<FriBidiStrIndex>(i);
            }
            for (size_t v = line.begin; v < line.end; ++v) visualIndex[static_cast<size_t>(map[v])] = v;
            struct Run {
                size_t begin, end, firstVisual;
                RunKey key;
            };
            std::vector<Run> runs;
            forEachRun(line.begin, line.end, [&](size_t b, size_t e, const RunKey& key) {
                size_t first = visualIndex[b];
                for (size_t i = b; i < e; ++i) first = std::min(first, visualIndex[i]);
                runs.push_back({b, e, first, key});
            });
            // A run of one level stays in one piece through the reordering, so sorting by its
            // leftmost code point puts the runs in visual order.
            std::sort(runs.begin(), runs.end(),
                      [](const Run& a, const Run& b) { return a.firstVisual < b.firstVisual; });
            for (const Run& run : runs) shaper.shape(line.begin, line.end, run.begin, run.end, run.key, out.glyphs);
            for (const ShapedGlyph& g : out.glyphs) out.width += g.advance;
        }
        textWidth = std::max(textWidth, std::ceil(out.width));
    }

    float width = boxWidth > 0.f ? boxWidth : textWidth;
    float textHeight = static_cast<float>(lines.size() * metrics.lineHeight);
    float height = boxHeight > 0.f ? boxHeight : textHeight;
    result.size = Size(width, height);

    float top = 0.f;
    if (boxHeight > 0.f) {
        if (options.vAlignment == TextVAlignment::Center) top = std::floor((height - textHeight) / 2.f);
        else if (options.vAlignment == TextVAlignment::Bottom) top = height - textHeight;
    }
    for (size_t l = 0; l < lines.size(); ++l) {
        const ShapedLine& line = shaped[l];
        TextLayoutLine out;
        out.width = line.width;
        float free = width - std::ceil(line.width);
        if (options.hAlignment == TextHAlignment::Center) out.x = std::floor(free / 2.f);
        else if (options.hAlignment == TextHAlignment::Right) out.x = free;
        out.firstGlyph = result.glyphs.size();
        float pen = out.x;
        float baseline = top + static_cast<float>(l * metrics.lineHeight + metrics.ascender);
        for (const ShapedGlyph& s : line.glyphs) {
            LaidOutGlyph g;
            g.codePoint = text[s.cluster];
            g.face = s.face;
            g.glyphIndex = s.glyph;
            g.x = pen + s.xOffset;
            g.baseline = baseline - s.yOffset;
            g.line = l;
            g.advance = s.advance;
            pen += s.advance;
            result.glyphs.push_back(g);
        }
        out.glyphCount = result.glyphs.size() - out.firstGlyph;
        result.lines.push_back(out);
    }
    return result;
}

}  // namespace engine
