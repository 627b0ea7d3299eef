// Draws a laid-out text into an 8-bit alpha or premultiplied RGBA bitmap, with an optional
// stroke around the letters and a drop shadow below them; both enlarge the bitmap as needed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/text/TextLayout.h"

namespace engine {

struct TextStyle {
    Color4B fillColor{255, 255, 255, 255};  // straight alpha
    bool shadowEnabled = false;
    Size shadowOffset;                      // pixels, y up: (2, -2) falls right and down
    float shadowOpacity = 0.5f;             // 0..1, of black
    float shadowBlur = 0.f;                 // radius in pixels
    bool strokeEnabled = false;
    Color3B strokeColor = Color3B::BLACK;
    float strokeSize = 1.f;                 // pixels outside the letters
};

enum class TextBitmapFormat { Alpha8, Rgba8888Premultiplied };

// Whole pixels added around the text box by the effects.
struct TextMargins {
    int left = 0, right = 0, top = 0, bottom = 0;
};

struct TextBitmap {
    int width = 0;
    int height = 0;
    TextBitmapFormat format = TextBitmapFormat::Alpha8;
    std::vector<uint8_t> pixels;            // rows top to bottom; 1 or 4 bytes a pixel
    TextMargins margins;                    // where the text box sits inside the bitmap
    bool empty() const { return width <= 0 || height <= 0; }
};

class TextRasterizer {
public:
    // The margins the style's stroke and shadow need (zero when both are off).
    static TextMargins effectMargins(const TextStyle& style);
    // The size of the bitmap render would make, without drawing anything.
    static Size measure(const std::string& utf8, const TextLayoutOptions& options, const TextStyle& style);
    static TextBitmap render(const std::string& utf8, const TextLayoutOptions& options, const TextStyle& style,
                             TextBitmapFormat format);
    static TextBitmap render(const TextLayoutResult& layout, const TextStyle& style, TextBitmapFormat format);
};

}  // namespace engine
