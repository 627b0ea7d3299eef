// One opened font file (TTF, OTF or one face of a TTC) on FreeType, with cached glyph advances.
// Owned by FontLibrary; like FreeType itself, used from the main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;

namespace engine {

// Vertical metrics of a face at a pixel size, in whole pixels.
struct FontMetrics {
    int ascender = 0;       // baseline to the top of the tallest glyphs (positive)
    int descender = 0;      // baseline to the bottom of the deepest glyphs (positive)
    int lineHeight = 0;     // baseline to baseline
};

// A glyph's coverage: 8-bit alpha rows, top to bottom, placed relative to the pen on the baseline.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;           // pen x to the bitmap's left column
    int top = 0;            // baseline up to the bitmap's top row
    std::vector<uint8_t> alpha;
};

class FontFace {
public:
    ~FontFace();

    const std::string& getPath() const { return m_sPath; }
    const std::string& getFamilyName() const { return m_sFamily; }

    bool hasGlyph(char32_t codePoint) const { return glyphIndex(codePoint) != 0; }
    // 0 when the face has no glyph for the code point.
    unsigned int glyphIndex(char32_t codePoint) const;
    FontMetrics getMetrics(int pixelSize);
    // Horizontal pen advance in pixels (hinted, so it matches the rendered glyph).
    float getAdvance(unsigned int glyph, int pixelSize);
    // False (and an empty bitmap) when FreeType cannot render the glyph.
    bool renderGlyph(unsigned int glyph, int pixelSize, GlyphBitmap& out);

private:
    friend class FontLibrary;
    FontFace(FT_FaceRec_* face, const std::string& path);
    bool selectSize(int pixelSize);

    FT_FaceRec_* m_pFace = nullptr;         // owned
    std::string m_sPath;
    std::string m_sFamily;
    int m_nCurrentSize = 0;
    std::unordered_map<uint64_t, float> m_advances;      // (size << 32 | glyph) -> pixels
};

}  // namespace engine
