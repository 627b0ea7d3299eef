// Quad batching, projection, nested scissor and stencil, read-back.
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/base/Log.h"
#include "engine/render/GlHeapMeter.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Image.h"
#include "engine/render/ShaderCache.h"

namespace engine {

namespace {

// Gathers quads and triangles that share program, texture and blend into one vertex and index
// batch, and draws it when the key changes, the batch is full or GL state is about to change.
// Submitting resolves the program, lets prepare() open or extend the batch, then appends vertices;
// flush() issues any pending clear and then the batch. Methods that alter the target, projection,
// scissor or stencil therefore flush first, so queued shapes are drawn under the state they were
// submitted in. Program, texture, blend and attribute state is cached and has to be invalidated
// when other code touches GL. Pushes and pops of targets, scissors and stencil levels must be
// balanced.
Renderer* g_pRenderer = nullptr;

// 16-bit indices: a batch holds at most this many vertices.
constexpr size_t kMaxBatchVertices = 65532;
// A dot is 32 triangles, 96 vertices, and each step turns by 11.25 degrees.
constexpr int kCircleSegments = 32;
// One bit per nested level. The stencil writes and clears in this code use 0xFF, which covers just
// these eight.
constexpr unsigned int kMaxStencilLevels = 8;

// Twice the signed area of a polygon (shoelace).
double polygonArea(const float* xy, int count) {
    // The result is the plain area whichever way the corners run: a 2x2 square sums to 8 or -8 and
    // returns 4.
    double twice = 0;
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        twice += static_cast<double>(xy[i * 2]) * xy[j * 2 + 1] - static_cast<double>(xy[j * 2]) * xy[i * 2 + 1];
    }
    return std::fabs(twice) * 0.5;
}

// Keeps the part of the polygon on the inner side of one edge of a box (Sutherland-Hodgman).
int clipPolygon(const float* in, int count, float* out, int axis, float limit, bool keepAbove) {
    // Axis 0 tests x and axis 1 tests y. in and out must be different buffers, and for a convex
    // polygon out needs room for one corner more than in. A count of 0 passes through as 0.
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const float* a = in + i * 2;
        const float* b = in + ((i + 1) % count) * 2;
        const bool aIn = keepAbove ? a[axis] >= limit : a[axis] <= limit;
        const bool bIn = keepAbove ? b[axis] >= limit : b[axis] <= limit;
        if (aIn) {
            out[n * 2] = a[0];
            out[n * 2 + 1] = a[1];
            ++n;
        }
        if (aIn != bIn) {
            // The ends lie on different sides of the limit, so their coordinates differ and the
            // divisor is not zero. From 2 to 6 with the limit at 5, t is 0.75.
            const float t = (limit - a[axis]) / (b[axis] - a[axis]);
            out[n * 2] = a[0] + (b[0] - a[0]) * t;
            out[n * 2 + 1] = a[1] + (b[1] - a[1]) * t;
            ++n;
        }
    }
    return n;
}

// Texel channels are 0 or 255 (see setTextureSolidColor).
void maskColor(Color4B& color, const Color4B& texel) {
    // ANDing with 255 keeps a channel and with 0 clears it, which equals a multiply by 1 or 0.
    color.r &= texel.r;
    color.g &= texel.g;
    color.b &= texel.b;
    color.a &= texel.a;
}

// True for blends where a source of alpha 255 simply replaces the target: the destination factor
// becomes 0 and the source factor is 1. Additive fails this, since it adds to what is there.
bool exactWhenOpaque(const BlendFunc& blend) {
    return blend == BlendFunc::kPremultiplied || blend == BlendFunc::kStraightAlpha || blend == BlendFunc::kDisabled;
}

QuadVertex colorVertex(const Point& p, const Color4B& color) {
    QuadVertex v;
    v.x = p.x;
    v.y = p.y;
    v.color = color;
    return v;
}

}  // namespace

// Creating the renderer makes no GL call; the buffers are generated by the first flush that has
// something to draw.
Renderer* Renderer::getInstance() {
    if (!g_pRenderer) g_pRenderer = new Renderer();
    return g_pRenderer;
}

void Renderer::destroyInstance() {
    delete g_pRenderer;
    g_pRenderer = nullptr;
}

Renderer::Renderer() {
    // Room for 1024 quads, at four vertices and six indices each, before the vectors have to grow.
    m_vertices.reserve(4096);
    m_indices.reserve(6144);
}

// The GL context that owns the buffers must still be current here, and so also in
// destroyInstance().
Renderer::~Renderer() {
    if (m_uVertexBuffer) glDeleteBuffers(1, &m_uVertexBuffer);
    if (m_uIndexBuffer) glDeleteBuffers(1, &m_uIndexBuffer);
}

// ---- surface and projection ----

void Renderer::setSurface(int widthPixels, int heightPixels, unsigned int framebuffer) {
    // Draws what was queued for the old surface while its framebuffer, size and projection still
    // apply.
    flush();
    // The stencil contents of another or resized surface are unknown, so the next clear has to
    // include the stencil.
    if (framebuffer != m_uFramebuffer || widthPixels != m_nSurfaceWidth || heightPixels != m_nSurfaceHeight)
        m_bStencilTouched = true;
    m_nSurfaceWidth = widthPixels;
    m_nSurfaceHeight = heightPixels;
    m_uFramebuffer = framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Starts with one point per pixel; callers that use design points follow with setProjection.
    setProjection(Size(static_cast<float>(widthPixels), static_cast<float>(heightPixels)),
                  Rect(0.f, 0.f, static_cast<float>(widthPixels), static_cast<float>(heightPixels)));
}

void Renderer::setProjection(const Size& designSize, const Rect& viewportPixels) {
    flush();
    m_obDesignSize = designSize;
    // GL's viewport is whole pixels. A view's rectangle can come a hair off them (-0.00003 for
    // 720 pixels of a 1137.78-point design): rounded down, that moved the picture a row down
    // and left the top row undrawn. Its edges go to the nearest pixel instead.
    const float x0 = std::round(viewportPixels.origin.x), y0 = std::round(viewportPixels.origin.y);
    // The edges are rounded, not the size. An origin of 0.4 and a width of 9.3 end at 9.7, giving
    // pixels 0 to 10, where rounding the width alone would give 9.
    const float x1 = std::round(viewportPixels.origin.x + viewportPixels.size.width);
    const float y1 = std::round(viewportPixels.origin.y + viewportPixels.size.height);
    m_obViewport = Rect(x0, y0, x1 - x0, y1 - y0);
    updateProjection();
    applyViewport();
}

void Renderer::updateProjection() {
    // A design size of zero or less falls back to 1, which avoids a division by zero.
    float w = m_obDesignSize.width > 0.f ? m_obDesignSize.width : 1.f;
    float h = m_obDesignSize.height > 0.f ? m_obDesignSize.height : 1.f;
    std::fill(std::begin(m_projection), std::end(m_projection), 0.f);
    // Column-major, as GL expects: scale on the diagonal, translation in elements 12 and 13. With
    // a design width of 480, x = 240 maps to 240 * 2 / 480 - 1 = 0, the middle.
    m_projection[0] = 2.f / w;
    m_projection[5] = 2.f / h;
    m_projection[10] = -1.f;
    m_projection[12] = -1.f;
    m_projection[13] = -1.f;
    m_projection[15] = 1.f;
    // flush() hands this number to the program along with the matrix, so each change of the matrix
    // needs a new one.
    ++m_uProjectionSerial;
}

void Renderer::applyViewport() {
    // Rounded, not floored: a centred viewport whose float sum lands a hair below a whole pixel
    // (-0.00003) would otherwise move down a row and leave the top row undrawn.
    glViewport(static_cast<GLint>(std::lround(m_obViewport.origin.x)), static_cast<GLint>(std::lround(m_obViewport.origin.y)),
               static_cast<GLsizei>(std::lround(m_obViewport.size.width)),
               static_cast<GLsizei>(std::lround(m_obViewport.size.height)));
    updateClipBox();
}

// Works out left, bottom, right and top, in pixels, of the area that drawing can reach: viewport,
// surface and scissor intersected. It must be rerun when any of them changes, because
// foldIntoClear and coveredPixels rely on it. If nothing overlaps, an edge pair ends up crossed
// and clipping against it leaves no polygon.
void Renderer::updateClipBox() {
    const float x = std::floor(m_obViewport.origin.x);
    const float y = std::floor(m_obViewport.origin.y);
    float box[4] = {std::max(0.f, x), std::max(0.f, y),
                    std::min(static_cast<float>(m_nSurfaceWidth), x + std::lround(m_obViewport.size.width)),
                    std::min(static_cast<float>(m_nSurfaceHeight), y + std::lround(m_obViewport.size.height))};
    if (m_bScissorOn) {
        box[0] = std::max(box[0], static_cast<float>(m_scissorBox[0]));
        box[1] = std::max(box[1], static_cast<float>(m_scissorBox[1]));
        box[2] = std::min(box[2], static_cast<float>(m_scissorBox[0] + m_scissorBox[2]));
        box[3] = std::min(box[3], static_cast<float>(m_scissorBox[1] + m_scissorBox[3]));
    }
    std::copy(std::begin(box), std::end(box), m_clipBox);
}

void Renderer::pointsToPixels(const Rect& points, int* x, int* y, int* width, int* height) const {
    // Scales points to viewport pixels, with the origin rounded down and the size rounded up
    // separately. At scale 1.5, x = 3 and width 5 become 4 and 8. Negative sizes become 0 because
    // glScissor rejects them.
    float sx = m_obDesignSize.width > 0.f ? m_obViewport.size.width / m_obDesignSize.width : 1.f;
    float sy = m_obDesignSize.height > 0.f ? m_obViewport.size.height / m_obDesignSize.height : 1.f;
    *x = static_cast<int>(std::lround(m_obViewport.origin.x) + std::floor(points.origin.x * sx));
    *y = static_cast<int>(std::lround(m_obViewport.origin.y) + std::floor(points.origin.y * sy));
    *width = std::max(0, static_cast<int>(std::ceil(points.size.width * sx)));
    *height = std::max(0, static_cast<int>(std::ceil(points.size.height * sy)));
}

void Renderer::pushRenderTarget(unsigned int framebuffer, int widthPixels, int heightPixels, const Size& designSize) {
    // Also issues a pending clear, which was meant for the outer target, before another
    // framebuffer is bound.
    flush();
    Target saved;
    saved.framebuffer = m_uFramebuffer;
    saved.width = m_nSurfaceWidth;
    saved.height = m_nSurfaceHeight;
    saved.design = m_obDesignSize;
    saved.viewport = m_obViewport;
    // Read from GL rather than from m_bScissorOn, so a scissor set by other code is restored as
    // well.
    saved.scissor.enabled = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    glGetIntegerv(GL_SCISSOR_BOX, saved.scissor.box);
    m_targets.push_back(saved);
    // The outer scissor is in the old target's pixels and must not cut the new one. A pushScissor
    // made inside the target starts from no scissor, and has to be popped before popRenderTarget.
    glDisable(GL_SCISSOR_TEST);
    m_bScissorOn = false;
    // GL draws the texels of the target's texture from now on: what was known of them is void.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    GLint type = GL_NONE, name = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    // type starts as GL_NONE, so the block is skipped when the query yields no texture, as with a
    // renderbuffer.
    if (type == GL_TEXTURE) {
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                              &name);
        setTextureOpaque(static_cast<unsigned int>(name), false);
        setTextureSolidColor(static_cast<unsigned int>(name), false);
    }
    setSurface(widthPixels, heightPixels, framebuffer);
    // Replaces the one-point-per-pixel projection that setSurface has just installed.
    setProjection(designSize, Rect(0.f, 0.f, static_cast<float>(widthPixels), static_cast<float>(heightPixels)));
}

void Renderer::popRenderTarget() {
    if (m_targets.empty()) {
        log(LogLevel::Error, "Renderer: popRenderTarget without a pushed target");
        return;
    }
    // The remaining batch belongs to the inner target and must be drawn before the saved one is
    // bound again.
    flush();
    Target saved = m_targets.back();
    m_targets.pop_back();
    setSurface(saved.width, saved.height, saved.framebuffer);
    setProjection(saved.design, saved.viewport);
    glScissor(saved.scissor.box[0], saved.scissor.box[1], saved.scissor.box[2], saved.scissor.box[3]);
    if (saved.scissor.enabled) glEnable(GL_SCISSOR_TEST);
    m_bScissorOn = saved.scissor.enabled;
    std::copy(std::begin(saved.scissor.box), std::end(saved.scissor.box), m_scissorBox);
    // setSurface and setProjection computed the clip box without the restored scissor, so it has
    // to be done once more.
    updateClipBox();
}

// ---- the frame ----

void Renderer::beginFrame() {
    // Comes before the counters are reset, so work left over from the last frame isn't counted in
    // this one.
    invalidateState();
    m_stats = FrameStats();
    glBindFramebuffer(GL_FRAMEBUFFER, m_uFramebuffer);
    applyViewport();
}

void Renderer::invalidateState() {
    // Queued shapes are drawn first; after that nothing cached is believed, and the next flush
    // sets program, texture, blend and vertex attributes again. Needed after other code has made
    // GL calls of its own.
    flush();
    m_bTextureKnown = false;
    m_pCurrentProgram = nullptr;
    m_pAlphaTestProgram = nullptr;
    m_bBlendKnown = false;
    m_bAttributesReady = false;
}

void Renderer::onContextRecreated() {
    // The queue is dropped, not flushed, because its textures and programs went with the old
    // context. The buffer names are zeroed without glDeleteBuffers, as in the new context the same
    // numbers could belong to something else.
    m_vertices.clear();
    m_indices.clear();
    m_batch = Batch();
    m_uVertexBuffer = 0;
    m_uIndexBuffer = 0;
    m_opaqueTextures.clear();
    m_bTextureKnown = false;
    m_pCurrentProgram = nullptr;
    m_pAlphaTestProgram = nullptr;
    m_bBlendKnown = false;
    m_bAttributesReady = false;
    m_bStencilTouched = true;   // a new surface's stencil holds anything
}

void Renderer::clear(const Color4F& color) {
    // A clear of the whole surface makes a pending one pointless; a scissored one must not.
    // GL is asked rather than the renderer's own record, for scissors set behind its back.
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    if (m_bClearPending && !m_bClearScissored && !scissored && m_indices.empty()) m_bClearPending = false;
    flush();
    // Only recorded here, after the flush, so that the flush doesn't issue it at once. Waiting
    // gives the first quads of the frame a chance to become the clear colour through
    // foldIntoClear.
    m_bClearPending = true;
    m_bClearScissored = scissored;
    m_clearColor = premultipliedColor(color);
    m_clearPixels = static_cast<unsigned long long>(m_nSurfaceWidth) * static_cast<unsigned long long>(m_nSurfaceHeight);
    if (scissored) {
        GLint box[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_SCISSOR_BOX, box);
        // Only the part of the scissor box on the surface counts. A box from -10 with width 50 on
        // a 100 pixel surface gives min(40, 100) - max(-10, 0) = 40; a box wholly outside gives a
        // negative value, held to 0 below.
        const GLint w = std::min(box[0] + box[2], m_nSurfaceWidth) - std::max(box[0], 0);
        const GLint h = std::min(box[1] + box[3], m_nSurfaceHeight) - std::max(box[1], 0);
        m_clearPixels = static_cast<unsigned long long>(std::max(w, 0)) * static_cast<unsigned long long>(std::max(h, 0));
    }
}

void Renderer::applyPendingClear() {
    if (!m_bClearPending) return;
    m_bClearPending = false;
    const Color4B& c = m_clearColor;
    glClearColor(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f);
    // glClear obeys the colour mask, so a channel left masked would keep its old contents.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    m_stats.pixelsCleared += m_clearPixels;
    // Code beside the renderer may have bound a framebuffer of its own since the clear was asked.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    if (static_cast<unsigned int>(bound) != m_uFramebuffer) glBindFramebuffer(GL_FRAMEBUFFER, m_uFramebuffer);
    // The stencil is cleared along with the colour only when something may have marked it.
    if (!m_bStencilTouched) {
        glClear(GL_COLOR_BUFFER_BIT);
    } else {
        // glClear obeys the stencil mask too, and a mask level may have left it narrower than all
        // bits.
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // Only a clear of the whole surface leaves no mark anywhere.
        if (!m_bClearScissored) m_bStencilTouched = false;
    }
    // Puts back the framebuffer the other code had bound, so the deferred clear goes unnoticed
    // there.
    if (static_cast<unsigned int>(bound) != m_uFramebuffer) glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

bool Renderer::foldIntoClear(const Quad& quad, GLProgram* program, const BlendFunc& blend) {
    // Each of these would make the quad's result differ from a plain clear: a scissored clear
    // covers only part, a mask or stencil level decides which pixels show, and another blend mixes
    // with what is below.
    if (m_bClearScissored || m_bWritingMask || !m_stencilStack.empty() || !exactWhenOpaque(blend)) return false;
    // Only the built-in colour program is known to output the vertex colour unchanged. Solid
    // textures get here as well, since resolveProgram has already turned them into this program.
    if (program != ShaderCache::getInstance()->getProgram(ShaderKind::PositionColor)) return false;
    const Color4B& c = quad.bl.color;
    if (c.a != 255 || !(quad.br.color == c) || !(quad.tl.color == c) || !(quad.tr.color == c)) return false;
    // An axis-aligned rectangle, upright or turned a quarter.
    const bool upright = quad.bl.x == quad.tl.x && quad.br.x == quad.tr.x && quad.bl.y == quad.br.y && quad.tl.y == quad.tr.y;
    const bool turned = quad.bl.x == quad.br.x && quad.tl.x == quad.tr.x && quad.bl.y == quad.tl.y && quad.br.y == quad.tr.y;
    if (!upright && !turned) return false;
    // The viewport must show the whole surface, and the quad must cover every pixel centre of it.
    const float w = static_cast<float>(m_nSurfaceWidth), h = static_cast<float>(m_nSurfaceHeight);
    if (m_clipBox[0] > 0.f || m_clipBox[1] > 0.f || m_clipBox[2] < w || m_clipBox[3] < h) return false;
    const float sx = m_obDesignSize.width > 0.f ? m_obViewport.size.width / m_obDesignSize.width : 1.f;
    const float sy = m_obDesignSize.height > 0.f ? m_obViewport.size.height / m_obDesignSize.height : 1.f;
    // bl and tr are opposite corners in both accepted orientations, so their minimum and maximum
    // give the whole rectangle.
    const float x0 = m_obViewport.origin.x + std::min(quad.bl.x, quad.tr.x) * sx;
    const float x1 = m_obViewport.origin.x + std::max(quad.bl.x, quad.tr.x) * sx;
    const float y0 = m_obViewport.origin.y + std::min(quad.bl.y, quad.tr.y) * sy;
    const float y1 = m_obViewport.origin.y + std::max(quad.bl.y, quad.tr.y) * sy;
    constexpr float kMargin = 0.25f;    // well inside the half pixel to the first and last centres
    // Pixel centres lie half a pixel in from the edges. A left edge at 0.2 still covers the first
    // centre with room for float error; one at 0.3 is past the margin and is drawn normally.
    if (x0 > kMargin || y0 > kMargin || x1 < w - kMargin || y1 < h - kMargin) return false;
    // The clear stays pending with the new colour, so a second covering quad can fold on top of
    // the first.
    m_clearColor = c;
    ++m_stats.quadsFolded;
    return true;
}

double Renderer::coveredPixels(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c) const {
    const float sx = m_obDesignSize.width > 0.f ? m_obViewport.size.width / m_obDesignSize.width : 1.f;
    const float sy = m_obDesignSize.height > 0.f ? m_obViewport.size.height / m_obDesignSize.height : 1.f;
    const float ox = m_obViewport.origin.x, oy = m_obViewport.origin.y;
    // A triangle clipped by four edges has at most seven corners.
    float bufferA[16] = {ox + a.x * sx, oy + a.y * sy, ox + b.x * sx, oy + b.y * sy, ox + c.x * sx, oy + c.y * sy};
    // Seven corners need 14 floats, so 16 are enough in each buffer.
    float bufferB[16];
    int n = 3;
    // The buffers take turns as input and output. After four passes the result is back in bufferA,
    // the one measured below.
    n = clipPolygon(bufferA, n, bufferB, 0, m_clipBox[0], true);
    n = clipPolygon(bufferB, n, bufferA, 0, m_clipBox[2], false);
    n = clipPolygon(bufferA, n, bufferB, 1, m_clipBox[1], true);
    n = clipPolygon(bufferB, n, bufferA, 1, m_clipBox[3], false);
    return n >= 3 ? polygonArea(bufferA, n) : 0.0;
}

void Renderer::flush() {
    // Goes first, and even when there is no batch: clear() flushes older shapes before it records
    // itself, so whatever is queued now was submitted after the clear.
    applyPendingClear();
    if (m_indices.empty()) return;
    GLProgram* program = m_batch.program;
    GlHeapMeter meter;
    if (!m_uVertexBuffer) glGenBuffers(1, &m_uVertexBuffer);
    if (!m_uIndexBuffer) glGenBuffers(1, &m_uIndexBuffer);
    useProgram(program);
    program->setProjection(m_projection, m_uProjectionSerial);
    // alphaTest is set only while a mask is being written, so the stencil stack has a level here.
    // That holds because endStencilMask and popStencil flush before they change either.
    if (m_batch.alphaTest) program->setAlphaThreshold(m_stencilStack.back().alphaThreshold);
    if (m_batch.texture) bindTexture(m_batch.texture);
    const bool exactWithoutBlend = m_batch.blend == BlendFunc::kPremultiplied || m_batch.blend == BlendFunc::kStraightAlpha;
    // An opaque batch looks the same with blending off. Additive batches are excluded by the test
    // above, because for them blending matters even at alpha 255.
    applyBlend(m_batch.opaque && exactWithoutBlend && !m_bWritingMask ? BlendFunc::kDisabled : m_batch.blend);

    glBindBuffer(GL_ARRAY_BUFFER, m_uVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(QuadVertex)), m_vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_uIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_indices.size() * sizeof(uint16_t)),
                 m_indices.data(), GL_STREAM_DRAW);
    // The attribute pointers remember the vertex buffer bound at this moment, so this must follow
    // glBindBuffer. One buffer name is used throughout and glBufferData keeps it, so the setup
    // holds until the state is invalidated.
    if (!m_bAttributesReady) {
        const GLsizei stride = sizeof(QuadVertex);
        glEnableVertexAttribArray(GLProgram::kAttribPosition);
        glEnableVertexAttribArray(GLProgram::kAttribTexCoord);
        glEnableVertexAttribArray(GLProgram::kAttribColor);
        glVertexAttribPointer(GLProgram::kAttribPosition, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(QuadVertex, x)));
        glVertexAttribPointer(GLProgram::kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
        // GL_TRUE normalises the bytes, so the shader sees 255 as 1.0.
        glVertexAttribPointer(GLProgram::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
        m_bAttributesReady = true;
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_indices.size()), GL_UNSIGNED_SHORT, nullptr);
    ++m_stats.drawCalls;
    // The covered area is summed as fractions over the batch and rounded once here, which keeps
    // the error below that of rounding each triangle.
    m_stats.pixelsDrawn += static_cast<unsigned long long>(std::llround(m_dBatchPixels));
    m_dBatchPixels = 0;
    m_vertices.clear();
    m_indices.clear();
}

void Renderer::useProgram(GLProgram* program) {
    if (program == m_pCurrentProgram) return;
    program->use();
    m_pCurrentProgram = program;
}

void Renderer::bindTexture(unsigned int texture) {
    // The cached name counts only while m_bTextureKnown is set; a skipped bind is not counted in
    // textureBinds.
    if (m_bTextureKnown && m_uBoundTexture == texture) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    m_uBoundTexture = texture;
    m_bTextureKnown = true;
    ++m_stats.textureBinds;
}

void Renderer::applyBlend(const BlendFunc& blend) {
    if (m_bBlendKnown && blend == m_currentBlend) return;
    // Blending is turned off instead of using the factors ONE and ZERO, which give the same
    // picture but still go through the blend stage.
    if (blend == BlendFunc::kDisabled) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(blend.src, blend.dst);
    }
    m_currentBlend = blend;
    m_bBlendKnown = true;
}

void Renderer::flushIfUsing(unsigned int texture) {
    if (!m_indices.empty() && m_batch.texture == texture) flush();
}

void Renderer::setTextureOpaque(unsigned int texture, bool opaque) {
    // A batch already gathered with this texture keeps the opacity it was gathered with.
    flushIfUsing(texture);
    if (opaque)
        m_opaqueTextures.insert(texture);
    else
        m_opaqueTextures.erase(texture);
}

// Accepts only channels of 0 or 255, because resolveProgram applies the texel with an AND. A
// channel of 128 would give wrong colours that way, so such a texel removes the entry and the
// texture is sampled as usual.
void Renderer::setTextureSolidColor(unsigned int texture, bool solid, const Color4B& texel) {
    flushIfUsing(texture);
    auto exact = [](uint8_t v) { return v == 0 || v == 255; };
    if (solid && exact(texel.r) && exact(texel.g) && exact(texel.b) && exact(texel.a))
        m_solidTextures[texture] = texel;
    else
        m_solidTextures.erase(texture);
}

bool Renderer::getTextureSolidColor(unsigned int texture, Color4B* texel) const {
    auto found = m_solidTextures.find(texture);
    if (found == m_solidTextures.end()) return false;
    // Written only when an entry is found. resolveProgram depends on this: its mask stays white
    // for other textures.
    if (texel) *texel = found->second;
    return true;
}

void Renderer::onTextureDeleted(unsigned int texture) {
    // Queued shapes are drawn with the texture here, so this has to be called before the texture
    // is deleted in GL.
    flushIfUsing(texture);
    m_opaqueTextures.erase(texture);
    m_solidTextures.erase(texture);
    // GL unbinds a deleted texture, and may hand its name to the next one.
    if (m_uBoundTexture == texture) m_bTextureKnown = false;
}

// ---- submitting ----

GLProgram* Renderer::resolveProgram(unsigned int& texture, GLProgram* program, Color4B* texelMask) {
    ShaderCache* shaders = ShaderCache::getInstance();
    // With no program given, the choice depends on whether there is a texture.
    if (!program) program = shaders->getProgram(texture ? ShaderKind::PositionTextureColor : ShaderKind::PositionColor);
    *texelMask = Color4B(255, 255, 255, 255);
    // A solid texture's texel is 0 or 255 per channel, so ANDing it into the vertex colour is
    // exactly what the textured program's multiply gives. Masks keep their alpha-test program.
    if (texture && !m_bWritingMask && program && program == shaders->getProgram(ShaderKind::PositionTextureColor) &&
        getTextureSolidColor(texture, texelMask)) {
        // texture is the caller's variable. Setting it to 0 lets solid-textured quads share a
        // batch with plain coloured shapes and spares a bind.
        texture = 0;
        return shaders->getProgram(ShaderKind::PositionColor);
    }
    // A level is on the stack whenever a mask is being written, so back() is valid. A threshold of
    // 1 or more keeps the plain program, and so does a program supplied by the caller.
    if (m_bWritingMask && texture && m_stencilStack.back().alphaThreshold < 1.f &&
        program == shaders->getProgram(ShaderKind::PositionTextureColor)) {
        program = shaders->getProgram(ShaderKind::PositionTextureColorAlphaTest);
        // Remembered so that prepare() can tell which batches need the threshold set in flush().
        m_pAlphaTestProgram = program;
    }
    return program;
}

bool Renderer::prepare(GLProgram* program, unsigned int texture, const BlendFunc& blend, size_t vertices,
                       bool opaqueVertices) {
    if (!program) return false;   // a program that failed to build was logged once; draw nothing
    bool sameKey = m_batch.program == program && m_batch.texture == texture && m_batch.blend == blend;
    // A translucent quad after an opaque run starts a batch of its own, so that the run (a board
    // of tiles, say) keeps drawing without blending; the other way round nothing is gained.
    bool endsOpaqueRun = sameKey && m_batch.opaque && !opaqueVertices;
    // The room is checked for the whole shape so that its vertices stay in one batch. 65532
    // vertices are 16383 quads; the next quad starts a new batch, and the 16-bit indices end at
    // 65531.
    if (!m_indices.empty() && (!sameKey || endsOpaqueRun || m_vertices.size() + vertices > kMaxBatchVertices))
        flush();
    if (m_indices.empty()) {
        ShaderCache* shaders = ShaderCache::getInstance();
        // Only the built-in programs are known to keep alpha at 255 for opaque input; a caller's
        // program may output anything, so its batches are blended as asked.
        const bool builtIn = texture ? program == shaders->getProgram(ShaderKind::PositionTextureColor)
                                     : program == shaders->getProgram(ShaderKind::PositionColor);
        m_batch.opaque = builtIn && (texture == 0 || m_opaqueTextures.count(texture) != 0);
    }
    // Can only turn from true to false within a batch. Opaque quads after a translucent one join
    // its blended batch, while a translucent quad after opaque ones has already forced a flush
    // above.
    m_batch.opaque = m_batch.opaque && opaqueVertices;
    m_batch.alphaTest = m_bWritingMask && program == m_pAlphaTestProgram;
    m_batch.program = program;
    m_batch.texture = texture;
    m_batch.blend = blend;
    return true;
}

void Renderer::drawQuad(const Quad& quad, unsigned int texture, const BlendFunc& blend, GLProgram* program) {
    drawQuads(&quad, 1, texture, blend, program);
}

void Renderer::drawQuads(const Quad* quads, size_t count, unsigned int texture, const BlendFunc& blend,
                         GLProgram* program) {
    if (!quads || count == 0) return;
    Color4B mask;
    // Resolved once for the whole call, since texture and program are the same for each quad.
    program = resolveProgram(texture, program, &mask);
    const bool masked = !(mask == Color4B(255, 255, 255, 255));
    for (size_t i = 0; i < count; ++i) {
        // A copy, because the mask alters the colours and the caller's quads are const.
        Quad quad = quads[i];
        if (masked)
            for (QuadVertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) maskColor(v->color, mask);
        // Folding is tried only while nothing is queued on top of the clear; otherwise the quad
        // would slip beneath shapes submitted earlier.
        if (m_bClearPending && m_indices.empty() && foldIntoClear(quad, program, blend)) continue;
        const bool opaque = quad.bl.color.a == 255 && quad.br.color.a == 255 && quad.tl.color.a == 255 &&
                            quad.tr.color.a == 255;
        // Fails only for a null program, which the remaining quads share, so the loop can stop.
        if (!prepare(program, texture, blend, 4, opaque)) return;
        // Must be read after prepare(), which may flush and so restart the numbering at 0.
        auto base = static_cast<uint16_t>(m_vertices.size());
        m_vertices.push_back(quad.bl);
        m_vertices.push_back(quad.br);
        m_vertices.push_back(quad.tl);
        m_vertices.push_back(quad.tr);
        // Two triangles share the edge from br to tl. For a quad whose base is 4 the indices are
        // 4, 5, 6, 6, 5, 7.
        const uint16_t order[6] = {0, 1, 2, 2, 1, 3};
        for (uint16_t k : order) m_indices.push_back(static_cast<uint16_t>(base + k));
        m_stats.vertices += 4;
        m_dBatchPixels += coveredPixels(quad.bl, quad.br, quad.tl) + coveredPixels(quad.tl, quad.br, quad.tr);
    }
}

void Renderer::drawTriangles(const QuadVertex* vertices, size_t count, unsigned int texture, const BlendFunc& blend,
                             GLProgram* program) {
    if (!vertices) return;
    // Leftover vertices that make no full triangle are ignored: 8 become 6.
    count -= count % 3;
    Color4B mask;
    program = resolveProgram(texture, program, &mask);
    for (size_t i = 0; i < count; i += 3) {
        QuadVertex corners[3] = {vertices[i], vertices[i + 1], vertices[i + 2]};
        // The mask is white unless the texture was a solid one, and then this changes nothing.
        for (QuadVertex& v : corners) maskColor(v.color, mask);
        const bool opaque = corners[0].color.a == 255 && corners[1].color.a == 255 && corners[2].color.a == 255;
        if (!prepare(program, texture, blend, 3, opaque)) return;
        for (const QuadVertex& v : corners) {
            // The index is taken before the vertex is appended, so it names the slot that vertex
            // is about to fill. Corners are not shared between triangles.
            m_indices.push_back(static_cast<uint16_t>(m_vertices.size()));
            m_vertices.push_back(v);
        }
        m_stats.vertices += 3;
        m_dBatchPixels += coveredPixels(corners[0], corners[1], corners[2]);
    }
}

// ---- draw-node shapes ----

void Renderer::drawSolidRect(const Rect& rect, const Color4F& color) {
    Color4B c = premultipliedColor(color);
    Quad quad;
    quad.bl = colorVertex(Point(rect.getMinX(), rect.getMinY()), c);
    quad.br = colorVertex(Point(rect.getMaxX(), rect.getMinY()), c);
    quad.tl = colorVertex(Point(rect.getMinX(), rect.getMaxY()), c);
    quad.tr = colorVertex(Point(rect.getMaxX(), rect.getMaxY()), c);
    // Goes through the quad path, so an opaque rectangle over the whole surface can be folded into
    // a pending clear.
    drawQuad(quad, 0);
}

void Renderer::drawPolygon(const Point* points, size_t count, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor) {
    if (!points || count < 3) return;
    Color4B c = premultipliedColor(fill);
    // A fill that is zero in all channels adds nothing and is skipped, leaving just the border.
    if (c.a > 0 || c.r > 0 || c.g > 0 || c.b > 0) {
        std::vector<QuadVertex> triangles;
        triangles.reserve((count - 2) * 3);
        // A fan from the first point, which suits convex outlines. Five points give three
        // triangles, nine vertices.
        for (size_t i = 1; i + 1 < count; ++i) {
            triangles.push_back(colorVertex(points[0], c));
            triangles.push_back(colorVertex(points[i], c));
            triangles.push_back(colorVertex(points[i + 1], c));
        }
        drawTriangles(triangles.data(), triangles.size(), 0);
    }
    // Half the width goes to each side of the outline: a border of 4 reaches 2 points inwards and
    // 2 outwards. The last segment closes the ring.
    if (borderWidth > 0.f)
        for (size_t i = 0; i < count; ++i) drawSegment(points[i], points[(i + 1) % count], borderWidth * 0.5f, borderColor);
}

void Renderer::drawSegment(const Point& from, const Point& to, float radius, const Color4F& color) {
    if (radius <= 0.f) return;
    Color4B c = premultipliedColor(color);
    Point along = to - from;
    // With both ends on the same point there is no direction to normalise, and only the dots are
    // drawn.
    if (along.getLengthSq() > 0.f) {
        // At right angles to the line and as long as the radius. From 0,0 to 10,0 with radius 2 it
        // is 0,2, so the body spans y from -2 to 2.
        Point normal = Point(-along.y, along.x).normalize() * radius;
        const QuadVertex corners[6] = {colorVertex(from - normal, c), colorVertex(from + normal, c),
                                       colorVertex(to - normal, c),   colorVertex(to - normal, c),
                                       colorVertex(from + normal, c), colorVertex(to + normal, c)};
        drawTriangles(corners, 6, 0);
    }
    // Round caps, which also fill the corners where two border segments of a polygon meet.
    drawDot(from, radius, color);
    drawDot(to, radius, color);
}

void Renderer::drawDot(const Point& center, float radius, const Color4F& color) {
    if (radius <= 0.f) return;
    Color4B c = premultipliedColor(color);
    QuadVertex triangles[kCircleSegments * 3];
    for (int i = 0; i < kCircleSegments; ++i) {
        float a0 = 2.f * kPi * i / kCircleSegments;
        float a1 = 2.f * kPi * (i + 1) / kCircleSegments;
        triangles[i * 3] = colorVertex(center, c);
        triangles[i * 3 + 1] = colorVertex(center + Point::forAngle(a0) * radius, c);
        triangles[i * 3 + 2] = colorVertex(center + Point::forAngle(a1) * radius, c);
    }
    drawTriangles(triangles, kCircleSegments * 3, 0);
}

// ---- scissor ----

void Renderer::pushScissor(const Rect& worldPoints) {
    // Shapes queued so far were submitted under the outer scissor.
    flush();
    ScissorState saved;
    saved.enabled = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    glGetIntegerv(GL_SCISSOR_BOX, saved.box);
    int x, y, w, h;
    pointsToPixels(worldPoints, &x, &y, &w, &h);
    // A nested scissor can only narrow the outer one. The far edges are taken before x and y move:
    // outer 0 to 100 and inner 80 with width 50 give x1 = 100 and a width of 20. Without overlap
    // the size becomes 0 and nothing is drawn.
    if (saved.enabled) {
        int x1 = std::min(x + w, saved.box[0] + saved.box[2]);
        int y1 = std::min(y + h, saved.box[1] + saved.box[3]);
        x = std::max(x, saved.box[0]);
        y = std::max(y, saved.box[1]);
        w = std::max(0, x1 - x);
        h = std::max(0, y1 - y);
    }
    m_scissorStack.push_back(saved);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    m_bScissorOn = true;
    m_scissorBox[0] = x;
    m_scissorBox[1] = y;
    m_scissorBox[2] = w;
    m_scissorBox[3] = h;
    updateClipBox();
}

void Renderer::popScissor() {
    if (m_scissorStack.empty()) {
        log(LogLevel::Error, "Renderer: popScissor without a pushed scissor");
        return;
    }
    // Has to draw while the inner scissor is still set in GL.
    flush();
    ScissorState saved = m_scissorStack.back();
    m_scissorStack.pop_back();
    glScissor(saved.box[0], saved.box[1], saved.box[2], saved.box[3]);
    if (saved.enabled)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
    m_bScissorOn = saved.enabled;
    // The renderer's own copy must match GL before updateClipBox reads it.
    std::copy(std::begin(saved.box), std::end(saved.box), m_scissorBox);
    updateClipBox();
}

// ---- stencil ----

unsigned int Renderer::stencilBits() const {
    GLint bits = 0;
    // Asks about the framebuffer bound at the moment, so a render target without a stencil buffer
    // reports 0 and its masks are refused.
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    return std::min(static_cast<unsigned int>(bits > 0 ? bits : 0), kMaxStencilLevels);
}

// Opens a clipping level: draw the shape, call endStencilMask, draw the content, then popStencil.
// On false no level was pushed, so neither of the other two may be called for it.
bool Renderer::beginStencilMask(bool inverted, float alphaThreshold) {
    if (m_bWritingMask) {
        log(LogLevel::Error, "Renderer: beginStencilMask while a mask is still being drawn");
        return false;
    }
    auto level = static_cast<unsigned int>(m_stencilStack.size());
    if (level >= stencilBits()) {
        if (!m_bStencilWarned)
            log(LogLevel::Warning, "Renderer: no stencil bit left for clipping level %u; drawn unclipped", level + 1);
        m_bStencilWarned = true;
        return false;
    }
    // The queued shapes still belong to the outer level and need its stencil test.
    flush();
    m_bStencilTouched = true;
    // Each level owns one bit: the first uses 1, the second 2, the third 4.
    GLuint bit = 1u << level;
    glEnable(GL_STENCIL_TEST);
    // Only this level's bit is touched: set everywhere when inverted (the shape clears it), else cleared.
    glStencilMask(bit);
    glClearStencil(inverted ? 0xFF : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    // GL_NEVER makes every fragment fail the test, and the GL_REPLACE on failure writes the
    // reference value. The shape therefore marks its bit, or clears it when inverted, and no
    // colour is drawn.
    glStencilFunc(GL_NEVER, inverted ? 0 : bit, bit);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    m_stencilStack.push_back(StencilLevel{inverted, alphaThreshold});
    m_bWritingMask = true;
    return true;
}

void Renderer::endStencilMask() {
    if (!m_bWritingMask) {
        log(LogLevel::Error, "Renderer: endStencilMask without beginStencilMask");
        return;
    }
    // The shape must reach the stencil while the mask state is still set; m_bWritingMask also
    // steers the blend choice inside flush().
    flush();
    m_bWritingMask = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Shown where this level's bit and every outer level's bit are set.
    GLuint mask = (1u << m_stencilStack.size()) - 1u;
    // For two levels the mask is binary 11, so a pixel shows only where both bits are set.
    glStencilFunc(GL_EQUAL, mask, mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilMask(0xFF);
}

void Renderer::popStencil() {
    if (m_stencilStack.empty()) {
        log(LogLevel::Error, "Renderer: popStencil without a stencil level");
        return;
    }
    flush();
    // Lets a level be dropped even if endStencilMask was not called, so colour writes don't stay
    // switched off.
    if (m_bWritingMask) {
        m_bWritingMask = false;
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    m_stencilStack.pop_back();
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilMask(0xFF);
    if (m_stencilStack.empty()) {
        glDisable(GL_STENCIL_TEST);
    } else {
        // The popped level's bit stays in the buffer but is no longer compared, and
        // beginStencilMask resets it before that level is used again.
        GLuint mask = (1u << m_stencilStack.size()) - 1u;
        glStencilFunc(GL_EQUAL, mask, mask);
    }
}

// ---- read-back ----

bool Renderer::readPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) {
    rgba.clear();
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > m_nSurfaceWidth || y + height > m_nSurfaceHeight) {
        log(LogLevel::Error, "Renderer: refused read-back of %dx%d at %d,%d on a %dx%d surface", width, height, x, y,
            m_nSurfaceWidth, m_nSurfaceHeight);
        return false;
    }
    // Queued shapes and a pending clear have to reach the surface first, or the read would miss
    // them.
    flush();
    // Discards errors left by earlier calls, so the check after glReadPixels speaks for the read
    // alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    rgba.resize(static_cast<size_t>(width) * height * 4);
    // Asks for rows without padding, matching the tightly sized vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) {
        log(LogLevel::Error, "Renderer: the driver refused the read-back");
        rgba.clear();
        return false;
    }
    return true;
}

bool Renderer::readSurface(Image& image) {
    std::vector<uint8_t> rgba;
    if (!readPixels(0, 0, m_nSurfaceWidth, m_nSurfaceHeight, rgba)) return false;
    // Passed as premultiplied, which is how the surface holds its colours, so the bytes stay as
    // read. The limits of Image apply, so a surface wider or higher than 4096 pixels is refused
    // here.
    if (!image.initWithRawData(rgba.data(), m_nSurfaceWidth, m_nSurfaceHeight, true)) return false;
    image.flipVertically();
    return true;
}

bool Renderer::saveSurface(const std::string& path) {
    Image image;
    // The format follows from the path's extension, and nothing is written when the read-back
    // fails.
    return readSurface(image) && image.saveToFile(path);
}

}  // namespace engine
