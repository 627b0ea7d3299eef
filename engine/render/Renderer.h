// Draws batched quads and triangles on the current GL ES 2 context, with nested scissor and stencil.
//
// How nodes use it (sprites, labels, colour layers, draw nodes, clipping nodes, render textures):
//  - A quad is four QuadVertex corners in world points (after the node's transform), texture
//    coordinates with v = 0 at the picture's top row, and a premultiplied colour; plus the
//    texture's GL name (0 draws untextured with the colour program) and a blend function
//    (BlendFunc::kPremultiplied unless the node says otherwise).
//  - Consecutive submissions with the same program, texture and blend function are one draw
//    call; any change, a scissor or stencil change, a read-back or flush() ends the batch.
//  - A batch of the built-in programs whose texture is opaque (see setTextureOpaque) and whose
//    vertices are all opaque is drawn with blending off: with a source alpha of 1 the
//    premultiplied and straight-alpha blends give the source exactly, and a rasterizer that need
//    not read the target back fills faster. Translucent vertices after such a run end it.
//  - A texture whose texels are all one colour with every channel 0 or 255 (the white picture
//    the tiles are cut from, say; see setTextureSolidColor) is drawn by the colour program,
//    the texel folded into the vertex colours: the product is exact for such channels, so the
//    pixels are the same, and no fragment samples a texture.
//  - clear() is kept pending until something needs the surface; while it is, an opaque quad of
//    one colour that covers the whole surface (a full-screen background) becomes the clear's
//    colour instead of being drawn, so its pixels are written once rather than twice.
//  - World points map to pixels through setProjection: an orthographic projection of the design
//    size (origin bottom-left) onto a viewport rectangle in framebuffer pixels.
//  - Counters (getStats) hold draw calls, texture binds, vertices, the pixels the draws cover and
//    the pixels cleared since beginFrame().
// All calls need the context current on the calling (main) thread; call setSurface once it is.
// Textures, programs and the renderer's buffers belong to that context: before it goes, flush
// and destroy TextureCache, ShaderCache and the renderer (in that order) with it still current.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class GLProgram;
class Image;

class Renderer {
public:
    static Renderer* getInstance();
    // Frees the GL buffers (with the context still current) and forgets all state.
    static void destroyInstance();

    // ---- surface and projection ----
    // The surface in pixels and the framebuffer object that stands for it (0: the default one).
    // Sets a 1:1 projection of the whole surface until setProjection says otherwise.
    void setSurface(int widthPixels, int heightPixels, unsigned int framebuffer = 0);
    // Design points (0,0)-(design) drawn onto the viewport, in framebuffer pixels.
    void setProjection(const Size& designSize, const Rect& viewportPixels);
    const Size& getDesignSize() const { return m_obDesignSize; }
    const Rect& getViewport() const { return m_obViewport; }
    int getSurfaceWidth() const { return m_nSurfaceWidth; }
    int getSurfaceHeight() const { return m_nSurfaceHeight; }
    // World points to framebuffer pixels, origin rounded down and size rounded up.
    void pointsToPixels(const Rect& points, int* x, int* y, int* width, int* height) const;

    // Draws into another framebuffer (a render texture) of the size, with its own design size;
    // popRenderTarget returns to the previous one with its projection and scissor. The texture
    // attached to it counts as neither opaque nor solid from then on.
    void pushRenderTarget(unsigned int framebuffer, int widthPixels, int heightPixels, const Size& designSize);
    void popRenderTarget();

    // ---- the frame ----
    // Zeroes the counters, forgets cached GL bindings and applies the viewport.
    void beginFrame();
    // Flushes and forgets cached GL bindings (programs, texture, blend), for code that changed GL
    // state behind the renderer's back or programs that are about to go.
    void invalidateState();
    // The context was lost and a new one is current: the pending batch, the buffers, the cached
    // bindings and what was known of textures belonged to the old one and are forgotten (not
    // deleted: their names may already stand for the new context's objects).
    void onContextRecreated();
    // Flushes, then clears colour (premultiplied from the straight-alpha colour), inside the
    // scissor box when one is in force. The stencil is cleared too once a mask has been drawn on
    // the surface since its last whole clear; a stencil no mask touched is left alone, since
    // every mask level sets up its own bit when it begins (on a software rasterizer clearing the
    // stencil of a packed depth-stencil buffer costs as much as drawing the board).
    // The clear itself waits for the next draw, read-back or state change (see above).
    void clear(const Color4F& color);
    void endFrame() { flush(); }
    // Draws whatever batch is pending.
    void flush();
    const FrameStats& getStats() const { return m_stats; }

    // ---- submitting ----
    // program null: the built-in textured program (or the colour one when texture is 0).
    void drawQuad(const Quad& quad, unsigned int texture, const BlendFunc& blend = BlendFunc::kPremultiplied,
                  GLProgram* program = nullptr);
    void drawQuads(const Quad* quads, size_t count, unsigned int texture,
                   const BlendFunc& blend = BlendFunc::kPremultiplied, GLProgram* program = nullptr);
    // Every three vertices make a triangle.
    void drawTriangles(const QuadVertex* vertices, size_t count, unsigned int texture,
                       const BlendFunc& blend = BlendFunc::kPremultiplied, GLProgram* program = nullptr);

    // ---- draw-node shapes (straight-alpha colours, untextured) ----
    void drawSolidRect(const Rect& rect, const Color4F& color);
    // A convex polygon filled as a fan; a border of the width (0: none) is centred on its edges.
    void drawPolygon(const Point* points, size_t count, const Color4F& fill, float borderWidth,
                     const Color4F& borderColor);
    // A thick line with round ends.
    void drawSegment(const Point& from, const Point& to, float radius, const Color4F& color);
    void drawDot(const Point& center, float radius, const Color4F& color);

    // ---- scissor ----
    // Clips to the rectangle in world points intersected with the box already in force (read
    // from GL); popScissor restores exactly what was there. Pushes and pops must pair.
    void pushScissor(const Rect& worldPoints);
    void popScissor();
    size_t getScissorDepth() const { return m_scissorStack.size(); }

    // ---- stencil (clipping nodes) ----
    // Draws between beginStencilMask and endStencilMask shape the mask and show nothing; texels at
    // or under the alpha threshold leave no mark (threshold 1: whole quads mark). Draws after
    // endStencilMask show only inside the mask (outside when inverted), and inside every outer
    // mask too; popStencil ends this level. False, with one log line, when the surface has no
    // stencil bit left for another level: the caller then draws its content unclipped and must
    // not call endStencilMask/popStencil for it.
    bool beginStencilMask(bool inverted, float alphaThreshold);
    void endStencilMask();
    void popStencil();
    size_t getStencilDepth() const { return m_stencilStack.size(); }

    // ---- read-back ----
    // The rectangle in framebuffer pixels, rows bottom to top as GL reads (RGBA8).
    bool readPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba);
    // The whole surface as a picture (rows top to bottom).
    bool readSurface(Image& image);
    // PNG or JPEG by the extension; false, with a log line, on failure.
    bool saveSurface(const std::string& path);

    // ---- GL state kept for textures ----
    // Flushes a pending batch that samples the texture (before it changes or goes).
    void flushIfUsing(unsigned int texture);
    void onTextureDeleted(unsigned int texture);
    // Whether every texel of the texture has alpha 255; textures never named here count as
    // translucent. Texture2D tells it at each upload.
    void setTextureOpaque(unsigned int texture, bool opaque);
    // Whether every texel of the texture is the colour (premultiplied); only colours whose
    // channels are each 0 or 255 are kept, the others count as not solid. Texture2D tells it.
    void setTextureSolidColor(unsigned int texture, bool solid, const Color4B& texel = Color4B());
    bool getTextureSolidColor(unsigned int texture, Color4B* texel) const;

private:
    Renderer();
    ~Renderer();

    struct Batch {
        GLProgram* program = nullptr;
        unsigned int texture = 0;
        BlendFunc blend = BlendFunc::kPremultiplied;
        bool alphaTest = false;         // takes the mask level's threshold
        bool opaque = false;            // built-in program, opaque texture, every vertex opaque
    };
    struct ScissorState {
        bool enabled = false;
        int box[4] = {0, 0, 0, 0};
    };
    struct StencilLevel {
        bool inverted = false;
        float alphaThreshold = 1.f;
    };
    struct Target {
        unsigned int framebuffer = 0;
        int width = 0, height = 0;
        Size design;
        Rect viewport;
        ScissorState scissor;
    };

    // The program to draw with; a solid texture turns into 0 and the colour program, with the
    // texel to AND into the vertex colours (white otherwise).
    GLProgram* resolveProgram(unsigned int& texture, GLProgram* program, Color4B* texelMask);
    // Starts a new batch when the key changes, an opaque run meets translucent vertices, or
    // there is no room for the vertices.
    bool prepare(GLProgram* program, unsigned int texture, const BlendFunc& blend, size_t vertices,
                 bool opaqueVertices);
    void applyBlend(const BlendFunc& blend);
    void bindTexture(unsigned int texture);
    void useProgram(GLProgram* program);
    void updateProjection();
    void applyViewport();
    void pushColorTriangle(const Point& a, const Point& b, const Point& c, const Color4B& color);
    // The pending clear, if any, goes to GL.
    void applyPendingClear();
    // True when the quad became the pending clear's colour and needs no drawing.
    bool foldIntoClear(const Quad& quad, GLProgram* program, const BlendFunc& blend);
    // The pixels a triangle covers inside the viewport and scissor.
    double coveredPixels(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c) const;
    void updateClipBox();
    unsigned int stencilBits() const;

    // ---- pending batch ----
    Batch m_batch;
    std::vector<QuadVertex> m_vertices;
    std::vector<uint16_t> m_indices;
    unsigned int m_uVertexBuffer = 0;
    unsigned int m_uIndexBuffer = 0;

    // ---- cached GL state (trusted only between beginFrame calls) ----
    unsigned int m_uBoundTexture = 0;
    bool m_bTextureKnown = false;
    GLProgram* m_pCurrentProgram = nullptr;
    GLProgram* m_pAlphaTestProgram = nullptr;   // the one substituted while masks are drawn
    BlendFunc m_currentBlend = BlendFunc::kPremultiplied;
    bool m_bBlendKnown = false;
    bool m_bAttributesReady = false;

    // ---- projection ----
    int m_nSurfaceWidth = 0;
    int m_nSurfaceHeight = 0;
    unsigned int m_uFramebuffer = 0;
    Size m_obDesignSize;
    Rect m_obViewport;
    float m_projection[16] = {0};
    unsigned int m_uProjectionSerial = 1;

    // ---- clipping ----
    std::vector<ScissorState> m_scissorStack;
    std::vector<StencilLevel> m_stencilStack;
    bool m_bWritingMask = false;
    bool m_bStencilWarned = false;
    bool m_bStencilTouched = true;      // the surface's stencil may hold marks (unknown at first)
    std::vector<Target> m_targets;
    std::unordered_set<unsigned int> m_opaqueTextures;
    std::unordered_map<unsigned int, Color4B> m_solidTextures;

    // ---- the pending clear ----
    bool m_bClearPending = false;
    bool m_bClearStencil = false;
    bool m_bClearScissored = false;
    Color4B m_clearColor;
    unsigned long long m_clearPixels = 0;

    // ---- coverage ----
    bool m_bScissorOn = false;          // mirrors what the renderer set
    int m_scissorBox[4] = {0, 0, 0, 0};
    float m_clipBox[4] = {0, 0, 0, 0};  // min x, min y, max x, max y in framebuffer pixels
    double m_dBatchPixels = 0;          // covered by the pending batch

    FrameStats m_stats;
};

}  // namespace engine
