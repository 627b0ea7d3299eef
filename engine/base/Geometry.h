// Points, sizes, rectangles and 2D affine transforms, in points.
#pragma once

#include <cmath>

namespace engine {

// Provides small float value types for 2D work: points, sizes, rectangles made of the two, and
// transforms that map them. Operations return new values, apart from the compound assignments on
// Point, and the equality operators compare exactly. Angles are in radians, with conversions to
// and from degrees at the end. Rectangle edges are derived from origin and size on each call, so
// there is no cached state to keep in step.
struct Point {
    float x = 0.f;
    float y = 0.f;

    constexpr Point() = default;
    constexpr Point(float ax, float ay) : x(ax), y(ay) {}

    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    Point operator-() const { return {-x, -y}; }
    Point operator*(float s) const { return {x * s, y * s}; }
    Point operator/(float s) const { return {x / s, y / s}; }
    Point& operator+=(const Point& o) { x += o.x; y += o.y; return *this; }
    Point& operator-=(const Point& o) { x -= o.x; y -= o.y; return *this; }
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }

    bool equals(const Point& o) const { return *this == o; }
    // The tolerance applies to each axis separately and includes its limit: with variance 1,
    // points offset by (1, 1) match although they are about 1.41 apart.
    bool fuzzyEquals(const Point& o, float variance) const {
        return std::fabs(x - o.x) <= variance && std::fabs(y - o.y) <= variance;
    }
    float getLength() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, which is enough for comparing lengths; compare it with a squared
    // limit.
    float getLengthSq() const { return x * x + y * y; }
    float getDistance(const Point& o) const { return (*this - o).getLength(); }
    float dot(const Point& o) const { return x * o.x + y * o.y; }
    // The sign tells the turn from this to o: (1, 0) with (0, 1) gives 1, and swapping them gives
    // -1.
    float cross(const Point& o) const { return x * o.y - y * o.x; }
    // The result lies between -pi and pi.
    float getAngle() const { return std::atan2(y, x); }
    Point normalize() const {
        float l = getLength();
        // A zero vector has no direction and would divide by zero, so it yields the unit x vector.
        return l == 0.f ? Point(1.f, 0.f) : Point(x / l, y / l);
    }
    Point rotateByAngle(const Point& pivot, float angle) const;
    static Point forAngle(float a) { return {std::cos(a), std::sin(a)}; }
    // t is not clamped: from (0, 0) to (10, 0), 0.5 gives (5, 0) and 1.5 overshoots to (15, 0).
    static Point lerp(const Point& a, const Point& b, float t) { return a + (b - a) * t; }

    static const Point ZERO;
};

// Nothing restricts the range, so a subtraction can leave a negative width or height.
struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    Size operator*(float s) const { return {width * s, height * s}; }
    Size operator/(float s) const { return {width / s, height / s}; }
    Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
    bool equals(const Size& o) const { return *this == o; }

    static const Size ZERO;
};

// The origin is the minimum corner only while the size is not negative. Sizes are not normalised:
// a negative width puts getMaxX below getMinX, and containsPoint then accepts no point.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Point& o, const Size& s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }

    // Edges count as inside, as a touch on a tile's border hits the tile.
    bool containsPoint(const Point& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Rules out the four ways of lying apart. Touching edges count as intersecting, so x spans 0
    // to 10 and 10 to 20 meet if their y spans do.
    bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // The overlap of the two, or a zero rectangle when they do not overlap.
    Rect intersection(const Rect& r) const;
    // The result also covers the gap between separate rectangles, so a point inside it may lie in
    // neither.
    Rect unionWithRect(const Rect& r) const;
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    bool operator!=(const Rect& o) const { return !(*this == o); }
    bool equals(const Rect& o) const { return *this == o; }

    static const Rect ZERO;
};

// | a c tx |
// | b d ty |   applied to column vectors (x, y, 1).
struct AffineTransform {
    // The defaults form the identity, so a new transform leaves points where they are.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
    float tx = 0.f, ty = 0.f;

    static const AffineTransform IDENTITY;

    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty because a size has no position. Signs are kept, so a quarter turn (a 0,
    // b 1, c -1, d 0) maps 10 by 20 to -20 by 10.
    Size applyToSize(const Size& s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }
    // The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const;

    // Steps chained this way reach a point in reverse order: identity.translate(10, 0).scale(2, 2)
    // scales (1, 0) to (2, 0) first and then moves it to (12, 0).
    AffineTransform translate(float x, float y) const;
    AffineTransform rotate(float radians) const;
    AffineTransform scale(float sx, float sy) const;
    // this first, then t.
    AffineTransform concat(const AffineTransform& t) const;
    // Returns the identity when the determinant is zero, so the result alone does not show that
    // inversion failed.
    AffineTransform invert() const;
    bool operator==(const AffineTransform& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
};

constexpr float kPi = 3.14159265358979323846f;
inline float degreesToRadians(float deg) { return deg * kPi / 180.f; }
inline float radiansToDegrees(float rad) { return rad * 180.f / kPi; }
// lo is tested first, so it wins for small v even if lo exceeds hi. NaN fails both comparisons and
// is returned unchanged.
inline float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace engine
