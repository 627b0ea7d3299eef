// A free scroll area with the list widget's physics: direction lock, rubber band, bounce, eased
// scrolls, insets, fading indicators and pixel-aligned clipping; one touch at a time.
#pragma once

#include "core/ui/ScrollPhysics.h"
#include "engine/widgets/ScrollView.h"

namespace engine {
class Scale9Sprite;
}

class ScrollViewExt : public engine::ScrollView {
public:
    static constexpr int kAnimatedScrollTag = 723485398;

    // Autoreleased; null when the initialisation fails. A null container gets an empty layer.
    static ScrollViewExt* create(const engine::Size& viewSize, engine::Node* container = nullptr);
    static ScrollViewExt* create();

    virtual bool initWithViewSize(const engine::Size& size, engine::Node* container);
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
    virtual void pause(engine::Ref* sender);
    virtual void resume(engine::Ref* sender);
    virtual void beforeDraw();
    virtual void afterDraw();
    virtual void scrollToTop();
    virtual void scrollToBottom();
    virtual void scrollToLeft();
    virtual void scrollToRight();
    // Nothing when scrolling or already there; eased over |dy| / 1000 × 0.5 s, held in [0.2, 1].
    virtual void scrollToOffset(const engine::Point& offset);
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
    virtual void fadeInScrollIndicator();
    virtual void fadeOutScrollIndicator();

    // ---- engine operations replaced ----
    void setContentSize(const engine::Size& size) override;
    void visit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void registerWithTouchDispatcher() override;
    void onExit() override;

    // ---- for tests and subclasses ----
    engine::Scale9Sprite* getVerticalIndicator() const { return m_pVerticalIndicator; }
    engine::Scale9Sprite* getHorizontalIndicator() const { return m_pHorizontalIndicator; }
    bool isTouchAccepted() const { return m_bTouchAccepted; }
    bool isDirectionLocked() const { return m_bDirectionLocked; }
    bool isLockedHorizontally() const { return m_bLockedHorizontally; }
    const engine::Point& getLastDelta() const { return m_tLastDelta; }
    const engine::Point& getScrollDistance() const { return m_tScrollDistance; }

    ~ScrollViewExt() override;

protected:
    ScrollViewExt() = default;
    bool init() override;
    void updateInsetLimits();
    bool isTracked(engine::Touch* touch) const;
    void untrack(engine::Touch* touch);

    engine::Point m_tMaxInsetsOffset;
    engine::Point m_tMinInsetsOffset;
    engine::Point m_tTouchTolerance = engine::Point(10.f, 10.f);
    bool m_bAnimatedScrolling = false;
    // Decelerating: the engine scroll view's m_bDecelerating; bouncing: m_physics.
    bool m_bTouchAccepted = false;
    engine::Point m_tLastDelta;
    engine::Point m_tLockDistance;
    bool m_bDirectionLocked = false;        // read by subclasses; the view itself does not act on it
    bool m_bLockedHorizontally = false;
    engine::Scale9Sprite* m_pHorizontalIndicator = nullptr;    // a child
    engine::Scale9Sprite* m_pVerticalIndicator = nullptr;      // a child

    ScrollPhysics m_physics;            // deceleration, bounce, fling limits and indicators
    bool m_bScissorPushed = false;
};
