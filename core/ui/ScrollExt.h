// What the free scroll area and the list widget share on top of the engine's scroll view: insets,
// the tolerance of the direction lock, eased scrolls, zoom over time, relocation, deceleration and
// bounce through ScrollPhysics, fading indicators, pausing the content, single-touch tracking and
// pixel-aligned clipping. Base is the engine's scroll view or its table view.
#pragma once

#include "core/ui/ScrollPhysics.h"
#include "engine/widgets/ScrollView.h"

namespace engine {
class Scale9Sprite;
class Touch;
}

template <class Base>
class ScrollExt : public Base {
public:
    static constexpr int kAnimatedScrollTag = 723485398;

    // Decelerating or running an animated scroll.
    virtual bool isScrolling();
    virtual engine::Rect getViewRect();
    virtual engine::Point getContentOffset();
    virtual void setContentOffset(const engine::Point& offset, bool animated = false);
    virtual void setContentOffsetInDuration(const engine::Point& offset, float duration);
    virtual float getZoomScale();
    virtual void setZoomScale(float scale);
    virtual void setZoomScale(float scale, bool animated);
    virtual void setZoomScaleInDuration(float scale, float duration);
    // The engine's offsets plus the insets.
    virtual engine::Point minContainerOffset();
    virtual engine::Point maxContainerOffset();
    virtual bool isNodeVisible(engine::Node* node);
    // Pause or resume the container's (and its children's) actions and schedules.
    virtual void pause(engine::Ref* sender);
    virtual void resume(engine::Ref* sender);
    virtual void beforeDraw();
    virtual void afterDraw();
    virtual void scrollToTop();
    virtual void scrollToBottom();
    virtual void scrollToOffset(const engine::Point& offset) = 0;
    virtual engine::Point getMaxInsetsOffset() { return m_tMaxInsetsOffset; }
    virtual void setMaxInsetsOffset(const engine::Point& p) { m_tMaxInsetsOffset = p; }
    virtual engine::Point getMinInsetsOffset() { return m_tMinInsetsOffset; }
    virtual void setMinInsetsOffset(const engine::Point& p) { m_tMinInsetsOffset = p; }
    virtual engine::Point getTouchTolerance() { return m_tTouchTolerance; }
    virtual void setTouchTolerance(const engine::Point& p) { m_tTouchTolerance = p; }
    virtual void relocateContainer(bool animated);
    virtual void deaccelerateScrolling(float dt);
    virtual void performedAnimatedScroll(float dt);
    virtual void stoppedAnimatedScroll(engine::Node* node);
    virtual void updateScrollIndicator();
    virtual void fadeInScrollIndicator() = 0;
    virtual void fadeOutScrollIndicator();

    // ---- engine operations replaced ----
    void setContentSize(const engine::Size& size) override;
    void visit() override;
    void registerWithTouchDispatcher() override;

    // ---- for tests and subclasses ----
    engine::Scale9Sprite* getVerticalIndicator() const { return m_pVerticalIndicator; }
    engine::Scale9Sprite* getHorizontalIndicator() const { return m_pHorizontalIndicator; }
    bool isDirectionLocked() const { return m_bDirectionLocked; }
    bool isLockedHorizontally() const { return m_bLockedHorizontally; }
    const engine::Point& getScrollDistance() const { return this->m_tScrollDistance; }

protected:
    ScrollExt() = default;
    // The engine's limits of a fling: its own offsets widened by a fifth of the view.
    void updateInsetLimits();
    bool isTracked(engine::Touch* touch) const;
    void untrack(engine::Touch* touch);
    // The two hidden indicators, vertical on the right edge, horizontal along the bottom.
    void createIndicators();
    // The damping of a drag past an edge; never negative, so the content never runs against the
    // finger.
    static float damping(float over, float span);
    // An animated scroll held while a finger is down, and let go again.
    static void pauseActionsOf(engine::Node* node);
    static void resumeActionsOf(engine::Node* node);

    engine::Point m_tMaxInsetsOffset;
    engine::Point m_tMinInsetsOffset;
    engine::Point m_tTouchTolerance = engine::Point(10.f, 10.f);
    bool m_bAnimatedScrolling = false;
    // Decelerating: the engine scroll view's m_bDecelerating; bouncing: m_physics.
    engine::Point m_tLockDistance;
    bool m_bDirectionLocked = false;
    bool m_bLockedHorizontally = false;
    engine::Scale9Sprite* m_pHorizontalIndicator = nullptr;    // a child
    engine::Scale9Sprite* m_pVerticalIndicator = nullptr;      // a child

    ScrollPhysics m_physics;            // deceleration, bounce, fling limits and indicators
    bool m_bScissorPushed = false;
};
