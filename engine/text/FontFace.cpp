// FreeType face wrapper: size selection, metrics, advances and glyph coverage bitmaps.
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Sizes past this are refused: a label asking for them is a bug, and the bitmaps would be huge.
constexpr int kMaxPixelSize = 1024;
}

// Takes over the face, which must not be null. FreeType may have no family name for a font;
// m_sFamily then stays empty.
FontFace::FontFace(FT_FaceRec_* face, const std::string& path) : m_pFace(face), m_sPath(path) {
    if (face->family_name) m_sFamily = face->family_name;
}

FontFace::~FontFace() {
    // FT_Done_FreeType also destroys the faces of its library, so this must run before the library
    // is shut down.
    if (m_pFace) FT_Done_Face(m_pFace);
}

unsigned int FontFace::glyphIndex(char32_t codePoint) const {
    return FT_Get_Char_Index(m_pFace, static_cast<FT_ULong>(codePoint));
}

// The face has one active size shared by all calls, so every method that loads a glyph or reads
// metrics goes through here first. The size is recorded only after FreeType accepts it.
bool FontFace::selectSize(int pixelSize) {
    if (pixelSize <= 0 || pixelSize > kMaxPixelSize) return false;
    if (pixelSize == m_nCurrentSize) return true;
    if (FT_Set_Pixel_Sizes(m_pFace, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        log(LogLevel::Warning, "text: font %s cannot be set to %d px", m_sPath.c_str(), pixelSize);
        return false;
    }
    m_nCurrentSize = pixelSize;
    return true;
}

FontMetrics FontFace::getMetrics(int pixelSize) {
    FontMetrics m;
    if (!selectSize(pixelSize)) return m;
    const FT_Size_Metrics& sm = m_pFace->size->metrics;
    // FreeType gives 26.6 fixed point, 64 units to a pixel. Ascender and descender round up so
    // that no glyph row is cut, the height to the nearest: 1000, -250 and 1180 become 16, 4 and
    // 18.
    m.ascender = static_cast<int>((sm.ascender + 63) >> 6);
    m.descender = static_cast<int>((-sm.descender + 63) >> 6);
    m.lineHeight = static_cast<int>((sm.height + 32) >> 6);
    // Keeps neighbouring lines from overlapping: with the 16, 4 and 18 above, the line height is
    // raised to 20.
    if (m.lineHeight < m.ascender + m.descender) m.lineHeight = m.ascender + m.descender;
    return m;
}

float FontFace::getAdvance(unsigned int glyph, int pixelSize) {
    uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | glyph;
    auto it = m_advances.find(key);
    if (it != m_advances.end()) return it->second;
    float advance = 0.f;
    if (selectSize(pixelSize) && FT_Load_Glyph(m_pFace, glyph, FT_LOAD_DEFAULT) == 0)
        advance = static_cast<float>(m_pFace->glyph->advance.x) / 64.f;
    // A failed load is stored as 0 as well, so it is not tried again for this glyph and size.
    m_advances.emplace(key, advance);
    return advance;
}

bool FontFace::renderGlyph(unsigned int glyph, int pixelSize, GlyphBitmap& out) {
    // Cleared first, so an early failure cannot leave the previous glyph's pixels in out.
    out = GlyphBitmap();
    if (!selectSize(pixelSize)) return false;
    if (FT_Load_Glyph(m_pFace, glyph, FT_LOAD_RENDER) != 0) return false;
    // The slot belongs to the face and is overwritten by the next FT_Load_Glyph, getAdvance's
    // included, so the pixels are copied out.
    FT_GlyphSlot slot = m_pFace->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.alpha.assign(static_cast<size_t>(out.width) * out.height, 0);
    if (out.width == 0 || out.height == 0) return true;     // a space: nothing to draw
    for (int y = 0; y < out.height; ++y) {
        // Rows are read top to bottom whichever way they are stored. With a negative pitch the top
        // row is last in memory: height 3 and pitch -8 put it at buffer + 16.
        const unsigned char* row = bm.pitch >= 0 ? bm.buffer + y * bm.pitch
                                                 : bm.buffer + (out.height - 1 - y) * -bm.pitch;
        uint8_t* dst = &out.alpha[static_cast<size_t>(y) * out.width];
        if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            // Copies width bytes, not pitch, as rows may be padded.
            std::memcpy(dst, row, static_cast<size_t>(out.width));
        } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
            // Eight pixels to a byte, leftmost in the highest bit: x = 10 tests mask 0x20 in byte
            // 1.
            for (int x = 0; x < out.width; ++x) dst[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        } else {
            return false;   // colour bitmaps (emoji) are not drawn
        }
    }
    return true;
}

}  // namespace engine
