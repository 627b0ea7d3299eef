// Shapes kept as coloured triangles in node space, so drawing is one transform and one batch.
#include "engine/scene/DrawNode.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Enough segments that a dot of a few dozen points shows no corners.
constexpr int kDiscSegments = 32;

QuadVertex vertexAt(const Point& p, const Color4B& color) {
    QuadVertex v;
    v.x = p.x;
    v.y = p.y;
    v.color = color;
    return v;
}

// Tests premultiplied colours, where alpha 0 with a channel above 0 still adds light under the
// default blend. Only a colour with all four channels at 0 can be skipped.
bool visible(const Color4B& c) { return c.a > 0 || c.r > 0 || c.g > 0 || c.b > 0; }

}  // namespace

DrawNode* DrawNode::create() {
    auto* node = new DrawNode();
    // Not yet in the pool at this point, so a failed node is deleted directly.
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

void DrawNode::pushTriangle(const Point& a, const Point& b, const Point& c, const Color4B& color) {
    m_vertices.push_back(vertexAt(a, color));
    m_vertices.push_back(vertexAt(b, color));
    m_vertices.push_back(vertexAt(c, color));
}

// Adds 32 wedges of 11.25 degrees, 96 vertices in all. A wedge's end angle is computed just as the
// next one's start angle, so neighbours share the same rim point and leave no crack.
void DrawNode::pushDisc(const Point& center, float radius, const Color4B& color) {
    for (int i = 0; i < kDiscSegments; ++i) {
        float a0 = 2.f * kPi * static_cast<float>(i) / kDiscSegments;
        float a1 = 2.f * kPi * static_cast<float>(i + 1) / kDiscSegments;
        pushTriangle(center, center + Point::forAngle(a0) * radius, center + Point::forAngle(a1) * radius, color);
    }
}

void DrawNode::drawDot(const Point& pos, float radius, const Color4F& color) {
    // Written as a negated test so that NaN is refused along with zero and negative radii.
    if (!(radius > 0.f)) return;
    pushDisc(pos, radius, premultipliedColor(color));
}

void DrawNode::drawSegment(const Point& from, const Point& to, float radius, const Color4F& color) {
    if (!(radius > 0.f)) return;
    Color4B c = premultipliedColor(color);
    Point along = to - from;
    // Two equal points give no direction to normalize; the body is then skipped and the end discs
    // alone draw a dot.
    if (along.getLengthSq() > 0.f) {
        // The direction turned by 90 degrees and scaled to the radius: from (0,0) to (10,0) with
        // radius 2 it is (0,2), so the body spans y -2 to 2. Body and discs together take 6 + 192
        // = 198 vertices.
        Point normal = Point(-along.y, along.x).normalize() * radius;
        pushTriangle(from - normal, from + normal, to - normal, c);
        pushTriangle(to - normal, from + normal, to + normal, c);
    }
    pushDisc(from, radius, c);
    pushDisc(to, radius, c);
}

void DrawNode::drawPolygon(const Point* points, size_t count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (!points || count < 3) {
        log(LogLevel::Warning, "DrawNode: a polygon needs at least three points, got %zu", points ? count : 0);
        return;
    }
    Color4B fill = premultipliedColor(fillColor);
    // The fan from points[0] gives count - 2 triangles, so five points make three.
    if (visible(fill))
        for (size_t i = 1; i + 1 < count; ++i) pushTriangle(points[0], points[i], points[i + 1], fill);
    // The modulo joins the last point back to the first. Half the width serves as the radius, and
    // the segments' round ends fill the corners. It comes after the fill so the border lies on
    // top.
    if (borderWidth > 0.f)
        for (size_t i = 0; i < count; ++i) drawSegment(points[i], points[(i + 1) % count], borderWidth * 0.5f, borderColor);
}

void DrawNode::clear() { m_vertices.clear(); }

void DrawNode::draw() {
    Renderer* renderer = Renderer::getInstance();
    // Without a surface (no GL context yet) there is nothing to draw on.
    if (m_vertices.empty() || renderer->getSurfaceWidth() <= 0) return;
    const AffineTransform& world = m_tWorldTransform;
    // A displayed opacity of 128 gives about 0.502, so a channel of 200 becomes 100.39; the 0.5
    // added below makes the truncating cast round to the nearest, here 100.
    float opacity = m_cDisplayedOpacity / 255.f;
    // The kept vertices stay in node space and only this copy is transformed, so moving or fading
    // the node needs no rebuilding of shapes.
    m_scratch.resize(m_vertices.size());
    for (size_t i = 0; i < m_vertices.size(); ++i) {
        const QuadVertex& v = m_vertices[i];
        Point p = world.apply(Point(v.x, v.y));
        QuadVertex& out = m_scratch[i];
        out.x = p.x;
        out.y = p.y;
        // Premultiplied colours fade by scaling all four channels alike.
        out.color = opacity >= 1.f ? v.color
                                   : Color4B(static_cast<uint8_t>(v.color.r * opacity + 0.5f),
                                             static_cast<uint8_t>(v.color.g * opacity + 0.5f),
                                             static_cast<uint8_t>(v.color.b * opacity + 0.5f),
                                             static_cast<uint8_t>(v.color.a * opacity + 0.5f));
    }
    renderer->drawTriangles(m_scratch.data(), m_scratch.size(), 0, m_tBlendFunc);
}

}  // namespace engine
