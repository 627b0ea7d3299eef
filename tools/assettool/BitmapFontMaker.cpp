// Bitmap font rendering: glyphs are packed on shelves, tallest first, into a page 512 wide
// whose height is the next power of two; glyph pixels are white with coverage as alpha.
#include "tools/assettool/BitmapFontMaker.h"

#include <algorithm>
#include <cstdio>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <vector>

#include "tools/assettool/Files.h"
#include "tools/assettool/PngWriter.h"

namespace assettool {

namespace {

// Turns a set of characters into a texture page plus a text description that agree on every
// position. Glyphs are first rendered one by one and copied out of FreeType, together with the
// kerning, so the font can be closed before layout starts. Packing then gives each visible glyph
// its place, which both the pixel copy and the char lines read afterwards. A missing glyph stops
// the run before anything is written.
constexpr int kPageWidth = 512;
constexpr int kSpacing = 2;             // empty pixels between glyphs, so filtering never bleeds

// Sizes, offsets and advance are whole pixels. nX and nY stay 0 until packing, and for good when
// the glyph has no pixels.
struct Glyph {
    int nCode = 0;
    int nWidth = 0;
    int nHeight = 0;
    int nLeft = 0;                      // bitmap_left
    int nTop = 0;                       // bitmap_top
    int nAdvance = 0;
    int nX = 0;
    int nY = 0;
    std::vector<uint8_t> coverage;
};

// Returns the smallest power of two not below n: 300 gives 512, 512 stays 512, and anything up to
// 1 gives 1.
int nextPowerOfTwo(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

}  // namespace

bool BitmapFontMaker::make(const std::string& ttfPath, int pixelSize, const std::string& characters,
                           const std::string& folder, const std::string& name) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return false;
    FT_Face face = nullptr;
    if (FT_New_Face(library, ttfPath.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "marivel_assets: cannot open font %s\n", ttfPath.c_str());
        FT_Done_FreeType(library);
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    // FreeType metrics are in 1/64 pixel, so adding 32 before the shift rounds to the nearest
    // pixel: 680 becomes 712 >> 6 = 11.
    const int lineHeight = static_cast<int>((face->size->metrics.height + 32) >> 6);
    const int base = static_cast<int>((face->size->metrics.ascender + 32) >> 6);

    std::vector<Glyph> glyphs;
    bool ok = true;
    // Each byte is one character code; unsigned char keeps it from turning negative on its way to
    // FreeType.
    for (unsigned char c : characters) {
        bool seen = false;
        // A repeated character is dropped here, so each id gets a single char line and a single
        // place on the page.
        for (const Glyph& g : glyphs) seen = seen || g.nCode == c;
        if (seen) continue;
        // The index check is needed because FreeType loads glyph 0, the font's placeholder,
        // without an error when a character is missing.
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0 || FT_Get_Char_Index(face, c) == 0) {
            std::fprintf(stderr, "marivel_assets: %s has no glyph for '%c'\n", ttfPath.c_str(), c);
            ok = false;
            break;
        }
        const FT_GlyphSlot slot = face->glyph;
        Glyph g;
        g.nCode = c;
        g.nWidth = static_cast<int>(slot->bitmap.width);
        g.nHeight = static_cast<int>(slot->bitmap.rows);
        g.nLeft = slot->bitmap_left;
        g.nTop = slot->bitmap_top;
        g.nAdvance = static_cast<int>((slot->advance.x + 32) >> 6);
        // The slot is overwritten by the next FT_Load_Char, so the pixels are copied out now. Rows
        // are stepped by pitch, which may exceed the width, and stored without padding.
        g.coverage.resize(static_cast<size_t>(g.nWidth) * g.nHeight);
        for (int y = 0; y < g.nHeight; ++y) {
            const uint8_t* row = slot->bitmap.buffer + y * slot->bitmap.pitch;
            std::copy(row, row + g.nWidth, g.coverage.begin() + static_cast<long>(y) * g.nWidth);
        }
        glyphs.push_back(std::move(g));
    }

    // Kerning pairs, when the font has a kerning table FreeType reads.
    std::vector<std::string> kernings;
    if (ok && FT_HAS_KERNING(face)) {
        // Ordered pairs are tried, a glyph with itself included, since "AV" and "VA" can differ.
        // Only non-zero amounts are kept; a delta of -64 gives -32 >> 6 = -1.
        for (const Glyph& a : glyphs) {
            for (const Glyph& b : glyphs) {
                FT_Vector delta{0, 0};
                FT_Get_Kerning(face, FT_Get_Char_Index(face, static_cast<FT_ULong>(a.nCode)),
                               FT_Get_Char_Index(face, static_cast<FT_ULong>(b.nCode)),
                               FT_KERNING_DEFAULT, &delta);
                const int amount = static_cast<int>((delta.x + 32) >> 6);
                if (amount != 0) {
                    char line[96];
                    std::snprintf(line, sizeof line, "kerning first=%d second=%d amount=%d\n",
                                  a.nCode, b.nCode, amount);
                    kernings.emplace_back(line);
                }
            }
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (!ok) return false;

    // Shelf packing, tallest first; ties by code so the layout never depends on sort stability.
    std::vector<Glyph*> order;
    for (Glyph& g : glyphs) order.push_back(&g);
    std::sort(order.begin(), order.end(), [](const Glyph* a, const Glyph* b) {
        return a->nHeight != b->nHeight ? a->nHeight > b->nHeight : a->nCode < b->nCode;
    });
    int x = kSpacing, y = kSpacing, shelf = 0;
    for (Glyph* g : order) {
        // A space has an advance but no pixels: it takes no room here, yet still gets its char
        // line below.
        if (g->nWidth == 0 || g->nHeight == 0) continue;
        // The right margin counts too: at x = 480 a glyph 30 wide just fits (480 + 30 + 2 = 512),
        // while one 31 wide opens a new shelf.
        if (x + g->nWidth + kSpacing > kPageWidth) {
            x = kSpacing;
            y += shelf + kSpacing;
            shelf = 0;
        }
        g->nX = x;
        g->nY = y;
        x += g->nWidth + kSpacing;
        shelf = std::max(shelf, g->nHeight);
    }
    // With the last shelf at y = 44 and 30 high, 44 + 30 + 2 = 76 rows are needed, so the page is
    // 128 high.
    const int pageHeight = nextPowerOfTwo(y + shelf + kSpacing);

    Picture page(kPageWidth, pageHeight);
    // Colour is white even where nothing is drawn, so filtering at a glyph's edge blends in no
    // dark fringe.
    for (size_t i = 0; i < page.rgba.size(); i += 4) page.rgba[i] = page.rgba[i + 1] = page.rgba[i + 2] = 255;
    for (const Glyph& g : glyphs) {
        for (int gy = 0; gy < g.nHeight; ++gy) {
            for (int gx = 0; gx < g.nWidth; ++gx) {
                page.rgba[(static_cast<size_t>(g.nY + gy) * kPageWidth + g.nX + gx) * 4 + 3] =
                    g.coverage[static_cast<size_t>(gy) * g.nWidth + gx];
            }
        }
    }

    std::string fnt;
    char line[256];
    std::snprintf(line, sizeof line,
                  "info face=\"%s\" size=%d bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 "
                  "smooth=1 aa=1 padding=0,0,0,0 spacing=%d,%d\n",
                  name.c_str(), pixelSize, kSpacing, kSpacing);
    fnt += line;
    std::snprintf(line, sizeof line,
                  "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n",
                  lineHeight, base, kPageWidth, pageHeight);
    fnt += line;
    fnt += "page id=0 file=\"" + name + ".png\"\n";
    std::snprintf(line, sizeof line, "chars count=%zu\n", glyphs.size());
    fnt += line;
    std::vector<const Glyph*> byCode;
    for (const Glyph& g : glyphs) byCode.push_back(&g);
    std::sort(byCode.begin(), byCode.end(), [](const Glyph* a, const Glyph* b) { return a->nCode < b->nCode; });
    for (const Glyph* g : byCode) {
        std::snprintf(line, sizeof line,
                      "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d "
                      "page=0 chnl=15\n",
                      g->nCode, g->nX, g->nY, g->nWidth, g->nHeight, g->nLeft, base - g->nTop,
                      g->nAdvance);
        fnt += line;
    }
    std::snprintf(line, sizeof line, "kernings count=%zu\n", kernings.size());
    fnt += line;
    for (const std::string& k : kernings) fnt += k;

    // The page goes first, so the description is not replaced when writing its picture fails.
    return PngWriter::write(page, Files::join(folder, name + ".png")) &&
           Files::writeAll(Files::join(folder, name + ".fnt"), fnt.data(), fnt.size());
}

}  // namespace assettool
