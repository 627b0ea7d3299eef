// Outside text (messages, notices, song titles, host texts) laid out for a TTF label: UTF-8
// decoding, per-glyph fallback faces, shaping, bidirectional order and line breaking, at sizes,
// widths and alignments the input picks. Debian's fonts stand in for the bundled ones.
#include "FuzzWorld.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::get();
    engine::FontLibrary::getInstance()->setDefaultFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const uint8_t how = in.byte();
    const uint8_t px = in.byte();
    engine::TextLayoutOptions options;
    options.fontSize = static_cast<float>(px % 72);                 // 0 becomes the smallest size
    const float widths[] = {0.f, 1.f, 60.f, 300.f};
    const float heights[] = {0.f, 5.f, 40.f, 900.f};
    options.dimensions = engine::Size(widths[how & 3], heights[(how >> 2) & 3]);
    const engine::TextHAlignment h[] = {engine::TextHAlignment::Left, engine::TextHAlignment::Center,
                                        engine::TextHAlignment::Right};
    const engine::TextVAlignment v[] = {engine::TextVAlignment::Top, engine::TextVAlignment::Center,
                                        engine::TextVAlignment::Bottom};
    options.hAlignment = h[((how >> 4) & 3) % 3];
    options.vAlignment = v[((how >> 6) & 3) % 3];
    const std::string text = in.rest();

    const engine::TextLayoutResult laid = engine::TextLayout::layout(text, options);
    // Lines cover the glyphs in order without overlap, and every glyph sits on one of them.
    size_t next = 0;
    for (const engine::TextLayoutLine& line : laid.lines) {
        if (line.firstGlyph != next || line.firstGlyph + line.glyphCount > laid.glyphs.size()) __builtin_trap();
        next = line.firstGlyph + line.glyphCount;
    }
    if (next != laid.glyphs.size()) __builtin_trap();
    for (const engine::LaidOutGlyph& glyph : laid.glyphs) {
        if (glyph.line >= laid.lines.size()) __builtin_trap();
    }
    if (!(laid.size.width >= 0.f && laid.size.height >= 0.f)) __builtin_trap();
    FuzzWorld::endInput();
    return 0;
}
