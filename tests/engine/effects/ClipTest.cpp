// Scissor clips, stencil clipping nodes and draw-node shapes, checked by their pixels.
#include <vector>

#include "EffectsFixture.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/ScissorClip.h"

namespace effectstest {
namespace {

// Corners run counter-clockwise from the bottom left. The border width is 0, so the default border
// colour passed last never reaches a pixel.
DrawNode* rectNode(const Rect& r, const Color4F& color) {
    DrawNode* node = DrawNode::create();
    const Point corners[4] = {Point(r.getMinX(), r.getMinY()), Point(r.getMaxX(), r.getMinY()),
                              Point(r.getMaxX(), r.getMaxY()), Point(r.getMinX(), r.getMaxY())};
    node->drawPolygon(corners, 4, color, 0.f, Color4F());
    return node;
}

// Covers the whole test surface, so wherever it is drawn in place, a pixel that is not red was
// held back by a clip.
DrawNode* fullRed() { return rectNode(Rect(0, 0, kSurface, kSurface), Color4F(1, 0, 0, 1)); }

// Draws a textured quad over the node's content size: a stencil that is not a plain shape.
class TexturedQuad : public Node {
public:
    // The node comes back autoreleased: a caller that wants it past the pool's next drain has to
    // hand it to something that retains it.
    static TexturedQuad* create(Texture2D* texture, const Size& size) {
        auto* node = new TexturedQuad();
        node->init();
        node->m_texture = texture;
        node->setContentSize(size);
        node->autorelease();
        return node;
    }
    // Corners are turned into world space here, because drawQuad is given only the finished
    // vertices and a texture name, not the node's transform.
    void draw() override {
        const Size& s = getContentSize();
        Color4B white(255, 255, 255, 255);
        Quad q;
        auto at = [&](float x, float y, float u, float v) {
            Point p = getWorldTransform().apply(Point(x, y));
            return QuadVertex{p.x, p.y, u, v, white};
        };
        // v is 0 along the top edge and 1 along the bottom, so the first row of texel data appears
        // at the top of the node.
        q.tl = at(0, s.height, 0, 0);
        q.tr = at(s.width, s.height, 1, 0);
        q.bl = at(0, 0, 0, 1);
        q.br = at(s.width, 0, 1, 1);
        Renderer::getInstance()->drawQuad(q, m_texture->getName());
    }

private:
    // Holds a reference, so the texture outlives the caller's own use of it for as long as the
    // node may still draw.
    RefPtr<Texture2D> m_texture;
};

// Adds nothing to the fixture and only gives these tests their own suite name.
class Clip : public EffectsTest {};

TEST_F(Clip, NestedScissorsClipToTheirIntersectionAndRestoreTheOuterBox) {
    {
        ScissorClip outer(Rect(0, 0, 64, 64));
        ASSERT_TRUE(outer.isActive());
        {
            ScissorClip inner(Rect(32, 32, 64, 64));
            fullRed()->visit();
        }
        // The inner clip ended with its scope, leaving one box on the stack. The green drawn next
        // covers the earlier red, so a full green 64 by 64 square shows the outer box came back
        // whole.
        EXPECT_EQ(m_pRenderer->getScissorDepth(), 1u);
        rectNode(Rect(0, 0, kSurface, kSurface), Color4F(0, 1, 0, 1))->visit();
        // Back to the outer box alone: all of it, and nothing past it.
        EXPECT_TRUE(regionIs(0, 0, 64, 64, kGreen));
    }
    EXPECT_EQ(m_pRenderer->getScissorDepth(), 0u);
    EXPECT_TRUE(regionIs(64, 0, 128, 128, kBlack));
    EXPECT_TRUE(regionIs(0, 64, 64, 128, kBlack));

    // The inner clip alone showed only the intersection.
    m_pRenderer->clear(Color4F(0, 0, 0, 1));
    {
        ScissorClip outer(Rect(0, 0, 64, 64));
        // The inner box spans 32 to 96 on both axes and the outer one 0 to 64, so only 32 to 64 is
        // left to draw in.
        ScissorClip inner(Rect(32, 32, 64, 64));
        fullRed()->visit();
    }
    // Both clips are gone by this flush, so the red must keep the clip that was in force when it
    // was visited.
    m_pRenderer->flush();
    EXPECT_TRUE(regionIs(32, 32, 64, 64, kRed));
    EXPECT_TRUE(regionIs(0, 0, 32, 128, kBlack));
    EXPECT_TRUE(regionIs(64, 0, 128, 128, kBlack));
    EXPECT_TRUE(regionIs(32, 0, 64, 32, kBlack));
}

TEST_F(Clip, WorldRectOfANodeFollowsItsAncestors) {
    Node* parent = Node::create();
    parent->setPosition(10, 20);
    parent->setScale(2.f);
    Node* child = Node::create();
    child->setContentSize(Size(8, 4));
    child->setPosition(5, 5);
    parent->addChild(child);
    // The parent's scale applies to the child's offset as well as its size: x is 10 + 5 * 2 = 20,
    // y is 20 + 5 * 2 = 30, and 8 by 4 becomes 16 by 8.
    Rect r = ScissorClip::worldRectOf(child);
    EXPECT_FLOAT_EQ(r.origin.x, 20.f);
    EXPECT_FLOAT_EQ(r.origin.y, 30.f);
    EXPECT_FLOAT_EQ(r.size.width, 16.f);
    EXPECT_FLOAT_EQ(r.size.height, 8.f);
}

struct StencilCase {
    const char* name;
    bool inverted;
    Rect shown;     // pixels expected red
    Rect hidden;    // pixels expected black
};

TEST_F(Clip, StencilShowsChildrenInsideTheShapeOrOutsideWhenInverted) {
    const StencilCase cases[] = {
        {"plain", false, Rect(0, 0, 64, 128), Rect(64, 0, 64, 128)},
        {"inverted", true, Rect(64, 0, 64, 128), Rect(0, 0, 64, 128)},
    };
    for (const StencilCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Wipes the previous case's pixels; the two cases expect opposite halves, so leftover red
        // would spoil the second.
        m_pRenderer->clear(Color4F(0, 0, 0, 1));
        ClippingNode* clip = ClippingNode::create(rectNode(Rect(0, 0, 64, 128), Color4F(0, 0, 1, 1)));
        clip->setInverted(c.inverted);
        clip->addChild(fullRed());
        clip->visit();
        // Each visit has to undo its own stencil level, or later drawing would still be masked.
        EXPECT_EQ(m_pRenderer->getStencilDepth(), 0u);
        // Rect holds an origin and a size while regionIs takes edges: Rect(64, 0, 64, 128) becomes
        // 64, 0, 128, 128.
        auto box = [](const Rect& r, int* v) {
            v[0] = static_cast<int>(r.getMinX());
            v[1] = static_cast<int>(r.getMinY());
            v[2] = static_cast<int>(r.getMaxX());
            v[3] = static_cast<int>(r.getMaxY());
        };
        int s[4], h[4];
        box(c.shown, s);
        box(c.hidden, h);
        // The stencil's own colour never shows.
        EXPECT_TRUE(regionIs(s[0], s[1], s[2], s[3], kRed));
        EXPECT_TRUE(regionIs(h[0], h[1], h[2], h[3], kBlack));
    }
}

TEST_F(Clip, NestedClippingNodesShowOnlyWhereBothShapesAreAndStencilMovesWithTheNode) {
    // The outer shape is the left half and the inner one the bottom half, so they share only the
    // 64 by 64 corner at the origin.
    ClippingNode* outer = ClippingNode::create(rectNode(Rect(0, 0, 64, 128), Color4F(1, 1, 1, 1)));
    ClippingNode* inner = ClippingNode::create(rectNode(Rect(0, 0, 128, 64), Color4F(1, 1, 1, 1)));
    inner->addChild(fullRed());
    outer->addChild(inner);
    outer->visit();
    EXPECT_TRUE(regionIs(0, 0, 64, 64, kRed));
    EXPECT_TRUE(regionIs(64, 0, 128, 128, kBlack));
    EXPECT_TRUE(regionIs(0, 64, 64, 128, kBlack));

    // The stencil lives in the clipping node's space: moving the node moves the mask.
    m_pRenderer->clear(Color4F(0, 0, 0, 1));
    ClippingNode* moved = ClippingNode::create(rectNode(Rect(0, 0, 32, 32), Color4F(1, 1, 1, 1)));
    moved->setPosition(96, 96);
    DrawNode* content = fullRed();
    // Cancels the parent's move so the red still covers the whole surface. Without it, the black
    // area below would be black merely because no content reached it, and would prove nothing
    // about the mask.
    content->setPosition(-96, -96);
    moved->addChild(content);
    moved->visit();
    EXPECT_TRUE(regionIs(96, 96, 128, 128, kRed));
    EXPECT_TRUE(regionIs(0, 0, 96, 96, kBlack));
}

TEST_F(Clip, AlphaThresholdMasksOnlyTheStencilsOpaqueTexels) {
    // Left column opaque, right column transparent.
    std::vector<uint8_t> rgba = {255, 255, 255, 255, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0};
    Texture2D* half = Texture2D::createWithData(rgba.data(), 2, 2, true);
    ASSERT_NE(half, nullptr);
    // Nearest sampling keeps the step between the texels sharp at x = 64. Linear filtering would
    // blend alpha across it and blur the mask's edge.
    half->setAliasTexParameters();
    struct Case {
        float threshold;
        int redUntilX;      // red from 0 up to here, black after
    } cases[] = {{1.f, 128}, {0.5f, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threshold);
        m_pRenderer->clear(Color4F(0, 0, 0, 1));
        ClippingNode* clip = ClippingNode::create(TexturedQuad::create(half, Size(128, 128)));
        clip->setAlphaThreshold(c.threshold);
        clip->addChild(fullRed());
        clip->visit();
        EXPECT_TRUE(regionIs(0, 0, c.redUntilX, 128, kRed));
        if (c.redUntilX < 128) {
            EXPECT_TRUE(regionIs(c.redUntilX, 0, 128, 128, kBlack));
        }
    }
}

TEST_F(Clip, StencilEntersAndExitsWithItsClippingNode) {
    Node* stencil = Node::create();
    ClippingNode* clip = ClippingNode::create(stencil);
    EXPECT_EQ(stencil->getParent(), clip);
    clip->onEnter();
    EXPECT_TRUE(stencil->isRunning());
    Node* replacement = Node::create();
    // Swapping while the clip is running must exit and detach the old stencil and enter the new
    // one at once, since no further onEnter will come.
    clip->setStencil(replacement);
    EXPECT_FALSE(stencil->isRunning());
    EXPECT_EQ(stencil->getParent(), nullptr);
    EXPECT_TRUE(replacement->isRunning());
    clip->onExit();
    EXPECT_FALSE(replacement->isRunning());

    // A node already placed elsewhere cannot be a stencil too.
    Node* owner = Node::create();
    Node* taken = Node::create();
    owner->addChild(taken);
    ScopedLogCapture logs;
    // The refusal leaves the present stencil in place and logs one line. The capture starts just
    // before the call, so earlier messages are not counted.
    clip->setStencil(taken);
    EXPECT_EQ(clip->getStencil(), replacement);
    EXPECT_EQ(logs.count("stencil"), 1u);
}

TEST_F(Clip, DrawNodeShapesLandOnTheirPixelsInTheNodesTransform) {
    DrawNode* node = DrawNode::create();
    // With radius 6 the dot ends at x = 26, so 20 lies inside and 28 outside. The segment's radius
    // of 3 covers y 97 to 103 and carries its round end to x = 113.
    node->drawDot(Point(20, 20), 6, Color4F(0, 1, 0, 1));
    node->drawSegment(Point(10, 100), Point(110, 100), 3, Color4F(0, 0, 1, 1));
    const Point square[4] = {Point(60, 20), Point(100, 20), Point(100, 60), Point(60, 60)};
    // The checks allow the border up to 4 pixels either side of the outline: pure fill is expected
    // from 60 + 4 = 64 to 100 - 4 = 96, and black from 104.
    node->drawPolygon(square, 4, Color4F(1, 0, 0, 1), 4, Color4F(0, 1, 0, 1));
    node->visit();
    m_pRenderer->flush();
    EXPECT_TRUE(near(pixel(20, 20), kGreen));
    EXPECT_TRUE(near(pixel(28, 20), kBlack));
    EXPECT_TRUE(near(pixel(60, 100), kBlue));
    EXPECT_TRUE(near(pixel(60, 105), kBlack));
    EXPECT_TRUE(near(pixel(113, 100), kBlack));     // past the round end
    EXPECT_TRUE(regionIs(64, 24, 96, 56, kRed));    // fill inside the border
    EXPECT_TRUE(near(pixel(60, 40), kGreen));       // border centred on the edge
    EXPECT_TRUE(near(pixel(104, 40), kBlack));

    // Moved and scaled, half transparent: one draw call, blended over the old pixels.
    m_pRenderer->clear(Color4F(0, 0, 0, 1));
    m_pRenderer->beginFrame();
    DrawNode* moved = DrawNode::create();
    moved->drawDot(Point(0, 0), 4, Color4F(1, 1, 1, 1));
    moved->drawPolygon(square, 4, Color4F(1, 1, 1, 1), 0, Color4F());
    moved->setPosition(20, 20);
    // The scale halves the dot's radius to 2 and puts the square at x 50 to 70, y 30 to 50, so
    // pixel (60, 40) is its centre and (26, 20) is clear of both shapes.
    moved->setScale(0.5f);
    moved->setOpacity(128);
    moved->visit();
    m_pRenderer->flush();
    EXPECT_EQ(m_pRenderer->getStats().drawCalls, 1u);
    // White at opacity 128 over black gives 255 * 128 / 255 = 128 per colour channel; the
    // tolerance of 3 absorbs rounding in the blend.
    EXPECT_TRUE(near(pixel(20, 20), Color4B(128, 128, 128, 255), 3)) << str(pixel(20, 20));
    EXPECT_TRUE(near(pixel(26, 20), kBlack));
    EXPECT_TRUE(near(pixel(60, 40), Color4B(128, 128, 128, 255), 3));   // 20 + 80 * 0.5 = 60

    ScopedLogCapture logs;
    // Two points enclose no area, so the call is expected to log once.
    moved->drawPolygon(square, 2, Color4F(1, 1, 1, 1), 0, Color4F());
    EXPECT_EQ(logs.count(), 1u);
    moved->clear();
    EXPECT_EQ(moved->getVertexCount(), 0u);
}

}  // namespace
}  // namespace effectstest
