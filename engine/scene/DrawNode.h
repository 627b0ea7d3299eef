// A node that keeps dots, thick segments and polygons and draws them all in one submission.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class DrawNode : public Node {
public:
    // Autoreleased.
    static DrawNode* create();

    // Shapes are in the node's space and straight-alpha colours; they stay until clear().
    void drawDot(const Point& pos, float radius, const Color4F& color);
    // A line of the radius (half its thickness) with round ends.
    void drawSegment(const Point& from, const Point& to, float radius, const Color4F& color);
    // A convex polygon filled as a fan, with a border of the width (0: none) centred on its edges.
    // Fewer than three points, or a null array, draw nothing (one log line).
    void drawPolygon(const Point* points, size_t count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void clear();

    const BlendFunc& getBlendFunc() const { return m_tBlendFunc; }
    void setBlendFunc(const BlendFunc& blend) { m_tBlendFunc = blend; }

    // Triangles kept so far (three vertices each), for callers that count what a node draws.
    size_t getVertexCount() const { return m_vertices.size(); }

    // Transforms the kept triangles by the world transform and submits them as one batch; the
    // displayed opacity scales every colour.
    void draw() override;

protected:
    DrawNode() = default;

private:
    void pushTriangle(const Point& a, const Point& b, const Point& c, const Color4B& color);
    void pushDisc(const Point& center, float radius, const Color4B& color);

    std::vector<QuadVertex> m_vertices;     // node space, premultiplied colours
    std::vector<QuadVertex> m_scratch;      // world space, reused every draw
    BlendFunc m_tBlendFunc = BlendFunc::kPremultiplied;
};

}  // namespace engine
