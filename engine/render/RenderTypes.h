// What the renderer takes: vertices in world points with premultiplied colour, quads, blend functions.
#pragma once

#include "engine/base/Color.h"

namespace engine {

// One vertex: x, y in world (design) points after the node's transform; u, v with v = 0 at the
// picture's top row; colour premultiplied by its alpha (r, g, b never above a).
struct QuadVertex {
    float x = 0.f, y = 0.f;
    float u = 0.f, v = 0.f;
    Color4B color;
};

// A quad's corners. Drawn as the triangles (bl, br, tl) and (tl, br, tr).
struct Quad {
    QuadVertex bl, br, tl, tr;
};

// Source and destination factors (GL enums).
struct BlendFunc {
    unsigned int src;
    unsigned int dst;

    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }
    // ONE, ONE_MINUS_SRC_ALPHA: the default, for premultiplied textures and colours.
    static const BlendFunc kPremultiplied;
    // SRC_ALPHA, ONE_MINUS_SRC_ALPHA: for straight-alpha sources.
    static const BlendFunc kStraightAlpha;
    // ONE, ONE: glows and particles.
    static const BlendFunc kAdditive;
    // ONE, ZERO: blending off, the source replaces what is there.
    static const BlendFunc kDisabled;
};

inline constexpr BlendFunc BlendFunc::kPremultiplied{1 /*GL_ONE*/, 0x0303 /*GL_ONE_MINUS_SRC_ALPHA*/};
inline constexpr BlendFunc BlendFunc::kStraightAlpha{0x0302 /*GL_SRC_ALPHA*/, 0x0303};
inline constexpr BlendFunc BlendFunc::kAdditive{1, 1};
inline constexpr BlendFunc BlendFunc::kDisabled{1, 0 /*GL_ZERO*/};

// A straight-alpha colour (0..1) premultiplied into vertex bytes.
inline Color4B premultipliedColor(const Color4F& c) {
    auto byte = [](float v) {
        v = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
        return static_cast<uint8_t>(v * 255.f + 0.5f);
    };
    float a = c.a < 0.f ? 0.f : (c.a > 1.f ? 1.f : c.a);
    return Color4B(byte(c.r * a), byte(c.g * a), byte(c.b * a), byte(a));
}

// Renderer counters for one frame (since beginFrame).
struct FrameStats {
    unsigned int drawCalls = 0;
    unsigned int textureBinds = 0;
    unsigned int vertices = 0;
    // Pixels the draw calls covered (a pixel drawn twice counts twice; mask shapes count too),
    // and pixels cleared; a full-screen quad folded into the clear counts in neither.
    unsigned long long pixelsDrawn = 0;
    unsigned long long pixelsCleared = 0;
    unsigned int quadsFolded = 0;       // quads that became the clear's colour
};

}  // namespace engine
