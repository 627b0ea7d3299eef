// Bitmap-font .fnt files, and laying a text out with what was read.
#include "FuzzWorld.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/BMFontLayout.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const uint8_t how = in.byte();
    const std::string text = in.part('\0');         // laid out with the font
    const std::string contents = in.rest();
    engine::BMFontConfiguration* config = engine::BMFontConfiguration::createWithString(contents, "fonts/fuzz.fnt");
    if (config) {
        for (const auto& page : config->getPages()) config->getPagePath(page.first);
        config->getGlyph(U'A');
        config->getKerning(U'A', U'V');
        const float widths[] = {0.f, 1.f, 37.5f, 400.f};
        const engine::TextHAlignment alignments[] = {engine::TextHAlignment::Left, engine::TextHAlignment::Center,
                                                     engine::TextHAlignment::Right};
        const engine::BMFontLayoutResult laid =
            engine::BMFontLayout::layout(*config, text, widths[how & 3], alignments[(how >> 2) % 3]);
        // Each character makes at most one quad or one miss, and every quad is a glyph of the font
        // on a line of the result.
        if (laid.quads.size() + laid.missingGlyphs > text.size()) __builtin_trap();
        for (const engine::BMGlyphQuad& quad : laid.quads) {
            if (!config->getGlyph(quad.codePoint) || quad.line >= laid.lineCount) __builtin_trap();
        }
        config->release();
    }
    FuzzWorld::endInput();
    return 0;
}
