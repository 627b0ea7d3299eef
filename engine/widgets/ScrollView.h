// A clipped window onto a larger container node that the finger drags, flings and zooms.
#pragma once

#include <vector>

#include "engine/scene/Layer.h"

namespace engine {

class ScrollViewDelegate;

enum class ScrollViewDirection { None, Horizontal, Vertical, Both };

// Sizes: the scroll view's own content size is its view size (what it shows and hit-tests);
// setContentSize/getContentSize on a ScrollView speak of the container (what scrolls), as the
// scrolling code of the game expects. The content offset is the container's position; it lies
// in [minContainerOffset, maxContainerOffset] at rest; a container smaller than the view rests
// against the view's top-left corner.
// Touches: targeted, priority 0 unless set, swallowing; a touch is claimed when it begins inside
// the view's world rectangle and the view and its ancestors are visible. One finger drags once it
// has moved kMoveThreshold points; two pinch-zoom. After a drag the view keeps moving one frame at
// a time (offset += velocity, velocity *= kDecelerationRate) until the velocity falls to
// kStopSpeed, then bounces back into range with a kBounceDuration move.
class ScrollView : public Layer {
public:
    static constexpr float kMoveThreshold = 7.f;        // points before a touch counts as a drag
    static constexpr float kDecelerationRate = 0.95f;   // per frame
    static constexpr float kStopSpeed = 1.f;            // points per frame on each axis
    static constexpr float kBounceDuration = 0.15f;     // seconds
    static constexpr float kInsetRatio = 0.2f;          // how far past the range a fling may go (of the view)

    // Autoreleased. A null container gets an empty layer; the container is retained.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    static ScrollView* create();

    // ---- geometry ----
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return Node::getContentSize(); }
    // The container's size (see above).
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;
    void setContainer(Node* container);
    Node* getContainer() const { return m_pContainer; }
    // The view's rectangle in world points (what takes touches and clips).
    Rect getViewRect() const;

    // ---- offset ----
    // Out-of-range offsets are clamped when bouncing is off. Animated: a kBounceDuration move.
    void setContentOffset(const Point& offset, bool animated = false);
    Point getContentOffset() const;
    // A move over the duration; the delegate hears every frame of it.
    void setContentOffsetInDuration(const Point& offset, float duration);
    Point minContainerOffset() const;
    Point maxContainerOffset() const { return Point::ZERO; }
    // Moves the container back into range (animated or at once); no-op when in range.
    void relocateContainer(bool animated);
    bool isAnimating() const { return m_bAnimating; }
    bool isDecelerating() const { return m_bDecelerating; }

    // ---- zoom ----
    // Clamped to [min, max]; keeps the point under the fingers (or the view's centre) in place.
    void setZoomScale(float scale);
    // Animated: over kBounceDuration, one step per frame.
    void setZoomScale(float scale, bool animated);
    void setZoomScaleInDuration(float scale, float duration);
    float getZoomScale() const;
    void setMinScale(float s) { m_fMinScale = s; }
    void setMaxScale(float s) { m_fMaxScale = s; }
    float getMinScale() const { return m_fMinScale; }
    float getMaxScale() const { return m_fMaxScale; }

    // ---- behaviour ----
    void setDirection(ScrollViewDirection d) { m_eDirection = d; }
    ScrollViewDirection getDirection() const { return m_eDirection; }
    void setBounceable(bool on) { m_bBounceable = on; }
    bool isBounceable() const { return m_bBounceable; }
    void setClippingToBounds(bool on) { m_bClippingToBounds = on; }
    bool isClippingToBounds() const { return m_bClippingToBounds; }
    // Not retained; the owner keeps it alive while set.
    void setDelegate(ScrollViewDelegate* d) { m_pDelegate = d; }
    ScrollViewDelegate* getDelegate() const { return m_pDelegate; }
    bool isDragging() const { return m_bDragging; }
    bool isTouchMoved() const { return m_bTouchMoved; }
    // The point in the view, in world points.
    bool isTouchInside(const Point& world) const { return getViewRect().containsPoint(world); }
    // False when a clipping scroll view above the node hides the world point: menus and controls
    // inside a scroll view take no touch on the parts scrolled out of its window.
    static bool isVisibleThroughClippingAncestors(const Node* node, const Point& world);

    // ---- touches and frame ----
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void visit() override;
    void onExit() override;

    ~ScrollView() override;

protected:
    bool initWithViewSize(const Size& viewSize, Node* container);
    // Every change of offset or zoom ends here; subclasses lay out, then the delegate hears it.
    virtual void onScrolled();
    virtual void onZoomed();
    void forgetTouch(Touch* touch);
    void stopAnimatedScroll();
    void deaccelerateScrolling(float dt);
    Point clampOffset(const Point& offset, const Point& lo, const Point& hi) const;

    Node* m_pContainer = nullptr;               // retained, a child
    ScrollViewDelegate* m_pDelegate = nullptr;  // not retained
    ScrollViewDirection m_eDirection = ScrollViewDirection::Both;
    bool m_bBounceable = true;
    bool m_bClippingToBounds = true;
    bool m_bDragging = false;
    bool m_bTouchMoved = false;
    bool m_bDecelerating = false;
    bool m_bAnimating = false;
    std::vector<Touch*> m_touches;              // retained, at most two
    Point m_tTouchPoint;                        // in this node's space
    Point m_tScrollDistance;                    // velocity, points per frame
    float m_fTouchLength = 0.f;
    float m_fMinScale = 1.f;
    float m_fMaxScale = 1.f;
    float m_fZoomFrom = 1.f;                    // an animated zoom: from, to, time so far, duration
    float m_fZoomTo = 1.f;
    float m_fZoomElapsed = 0.f;
    float m_fZoomDuration = 0.f;
};

}  // namespace engine
