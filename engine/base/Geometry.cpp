// Rectangle and transform arithmetic.
#include "engine/base/Geometry.h"

#include <algorithm>

namespace engine {

// Defines the shared constants and the longer rectangle and transform operations. The operations
// return new values and leave their operands unchanged. In translate, rotate and scale the new
// step reaches a point before the existing transform does, whereas concat puts its argument after
// it.
const Point Point::ZERO(0.f, 0.f);
const Size Size::ZERO(0.f, 0.f);
const Rect Rect::ZERO(0.f, 0.f, 0.f, 0.f);
const AffineTransform AffineTransform::IDENTITY{};

// The angle is in radians: (3, 2) turned by pi/2 about (2, 2) has offset (1, 0), which becomes
// about (0, 1), giving (2, 3).
Point Point::rotateByAngle(const Point& pivot, float angle) const {
    Point r = *this - pivot;
    float cs = std::cos(angle), sn = std::sin(angle);
    return pivot + Point(r.x * cs - r.y * sn, r.x * sn + r.y * cs);
}

Rect Rect::intersection(const Rect& r) const {
    float x0 = std::max(getMinX(), r.getMinX());
    float y0 = std::max(getMinY(), r.getMinY());
    float x1 = std::min(getMaxX(), r.getMaxX());
    float y1 = std::min(getMaxY(), r.getMaxY());
    // The test is strict, so spans 0 to 10 and 10 to 20 give a zero-width rectangle at x = 10, not
    // Rect::ZERO.
    if (x1 < x0 || y1 < y0) return Rect::ZERO;
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect Rect::unionWithRect(const Rect& r) const {
    float x0 = std::min(getMinX(), r.getMinX());
    float y0 = std::min(getMinY(), r.getMinY());
    float x1 = std::max(getMaxX(), r.getMaxX());
    float y1 = std::max(getMaxY(), r.getMaxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed because rotation can make any of them the extreme one; a unit
    // square turned by 45 degrees needs a box about 1.41 wide.
    Point p[4] = {apply(Point(r.getMinX(), r.getMinY())), apply(Point(r.getMaxX(), r.getMinY())),
                  apply(Point(r.getMinX(), r.getMaxY())), apply(Point(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Point& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::translate(float x, float y) const {
    AffineTransform t = *this;
    // The offset goes through the linear part first: with a scale of 2, translating by 5 adds 10
    // to tx.
    t.tx += a * x + c * y;
    t.ty += b * x + d * y;
    return t;
}

AffineTransform AffineTransform::rotate(float radians) const {
    float sn = std::sin(radians), cs = std::cos(radians);
    AffineTransform t = *this;
    t.a = a * cs + c * sn;
    t.b = b * cs + d * sn;
    // The right-hand sides read this object's fields, not t's, since t.a and t.b are already
    // overwritten.
    t.c = c * cs - a * sn;
    t.d = d * cs - b * sn;
    return t;
}

AffineTransform AffineTransform::scale(float sx, float sy) const {
    AffineTransform t = *this;
    t.a *= sx;
    t.b *= sx;
    t.c *= sy;
    t.d *= sy;
    return t;
}

AffineTransform AffineTransform::concat(const AffineTransform& t) const {
    AffineTransform r;
    r.a = a * t.a + b * t.c;
    r.b = a * t.b + b * t.d;
    r.c = c * t.a + d * t.c;
    r.d = c * t.b + d * t.d;
    r.tx = tx * t.a + ty * t.c + t.tx;
    r.ty = tx * t.b + ty * t.d + t.ty;
    return r;
}

AffineTransform AffineTransform::invert() const {
    float det = a * d - b * c;
    // A zero determinant means the plane is flattened and cannot be restored, so the identity
    // stands in for the inverse.
    if (det == 0.f) return IDENTITY;
    float inv = 1.f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Undoes the offset through the inverted linear part: for scale 2 and tx 10 this is -5, so 3
    // maps to 16 and back to 8 - 5 = 3.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

}  // namespace engine
