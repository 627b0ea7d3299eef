// Pixels drawn on the headless surface: tint, clamp and repeat, blending, scissor, stencil, shapes.
#include <GLES2/gl2.h>

#include <algorithm>

#include "RenderFixture.h"
#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"

using namespace rendertest;

namespace {
// Expected values for the pixel checks. The colours are opaque, so their bytes are the same with
// or without premultiplied alpha. kFull covers the whole surface where one design point is one
// pixel; tests that set another projection spell out their own rectangles.
const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kWhite(255, 255, 255, 255);
const Rect kFull(0.f, 0.f, kSurface, kSurface);
}  // namespace

// The starting state the other tests build on: a black surface, and enough stencil bits for the
// eight nested levels counted further down. regionIs takes two corners, not an origin and a size,
// and the far corner is exclusive, so regions that share an edge share no pixel.
TEST_F(RenderTest, HeadlessSurfaceHasStencilAndTheRequestedSize) {
    EXPECT_EQ(m_pContext->getWidth(), kSurface);
    EXPECT_EQ(m_pContext->getHeight(), kSurface);
    EXPECT_GE(m_pContext->getStencilBits(), 8);
    EXPECT_TRUE(regionIs(0, 0, kSurface, kSurface, kBlack));
}

TEST_F(RenderTest, WhiteTextureTimesColourGivesTheColourInsideTheQuadOnly) {
    Texture2D* white = whiteTexture();
    // Rect holds an origin and a size, so the quad ends at 16 + 40 = 56 and 24 + 32 = 56. The four
    // black regions below touch it on every side, and a quad one pixel too large fails in one of
    // them.
    m_pRenderer->drawQuad(makeQuad(Rect(16, 24, 40, 32), Color4B(255, 128, 0, 255)), white->getName());
    EXPECT_TRUE(regionIs(16, 24, 56, 56, Color4B(255, 128, 0, 255)));
    EXPECT_TRUE(regionIs(0, 0, 16, kSurface, kBlack));
    EXPECT_TRUE(regionIs(56, 0, kSurface, kSurface, kBlack));
    EXPECT_TRUE(regionIs(16, 0, 56, 24, kBlack));
    EXPECT_TRUE(regionIs(16, 56, 56, kSurface, kBlack));
}

TEST_F(RenderTest, TileRectangleLargerThanTheTinyWhitePictureFillsWhite) {
    // The tiles are cut as 100×100 rectangles out of a 2×2 white picture.
    Image picture;
    // 16 bytes are 2 × 2 texels of four channels. The vector is a temporary, so its pointer is
    // good only until this statement ends.
    ASSERT_TRUE(picture.initWithRawData(std::vector<uint8_t>(16, 255).data(), 2, 2, true));
    ASSERT_TRUE(picture.saveToPng(path("white.png")));
    Texture2D* white = TextureCache::getInstance()->addImage(path("white.png"));
    ASSERT_NE(white, nullptr);
    // The coordinates run from 0 to 50, far past the picture's edge at 1. Clamping repeats the
    // white edge texel there, and the zero tolerance below would show a border that took in
    // anything else.
    m_pRenderer->drawQuad(makeQuad(Rect(10, 10, 100, 100), kWhite, 0.f, 0.f, 100.f / 2, 100.f / 2), white->getName());
    EXPECT_TRUE(regionIs(10, 10, 110, 110, kWhite, 0));
    EXPECT_TRUE(regionIs(0, 0, 10, kSurface, kBlack, 0));
    EXPECT_TRUE(regionIs(110, 0, kSurface, kSurface, kBlack, 0));
}

// A 2×2 picture: red, green on the top row; blue, white below. Nearest filter, 40×40 quad.
TEST_F(RenderTest, TextureCoordinatesClampByDefaultAndRepeatOnRequest) {
    // The bytes start with the picture's top row while pixel y grows upwards, so red is probed at
    // (10, 30) and blue at (10, 10).
    const std::vector<uint8_t> quadrants = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    struct Probe {
        int x, y;
        Color4B expected;
    };
    // With uvMax 2 the 40 pixels span two pictures, so a texel is 10 pixels wide. Pixel x = 25 has
    // u = 25.5 / 20 = 1.275: repeating wraps it to 0.275, the left column, while clamping holds it
    // at the right one. Rows work alike from the top: y = 15 has v = 24.5 / 20 = 1.225, which
    // wraps to the red and green row.
    struct Case {
        const char* name;
        bool repeat;
        float uvMax;
        std::vector<Probe> probes;
    } cases[] = {
        {"whole picture", false, 1.f, {{10, 30, kRed}, {30, 30, kGreen}, {10, 10, kBlue}, {30, 10, kWhite}}},
        {"clamped past the edge", false, 2.f,
         {{5, 35, kRed}, {15, 35, kGreen}, {35, 35, kGreen}, {5, 25, kBlue}, {5, 5, kBlue}, {35, 5, kWhite}}},
        {"repeated", true, 2.f,
         {{5, 35, kRed}, {15, 35, kGreen}, {25, 35, kRed}, {35, 35, kGreen}, {5, 25, kBlue}, {15, 25, kWhite},
          {5, 15, kRed}, {35, 5, kWhite}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_pRenderer->clear(Color4F(0.f, 0.f, 0.f, 1.f));
        // A new texture for each case keeps the wrap mode set by one case out of the next.
        Texture2D* t = texture(quadrants, 2, 2);
        // With linear filtering the probes would read mixtures of neighbouring texels instead of
        // the four pure colours.
        t->setAliasTexParameters();
        if (c.repeat) t->setRepeat(true);
        m_pRenderer->drawQuad(makeQuad(Rect(0, 0, 40, 40), kWhite, 0.f, 0.f, c.uvMax, c.uvMax), t->getName());
        for (const Probe& p : c.probes)
            EXPECT_TRUE(near(pixel(p.x, p.y), p.expected, 1)) << p.x << "," << p.y << " is " << str(pixel(p.x, p.y));
    }
}

// OpenGL ES 2 treats a texture whose sides are not powers of two as incomplete under GL_REPEAT,
// and an incomplete texture samples as black. setRepeat therefore has to leave both wrap modes
// alone on this 3 × 2 texture and report the refusal in one log line.
TEST_F(RenderTest, RepeatOnANonPowerOfTwoTextureIsRefusedOnceAndStaysClamped) {
    Texture2D* t = texture(std::vector<uint8_t>(3 * 2 * 4, 255), 3, 2);
    ScopedLogCapture logs;
    t->setRepeat(true);
    EXPECT_EQ(logs.count(), 1u);
    EXPECT_EQ(t->getTexParameters().wrapS, static_cast<unsigned>(GL_CLAMP_TO_EDGE));
    EXPECT_EQ(t->getTexParameters().wrapT, static_cast<unsigned>(GL_CLAMP_TO_EDGE));
    m_pRenderer->drawQuad(makeQuad(Rect(0, 0, 30, 30), kWhite, 0.f, 0.f, 3.f, 3.f), t->getName());
    EXPECT_TRUE(regionIs(0, 0, 30, 30, kWhite, 0));   // NPOT stays complete, so it still draws
}

TEST_F(RenderTest, HalfTransparentQuadBlendsPremultiplied) {
    m_pRenderer->clear(Color4F(0.f, 0.f, 1.f, 1.f));
    // Straight red at half alpha, premultiplied into the vertex colour.
    Color4B halfRed = premultipliedColor(Color4F(1.f, 0.f, 0.f, 0.5f));
    // Half of 255 is 127.5, which rounds up to 128 in both red and alpha; the exact match pins
    // that rounding down.
    EXPECT_TRUE(near(halfRed, Color4B(128, 0, 0, 128), 0));
    // Over opaque blue, red is 128 + 0, blue is 0 + 255 × 127 / 255 = 127, and alpha is 128 + 127
    // = 255. The tolerance of 2 leaves room for the driver's rounding.
    m_pRenderer->drawQuad(makeQuad(Rect(0, 0, 32, 32), halfRed), whiteTexture()->getName());
    // src + dst × (1 − src alpha)
    EXPECT_TRUE(regionIs(0, 0, 32, 32, Color4B(128, 0, 127, 255), 2));
    EXPECT_TRUE(regionIs(32, 0, 64, 32, kBlue, 0));

    // A straight-alpha picture is premultiplied on upload, so it blends the same way.
    const std::vector<uint8_t> straight = {255, 0, 0, 128};
    // The texel 255, 0, 0, 128 becomes 128, 0, 0, 128, the same value as halfRed, and the white
    // vertex colour leaves it unchanged. Both quads must therefore end in the same pixels.
    Texture2D* t = Texture2D::createWithData(straight.data(), 1, 1, false);
    ASSERT_NE(t, nullptr);
    m_pRenderer->drawQuad(makeQuad(Rect(64, 0, 32, 32), kWhite), t->getName());
    EXPECT_TRUE(regionIs(64, 0, 96, 32, Color4B(128, 0, 127, 255), 2));
}

// A batch grows while texture and blend stay the same, so what counts is the order of the calls,
// not the number of quads. The statistics are read after endFrame so that the last open batch is
// included.
TEST_F(RenderTest, QuadsSharingTextureAndBlendAreOneDrawCall) {
    // Two shades of white, so the tiles sample their texture rather than draw as colour quads.
    std::vector<uint8_t> shades(2 * 2 * 4, 255);
    shades[0] = 254;
    Texture2D* tiles = texture(shades, 2, 2);
    // One colour throughout, yet still sampled: the shortcut for one-colour textures ANDs the
    // texel into the vertex colour, which equals a product only for channels of 0 or 255, not 200.
    Texture2D* glyphs = texture(std::vector<uint8_t>(4 * 4 * 4, 200), 4, 4);
    std::vector<Quad> board, text;
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 4; ++col) board.push_back(makeQuad(Rect(col * 32, row * 20, 31, 19), kWhite));
    for (int i = 0; i < 10; ++i) text.push_back(makeQuad(Rect(i * 10, 100, 9, 12), kWhite));

    m_pRenderer->beginFrame();
    for (const Quad& q : board) m_pRenderer->drawQuad(q, tiles->getName());
    for (const Quad& q : text) m_pRenderer->drawQuad(q, glyphs->getName());
    m_pRenderer->endFrame();
    // The board has 6 × 4 = 24 quads and the text 10, so 34 quads of four vertices go out in two
    // batches, one for each texture.
    EXPECT_EQ(m_pRenderer->getStats().drawCalls, 2u);
    EXPECT_EQ(m_pRenderer->getStats().textureBinds, 2u);
    EXPECT_EQ(m_pRenderer->getStats().vertices, 34u * 4);

    // Alternating textures, or a change of blend, each start a batch; beginFrame zeroes the counts.
    m_pRenderer->beginFrame();
    m_pRenderer->drawQuad(board[0], tiles->getName());
    m_pRenderer->drawQuad(text[0], glyphs->getName());
    m_pRenderer->drawQuad(board[1], tiles->getName());
    m_pRenderer->drawQuad(board[2], tiles->getName(), BlendFunc::kAdditive);
    m_pRenderer->drawSolidRect(Rect(0, 0, 4, 4), Color4F(1, 1, 1, 1));
    m_pRenderer->endFrame();
    // The batches are tiles, glyphs, tiles, tiles with additive blending, and the plain rectangle.
    // The additive one keeps the bound texture and the rectangle needs none, which leaves three
    // binds. Five quads of four vertices make 20.
    EXPECT_EQ(m_pRenderer->getStats().drawCalls, 5u);
    EXPECT_EQ(m_pRenderer->getStats().textureBinds, 3u);
    EXPECT_EQ(m_pRenderer->getStats().vertices, 20u);
}

TEST_F(RenderTest, ProjectionMapsDesignPointsOntoTheViewport) {
    // Design 64×64 on a 128×128 surface: one point is two pixels.
    m_pRenderer->setProjection(Size(64, 64), Rect(0, 0, kSurface, kSurface));
    // Doubled, the rectangle covers x from 16 to 48 and y from 32 to 48.
    m_pRenderer->drawSolidRect(Rect(8, 16, 16, 8), Color4F(0, 1, 0, 1));
    EXPECT_TRUE(regionIs(16, 32, 48, 48, kGreen, 0));
    EXPECT_TRUE(regionIs(0, 0, 16, kSurface, kBlack, 0));
    EXPECT_TRUE(regionIs(48, 0, kSurface, kSurface, kBlack, 0));
    EXPECT_TRUE(regionIs(16, 48, 48, kSurface, kBlack, 0));
}

// glViewport takes whole numbers. An origin of -0.00003 rounded down on its own would be -1, and a
// height of 128 from there would end one row early, leaving the top row in the clear colour.
// Origin and size have to snap to the nearest whole pixels.
TEST_F(RenderTest, AViewportAHairOffWholePixelsStillCoversTheTopRow) {
    // A 405 x 720 frame under a 640-wide no-border design sums to an origin of -0.00003.
    m_pRenderer->setProjection(Size(64, 64), Rect(0.f, -3.05e-5f, kSurface, kSurface + 6.1e-5f));
    m_pRenderer->drawSolidRect(Rect(0, 0, 64, 64), Color4F(0, 1, 0, 1));
    EXPECT_TRUE(regionIs(0, 0, kSurface, kSurface, kGreen, 0));
    // A scissor of the top half of the design keeps the same rows.
    m_pRenderer->pushScissor(Rect(0, 32, 64, 32));
    // The blue quad covers the whole design, so the scissor alone decides where it shows: design
    // rows 32 to 64 are pixel rows 64 to 128. The exact checks find an edge that is off by one
    // row.
    m_pRenderer->drawSolidRect(Rect(0, 0, 64, 64), Color4F(0, 0, 1, 1));
    m_pRenderer->popScissor();
    EXPECT_TRUE(regionIs(0, kSurface / 2, kSurface, kSurface, kBlue, 0));
    EXPECT_TRUE(regionIs(0, 0, kSurface, kSurface / 2, kGreen, 0));
}

TEST_F(RenderTest, NestedScissorIntersectsAndPopRestoresTheOuterBox) {
    GLint box[4];
    m_pRenderer->pushScissor(Rect(10, 10, 40, 40));
    m_pRenderer->drawSolidRect(kFull, Color4F(1, 0, 0, 1));
    // The boxes span 10 to 50 and 30 to 70 on both axes, so they share 30 to 50, a box of 20 × 20.
    // The red quad queued before this call must still be drawn under the outer box; the red strip
    // from x = 20 to 30 checks that.
    m_pRenderer->pushScissor(Rect(30, 30, 40, 40));
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ((std::vector<GLint>{box[0], box[1], box[2], box[3]}), (std::vector<GLint>{30, 30, 20, 20}));
    m_pRenderer->drawSolidRect(kFull, Color4F(0, 1, 0, 1));
    m_pRenderer->popScissor();
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ((std::vector<GLint>{box[0], box[1], box[2], box[3]}), (std::vector<GLint>{10, 10, 40, 40}));
    // Reaches from the left edge to x = 20, but the restored outer box cuts it at x = 10.
    m_pRenderer->drawSolidRect(Rect(0, 0, 20, kSurface), Color4F(0, 0, 1, 1));
    m_pRenderer->popScissor();
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    // Lies outside both boxes, so it can only appear once the scissor test is off.
    m_pRenderer->drawSolidRect(Rect(100, 100, 10, 10), Color4F(1, 1, 1, 1));

    EXPECT_TRUE(regionIs(30, 30, 50, 50, kGreen, 0));
    EXPECT_TRUE(regionIs(20, 10, 30, 50, kRed, 0));
    EXPECT_TRUE(regionIs(10, 10, 20, 50, kBlue, 0));
    EXPECT_TRUE(regionIs(0, 0, 10, kSurface, kBlack, 0));
    EXPECT_TRUE(regionIs(50, 0, 100, kSurface, kBlack, 0));
    EXPECT_TRUE(regionIs(100, 100, 110, 110, kWhite, 0));

    // Fractional boxes grow to whole pixels: origin down, size up; disjoint boxes clip everything.
    m_pRenderer->pushScissor(Rect(10.6f, 20.2f, 5.3f, 4.0f));
    // Origin and size are rounded separately: 10.6 goes down to 10 and 5.3 up to 6, while 20.2
    // goes down to 20 and 4.0 stays 4.
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ((std::vector<GLint>{box[0], box[1], box[2], box[3]}), (std::vector<GLint>{10, 20, 6, 4}));
    m_pRenderer->pushScissor(Rect(60, 60, 5, 5));
    glGetIntegerv(GL_SCISSOR_BOX, box);
    // One side of zero is enough to clip everything, hence the product. The intersection must stop
    // at zero, because glScissor refuses a negative width or height.
    EXPECT_EQ(box[2] * box[3], 0);
    m_pRenderer->popScissor();
    m_pRenderer->popScissor();
}

// Blending is left out only where it cannot change a pixel: an opaque texture under opaque
// colours. A translucent texel, a translucent colour or a texture updated with translucent
// pixels keeps it on, and both ways draw the same picture.
TEST_F(RenderTest, OpaqueBatchesDrawWithoutBlendingAndLookTheSame) {
    struct Case {
        const char* name;
        uint8_t texelAlpha;
        uint8_t colorAlpha;
        bool translucentUpdate;
        bool blended;
        Color4B expected;       // a white texel or half-white texel, tinted, over red
    };
    // The three translucent rows all come to half white, 128 in each channel. Over red that gives
    // 128 + 255 × 127 / 255 = 255 in red and 128 in green and blue, so they share one expected
    // colour.
    const Case cases[] = {
        {"opaque", 255, 255, false, false, kWhite},
        {"translucent colour", 255, 128, false, true, Color4B(255, 128, 128, 255)},
        {"translucent texel", 128, 255, false, true, Color4B(255, 128, 128, 255)},
        {"updated translucent", 255, 255, true, true, Color4B(255, 128, 128, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_pRenderer->clear(Color4F(1, 0, 0, 1));
        // One value fills all four channels, which makes the texel premultiplied white at that
        // alpha: 128, 128, 128, 128 is half-transparent white.
        std::vector<uint8_t> rgba(2 * 2 * 4, c.texelAlpha);
        Texture2D* t = texture(rgba, 2, 2);
        // The texture starts out opaque and turns translucent only here, so what is known about
        // its alpha has to follow updates as well as creation.
        if (c.translucentUpdate) {
            const std::vector<uint8_t> half(2 * 2 * 4, 128);
            ASSERT_TRUE(t->updateWithData(half.data(), 0, 0, 2, 2));
        }
        const uint8_t a = c.colorAlpha;
        m_pRenderer->drawQuad(makeQuad(Rect(0, 0, 64, 64), Color4B(a, a, a, a)), t->getName());
        // Quads wait in a batch until something flushes it. GL_BLEND shows this case's choice only
        // after its batch has been drawn.
        m_pRenderer->flush();
        EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, c.blended);
        EXPECT_TRUE(regionIs(0, 0, 64, 64, c.expected, 2));
        EXPECT_TRUE(regionIs(64, 64, kSurface, kSurface, kRed, 0));
    }
    // Translucent quads after an opaque run end it (two draws); opaque ones after translucent
    // ones join them (one draw, blended).
    Texture2D* white = whiteTexture();
    const Quad opaque = makeQuad(Rect(0, 0, 32, 32), kWhite);
    const Quad half = makeQuad(Rect(32, 0, 32, 32), Color4B(128, 128, 128, 128));
    for (bool opaqueFirst : {true, false}) {
        SCOPED_TRACE(opaqueFirst ? "opaque first" : "translucent first");
        m_pRenderer->clear(Color4F(1, 0, 0, 1));
        // No beginFrame resets the counts inside this loop, so the test compares against the count
        // before its two quads.
        const unsigned draws = m_pRenderer->getStats().drawCalls;
        m_pRenderer->drawQuad(opaqueFirst ? opaque : half, white->getName());
        m_pRenderer->drawQuad(opaqueFirst ? half : opaque, white->getName());
        m_pRenderer->flush();
        // An unblended batch cannot take a translucent quad, so that one starts a second draw. A
        // blended batch can take an opaque quad, because at alpha 255 the background's share is
        // zero and the pixels come out the same.
        EXPECT_EQ(m_pRenderer->getStats().drawCalls - draws, opaqueFirst ? 2u : 1u);
        EXPECT_TRUE(regionIs(0, 0, 32, 32, kWhite, 0));
        EXPECT_TRUE(regionIs(32, 0, 64, 32, Color4B(255, 128, 128, 255), 2));
    }
    // Untextured and opaque: the colour program needs no blending either.
    m_pRenderer->drawSolidRect(Rect(0, 0, 8, 8), Color4F(0, 0, 1, 1));
    m_pRenderer->flush();
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
    EXPECT_EQ(pixel(4, 4), kBlue);
}

TEST_F(RenderTest, StencilShowsContentInsideTheMaskOrOutsideWhenInverted) {
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "plain");
        m_pRenderer->clear(Color4F(0, 0, 0, 1));
        // The calls go in a fixed order: begin, draw the mask's shapes, end, draw the content,
        // pop. Shapes drawn between begin and end mark the stencil and leave the colours alone;
        // the inverted case proves it, since the white square's area must stay black.
        ASSERT_TRUE(m_pRenderer->beginStencilMask(inverted, 1.f));
        m_pRenderer->drawSolidRect(Rect(32, 32, 64, 64), Color4F(1, 1, 1, 1));
        m_pRenderer->endStencilMask();
        m_pRenderer->drawSolidRect(kFull, Color4F(1, 0, 0, 1));
        m_pRenderer->popStencil();
        // After the clip, drawing is whole again.
        m_pRenderer->drawSolidRect(Rect(0, 120, 8, 8), Color4F(0, 1, 0, 1));
        Color4B inside = inverted ? kBlack : kRed;
        Color4B outside = inverted ? kRed : kBlack;
        EXPECT_TRUE(regionIs(32, 32, 96, 96, inside, 0));
        // Stops at row 120 because the green square drawn after the pop sits above it.
        EXPECT_TRUE(regionIs(0, 0, 32, 120, outside, 0));
        EXPECT_TRUE(regionIs(96, 0, kSurface, kSurface, outside, 0));
        EXPECT_TRUE(regionIs(0, 120, 8, 128, kGreen, 0));
    }
}

TEST_F(RenderTest, StencilAlphaThresholdDropsTransparentTexelsFromTheMask) {
    // Left half opaque, right half transparent.
    Texture2D* mask = texture({255, 255, 255, 255, 0, 0, 0, 0}, 2, 1);
    // Nearest sampling gives a hard edge at x = 32: alpha is 1 to its left and 0 to its right, so
    // no interpolated value comes near the threshold.
    mask->setAliasTexParameters();
    for (float threshold : {0.5f, 1.f}) {
        SCOPED_TRACE(threshold);
        m_pRenderer->clear(Color4F(0, 0, 0, 1));
        ASSERT_TRUE(m_pRenderer->beginStencilMask(false, threshold));
        m_pRenderer->drawQuad(makeQuad(Rect(0, 0, 64, 64), kWhite), mask->getName());
        m_pRenderer->endStencilMask();
        m_pRenderer->drawSolidRect(kFull, Color4F(1, 0, 0, 1));
        m_pRenderer->popStencil();
        EXPECT_TRUE(regionIs(0, 0, 32, 64, kRed, 0));
        // Threshold 1 marks the whole quad, transparent texels included.
        EXPECT_TRUE(regionIs(32, 0, 64, 64, threshold < 1.f ? kBlack : kRed, 0));
        EXPECT_TRUE(regionIs(64, 0, kSurface, kSurface, kBlack, 0));
    }
}

// Content drawn inside two levels must pass both masks, and each pop takes away the innermost
// level and brings the one around it back into force. The outer level allows x below 64; the
// inverted inner one shuts out y from 64 up.
TEST_F(RenderTest, NestedStencilShowsOnlyWhereEveryLevelAllows) {
    ASSERT_TRUE(m_pRenderer->beginStencilMask(false, 1.f));
    m_pRenderer->drawSolidRect(Rect(0, 0, 64, 128), Color4F(1, 1, 1, 1));
    m_pRenderer->endStencilMask();
    // Reaches past x = 64 on purpose. The part inside the outer mask is painted red later, and the
    // part beyond it has to be clipped for the last black check to hold.
    m_pRenderer->drawSolidRect(Rect(0, 0, 128, 32), Color4F(0, 0, 1, 1));   // outer level only
    ASSERT_TRUE(m_pRenderer->beginStencilMask(true, 1.f));
    m_pRenderer->drawSolidRect(Rect(0, 64, 128, 64), Color4F(1, 1, 1, 1));
    m_pRenderer->endStencilMask();
    m_pRenderer->drawSolidRect(kFull, Color4F(1, 0, 0, 1));
    m_pRenderer->popStencil();
    m_pRenderer->drawSolidRect(Rect(0, 96, 128, 32), Color4F(0, 1, 0, 1));   // outer level again
    m_pRenderer->popStencil();
    EXPECT_EQ(m_pRenderer->getStencilDepth(), 0u);

    EXPECT_TRUE(regionIs(0, 0, 64, 64, kRed, 0));        // inside outer, outside the inverted inner
    EXPECT_TRUE(regionIs(0, 64, 64, 96, kBlack, 0));     // masked by the inverted inner
    EXPECT_TRUE(regionIs(0, 96, 64, 128, kGreen, 0));
    EXPECT_TRUE(regionIs(64, 0, 128, 128, kBlack, 0));   // outside outer
}

TEST_F(RenderTest, StencilLevelsPastTheSurfaceBitsAreRefusedOnce) {
    int levels = 0;
    {
        ScopedLogCapture logs;
        // The loop ends at the first refusal, and the call after it is refused again; the single
        // log line covers both. The cap of 20 ends the loop even if every call succeeds.
        while (levels < 20 && m_pRenderer->beginStencilMask(false, 1.f)) {
            m_pRenderer->endStencilMask();
            ++levels;
        }
        EXPECT_FALSE(m_pRenderer->beginStencilMask(false, 1.f));
        EXPECT_EQ(logs.count(), 1u);
    }
    EXPECT_EQ(levels, 8);
    // A refused begin opens no level, so the pops match the eight that succeeded.
    for (int i = 0; i < levels; ++i) m_pRenderer->popStencil();
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
}

TEST_F(RenderTest, DrawNodeShapesFillWithTheirColour) {
    m_pRenderer->drawDot(Point(20, 20), 10, Color4F(1, 0, 0, 1));
    const Point triangle[] = {Point(60, 10), Point(120, 10), Point(60, 70)};
    // The hypotenuse is the line x + y = 130. The green sample stays well below it and 10 pixels
    // away from the other two sides, clear of the border of 4, while (100, 60) adds up to 160 and
    // lies outside.
    m_pRenderer->drawPolygon(triangle, 3, Color4F(0, 1, 0, 1), 4.f, Color4F(0, 0, 1, 1));
    // A radius of 3 covers rows 97 to 103 and rounds the ends out to x = 7, so (8, 100) is white
    // although the segment starts at x = 10.
    m_pRenderer->drawSegment(Point(10, 100), Point(50, 100), 3, Color4F(1, 1, 1, 1));
    m_pRenderer->endFrame();

    EXPECT_TRUE(regionIs(15, 15, 25, 25, kRed, 0));
    EXPECT_TRUE(near(pixel(20, 32), kBlack, 0));
    EXPECT_TRUE(near(pixel(31, 31), kBlack, 0));
    EXPECT_TRUE(regionIs(70, 20, 80, 30, kGreen, 0));
    EXPECT_TRUE(near(pixel(100, 60), kBlack, 0));    // beyond the hypotenuse
    EXPECT_TRUE(near(pixel(90, 10), kBlue, 0));      // on the bottom edge's border
    EXPECT_TRUE(regionIs(10, 98, 50, 102, kWhite, 0));
    EXPECT_TRUE(near(pixel(8, 100), kWhite, 0));     // round end
    EXPECT_TRUE(near(pixel(30, 105), kBlack, 0));
}

TEST_F(RenderTest, SurfaceReadBackSavesAPngWithTopRowFirst) {
    // OpenGL reads rows from the bottom and a PNG stores them from the top, so saving has to flip
    // them. Surface rows 118 to 127 become picture rows 0 to 9, where (2, 2) is red; a picture
    // left unflipped would have the red at (2, 125).
    m_pRenderer->drawSolidRect(Rect(0, kSurface - 10, 10, 10), Color4F(1, 0, 0, 1));   // top-left corner
    ASSERT_TRUE(m_pRenderer->saveSurface(path("shot.png")));
    Image shot;
    ASSERT_TRUE(shot.initWithFile(path("shot.png")));
    EXPECT_EQ(shot.getWidth(), kSurface);
    EXPECT_EQ(shot.getHeight(), kSurface);
    EXPECT_TRUE(near(shot.getPixel(2, 2), kRed, 0));
    EXPECT_TRUE(near(shot.getPixel(2, kSurface - 3), kBlack, 0));
    ScopedLogCapture logs;
    std::vector<uint8_t> rgba;
    // 120 + 20 = 140 runs past the 128-pixel surface, so the read is refused with one log line.
    EXPECT_FALSE(m_pRenderer->readPixels(120, 120, 20, 20, rgba));
    EXPECT_EQ(logs.count(), 1u);
}

TEST_F(RenderTest, RenderTargetDrawsIntoATextureAndRestoresTheScreen) {
    Texture2D* target = texture(std::vector<uint8_t>(32 * 32 * 4, 0), 32, 32);
    target->setAliasTexParameters();
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->getName(), 0);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    // Pushed before the render target to show that a screen scissor is suspended while the target
    // is drawn and returns with the pop. Its box is measured in the screen's pixels, not the
    // target's.
    m_pRenderer->pushScissor(Rect(0, 0, 64, 64));

    // Design 16×16 onto the 32×32 target: the bottom half in design points.
    m_pRenderer->pushRenderTarget(framebuffer, 32, 32, Size(16, 16));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    m_pRenderer->clear(Color4F(0, 0, 0, 0));
    // Two pixels to the point, so this fills the lower 16 of the target's 32 rows. The rest keeps
    // the transparent clear, and the black screen shows through it.
    m_pRenderer->drawSolidRect(Rect(0, 0, 16, 8), Color4F(0, 1, 0, 1));
    m_pRenderer->popRenderTarget();
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(m_pRenderer->getSurfaceWidth(), kSurface);

    // The texture's first row is the target's bottom row, so v = 1 at the bottom shows it upright.
    m_pRenderer->drawQuad(makeQuad(Rect(0, 0, 64, 64), kWhite, 0.f, 1.f, 1.f, 0.f), target->getName());
    m_pRenderer->popScissor();
    EXPECT_TRUE(regionIs(0, 0, 64, 32, kGreen, 0));
    EXPECT_TRUE(regionIs(0, 32, 64, 64, kBlack, 0));
    glDeleteFramebuffers(1, &framebuffer);
    // Hands the fixture's own size and framebuffer back to the renderer after this test has bound
    // one of its own.
    m_pRenderer->setSurface(kSurface, kSurface, m_pContext->getFramebuffer());
}

TEST_F(RenderTest, BrokenShaderIsNullWithOneLogLine) {
    ScopedLogCapture logs;
    // The vertex shader uses an undeclared name and the fragment shader is a built-in one, so the
    // failure comes from the vertex stage. The single log line must also carry the program's name.
    GLProgram* program = GLProgram::createWithSources("broken", "#version 100\nvoid main() { gl_Position = oops; }",
                                                      ShaderCache::fragmentSource(ShaderKind::PositionColor));
    EXPECT_EQ(program, nullptr);
    EXPECT_EQ(logs.count(), 1u);
    EXPECT_EQ(logs.count("broken"), 1u);
    // The built-in programs compile on this driver.
    for (ShaderKind kind : {ShaderKind::PositionTextureColor, ShaderKind::PositionColor,
                            ShaderKind::PositionTextureColorAlphaTest})
        EXPECT_NE(ShaderCache::getInstance()->getProgram(kind), nullptr);
}

// The tiles' white picture and other one-colour textures draw with the colour program, the texel
// ANDed into the vertex colour: exactly the textured program's product, with no texture bound.
TEST_F(RenderTest, OneColourTexturesDrawTheSamePixelsWithoutSampling) {
    // Premultiplied, this is about 122, 61, 31 with alpha 153. Over the blue background the white
    // texel's blue comes to 31 + 255 × 102 / 255 = 133.
    const Color4B tint = premultipliedColor(Color4F(0.8f, 0.4f, 0.2f, 0.6f));
    const Color4B background(0, 0, 255, 255);
    auto blended = [&](Color4B src) {
        // The integer division loses nothing here, because the background's channels are 0 or 255.
        // That is why the results can be compared with a tolerance of 0.
        auto channel = [&](uint8_t s, uint8_t d) { return static_cast<uint8_t>(std::min(255, s + d * (255 - src.a) / 255)); };
        return Color4B(channel(src.r, background.r), channel(src.g, background.g), channel(src.b, background.b), 255);
    };
    // ANDing equals multiplying when a texel channel is 0 or 255: 122 & 255 is 122 and 122 & 0 is
    // 0. With grey, 122 & 128 is 0 where the product is about 61, so that texture must be sampled.
    // Its expected colour is a filler that no check reads.
    struct Case {
        const char* name;
        std::vector<uint8_t> texel;
        bool solid;
        Color4B expected;   // the tint times the texel, over the blue background
    } cases[] = {
        {"white", {255, 255, 255, 255}, true, blended(tint)},
        {"red", {255, 0, 0, 255}, true, blended(Color4B(tint.r, 0, 0, tint.a))},
        {"opaque black", {0, 0, 0, 255}, true, blended(Color4B(0, 0, 0, tint.a))},
        {"transparent", {0, 0, 0, 0}, true, background},
        {"grey samples", {128, 128, 128, 255}, false, Color4B()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> rgba;
        for (int i = 0; i < 16; ++i) rgba.insert(rgba.end(), c.texel.begin(), c.texel.end());
        Texture2D* t = texture(rgba, 4, 4);
        m_pRenderer->beginFrame();
        m_pRenderer->clear(Color4F(0.f, 0.f, 1.f, 1.f));
        m_pRenderer->drawQuad(makeQuad(Rect(8, 8, 40, 40), tint, 0.f, 0.f, 25.f, 25.f), t->getName());
        m_pRenderer->flush();
        EXPECT_EQ(m_pRenderer->getStats().textureBinds, c.solid ? 0u : 1u);
        if (c.solid) EXPECT_TRUE(regionIs(8, 8, 48, 48, c.expected, 0));
    }

    // A page that gets other pixels, or becomes a render target, samples again.
    Texture2D* page = texture(std::vector<uint8_t>(4 * 4 * 4, 255), 4, 4);
    // One white texel and one transparent one: the page no longer has a single colour, and drawing
    // it without sampling would fill the gap with white.
    const std::vector<uint8_t> glyph = {255, 255, 255, 255, 0, 0, 0, 0};
    ASSERT_TRUE(page->updateWithData(glyph.data(), 0, 0, 2, 1));
    Texture2D* target = texture(std::vector<uint8_t>(4 * 4 * 4, 255), 4, 4);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->getName(), 0);
    // Nothing is drawn into the target, and the call receives a framebuffer, not a texture.
    // Becoming a target is enough: the attached texture's contents can no longer be taken as
    // known.
    m_pRenderer->pushRenderTarget(framebuffer, 4, 4, Size(4, 4));
    m_pRenderer->popRenderTarget();
    glDeleteFramebuffers(1, &framebuffer);
    for (Texture2D* t : {page, target}) {
        m_pRenderer->beginFrame();
        m_pRenderer->drawQuad(makeQuad(Rect(0, 0, 8, 8), kWhite), t->getName());
        m_pRenderer->flush();
        EXPECT_EQ(m_pRenderer->getStats().textureBinds, 1u);
    }
}

// A full-screen background of one colour right after the clear is the clear, drawn once.
TEST_F(RenderTest, AnOpaqueFullScreenQuadOfOneColourFirstAfterTheClearBecomesTheClear) {
    // Runs from -2 to 130 on both axes, past the surface on every side.
    const Rect over(-2.f, -2.f, kSurface + 4.f, kSurface + 4.f);
    // A quad can replace the clear's colour only if it hides every cleared pixel. A row short
    // leaves blue showing, translucent or additive colour mixes with it, an earlier quad would be
    // lost, and a scissor limits both to a part of the surface. Straight-alpha blending still
    // qualifies, since an opaque source replaces what is below.
    struct Case {
        const char* name;
        Rect rect;
        Color4B color;
        BlendFunc blend;
        bool afterAnother;
        bool scissored;
        bool folded;
    } cases[] = {
        {"exactly the surface", kFull, kRed, BlendFunc::kPremultiplied, false, false, true},
        {"past every edge", over, kGreen, BlendFunc::kStraightAlpha, false, false, true},
        {"a pixel short", Rect(0, 0, kSurface, kSurface - 1), kRed, BlendFunc::kPremultiplied, false, false, false},
        {"translucent", kFull, Color4B(128, 0, 0, 128), BlendFunc::kPremultiplied, false, false, false},
        {"additive", kFull, kRed, BlendFunc::kAdditive, false, false, false},
        {"after another quad", kFull, kRed, BlendFunc::kPremultiplied, true, false, false},
        {"under a scissor", kFull, kRed, BlendFunc::kPremultiplied, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_pRenderer->beginFrame();
        if (c.scissored) m_pRenderer->pushScissor(Rect(0, 0, 64, 64));
        m_pRenderer->clear(Color4F(0.f, 0.f, 1.f, 1.f));
        if (c.afterAnother) m_pRenderer->drawSolidRect(Rect(0, 0, 4, 4), Color4F(1, 1, 1, 1));
        m_pRenderer->drawQuad(makeQuad(c.rect, c.color), whiteTexture()->getName(), c.blend);
        m_pRenderer->endFrame();
        EXPECT_EQ(m_pRenderer->getStats().quadsFolded, c.folded ? 1u : 0u);
        if (c.folded) {
            // The folded quad reaches the screen through the clear itself, so no draw call
            // remains.
            EXPECT_EQ(m_pRenderer->getStats().drawCalls, 0u);
            EXPECT_TRUE(regionIs(0, 0, kSurface, kSurface, c.color, 0));
        }
        if (c.scissored) {
            EXPECT_TRUE(regionIs(0, 0, 64, 64, kRed, 0));
            m_pRenderer->popScissor();
        }
        // Whatever was folded or not, the frame's pixels are the quad over the clear.
        if (c.afterAnother) EXPECT_TRUE(regionIs(0, 0, kSurface, kSurface, kRed, 0));
    }
}

TEST_F(RenderTest, TheFrameCountsThePixelsItsDrawsCoverAndClears) {
    m_pRenderer->beginFrame();
    m_pRenderer->clear(Color4F(0.f, 0.f, 0.f, 1.f));
    m_pRenderer->drawSolidRect(Rect(10, 10, 32, 16), Color4F(1, 0, 0, 1));              // 512
    m_pRenderer->drawSolidRect(Rect(kSurface - 8, 0, 32, 10), Color4F(0, 1, 0, 1));     // 8 × 10 on the surface
    const QuadVertex triangle[3] = {{0, 0, 0, 0, kWhite}, {20, 0, 0, 0, kWhite}, {0, 20, 0, 0, kWhite}};
    m_pRenderer->drawTriangles(triangle, 3, 0);                                         // 200
    m_pRenderer->pushScissor(Rect(0, 0, 16, 16));
    m_pRenderer->drawSolidRect(Rect(8, 8, 64, 64), Color4F(0, 0, 1, 1));                // 8 × 8 inside
    m_pRenderer->popScissor();
    m_pRenderer->endFrame();
    // The blue square lies partly over the red rectangle and the triangle, yet its 64 pixels count
    // in full. The total of 856 therefore measures the work of the draws, overlaps included, not
    // the number of distinct pixels touched.
    EXPECT_EQ(m_pRenderer->getStats().pixelsDrawn, 512u + 80u + 200u + 64u);
    EXPECT_EQ(m_pRenderer->getStats().pixelsCleared, static_cast<unsigned long long>(kSurface) * kSurface);
}

// A view's rectangle a hair off whole pixels (as 720 pixels of a 1137.78-point design give) still
// fills the surface: no row is left undrawn at an edge.
TEST_F(RenderTest, AViewportAHairOffWholePixelsStillCoversEveryRow) {
    m_pRenderer->setProjection(Size(64.f, 113.7778f), Rect(0.f, -0.00003f, kSurface, kSurface + 0.00006f));
    // Near zero this comparison allows almost no difference, so an origin kept at -0.00003 would
    // fail. The viewport has to be stored already snapped.
    EXPECT_FLOAT_EQ(m_pRenderer->getViewport().origin.y, 0.f);
    EXPECT_FLOAT_EQ(m_pRenderer->getViewport().size.height, static_cast<float>(kSurface));
    m_pRenderer->drawSolidRect(Rect(0.f, 0.f, 64.f, 113.7778f), Color4F(1, 0, 0, 1));
    EXPECT_TRUE(regionIs(0, 0, kSurface, kSurface, kRed, 0));
    m_pRenderer->setSurface(kSurface, kSurface, m_pContext->getFramebuffer());
}
