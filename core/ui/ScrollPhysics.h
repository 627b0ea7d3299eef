// The scrolling physics the free scroll view and the table share: deceleration with its bounce
// phase, the fling limits and the indicators. Each view owns one and hands itself in, so the
// physics reads the view's own (possibly overridden) offsets and moves it through its own
// setContentOffset, as if the code still stood in the view.
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/ScrollView.h"

namespace engine {
class Scale9Sprite;
}

class ScrollPhysics {
public:
    // What one deceleration frame asks of the view after it: keep the schedule, or drop it
    // (and, once the fling has run out rather than been cut short, relocate the container).
    enum class Step { Going, Stopped, Settled };

    // One frame of a fling. |velocity| and |decelerating| are the engine view's own fields.
    template <class View>
    Step decelerate(View& view, engine::Point& velocity, bool& decelerating);
    // Shows, sizes and places the indicators of the view's scroll directions.
    template <class View>
    void updateIndicators(View& view, engine::Scale9Sprite* vertical, engine::Scale9Sprite* horizontal);
    // Fades the visible indicators in to |opacity|.
    static void fadeIn(engine::Scale9Sprite* vertical, engine::Scale9Sprite* horizontal, uint8_t opacity);
    // Fades out and hides the indicators of the view's scroll directions.
    static void fadeOut(engine::ScrollViewDirection direction, engine::Scale9Sprite* vertical,
                        engine::Scale9Sprite* horizontal);

    // A fling cut off from outside (the view left the stage).
    void stop() { m_bBouncing = false; }
    bool isBouncing() const { return m_bBouncing; }
    float getDecelerationRate() const { return m_fDecelerationRate; }
    void setMaxInset(const engine::Point& p) { m_tMaxInset = p; }
    void setMinInset(const engine::Point& p) { m_tMinInset = p; }

private:
    // Where the container goes this frame, held in [lo, hi]; the velocity decays once.
    engine::Point glide(const engine::Point& position, engine::Point& velocity, const engine::Point& lo,
                        const engine::Point& hi) const;
    // After the move to |at|: enters the bounce phase on overscroll; true once the fling is over.
    bool settle(const engine::Point& at, engine::Point& velocity, const engine::Point& lo,
                const engine::Point& hi, const engine::Size& view, const engine::Size& content);
    template <class View>
    void updateIndicator(View& view, engine::Scale9Sprite* indicator, bool vertical);
    // False when the indicator is hidden and shall stay so; may make it visible (|shown|).
    static bool prepareIndicator(engine::Scale9Sprite* indicator, float view, float content, bool& shown);
    static void placeIndicator(engine::Scale9Sprite* indicator, bool vertical, float position, float lo,
                               float hi, float view, float content);
    static void fadeOutIndicator(engine::Scale9Sprite* indicator);

    bool m_bBouncing = false;
    float m_fDecelerationRate = 0.95f;
    float m_fStopDistance = 1.f;
    engine::Point m_tMaxInset;          // the engine's fling limits (see the views' updateInsetLimits)
    engine::Point m_tMinInset;
};

template <class View>
ScrollPhysics::Step ScrollPhysics::decelerate(View& view, engine::Point& velocity, bool& decelerating) {
    engine::Node* container = view.getContainer();
    if (view.isDragging() || !container) {
        m_bBouncing = false;
        decelerating = false;
        return Step::Stopped;
    }
    engine::Point lo = view.isBounceable() ? m_tMinInset : view.minContainerOffset();
    engine::Point hi = view.isBounceable() ? m_tMaxInset : view.maxContainerOffset();
    engine::Point at = glide(container->getPosition(), velocity, lo, hi);
    view.setContentOffset(at, false);
    decelerating = true;
    if (!settle(at, velocity, lo, hi, view.getViewSize(), view.getContentSize())) return Step::Going;
    m_bBouncing = false;
    decelerating = false;
    return Step::Settled;
}

template <class View>
void ScrollPhysics::updateIndicators(View& view, engine::Scale9Sprite* vertical, engine::Scale9Sprite* horizontal) {
    engine::ScrollViewDirection direction = view.getDirection();
    if (direction == engine::ScrollViewDirection::Vertical || direction == engine::ScrollViewDirection::Both)
        updateIndicator(view, vertical, true);
    if (direction == engine::ScrollViewDirection::Horizontal || direction == engine::ScrollViewDirection::Both)
        updateIndicator(view, horizontal, false);
}

template <class View>
void ScrollPhysics::updateIndicator(View& view, engine::Scale9Sprite* indicator, bool vertical) {
    engine::Node* container = view.getContainer();
    if (!indicator || !container) return;
    const engine::Size& viewSize = view.getViewSize();
    const engine::Size& contentSize = view.getContentSize();
    float viewLength = vertical ? viewSize.height : viewSize.width;
    float content = vertical ? contentSize.height : contentSize.width;
    bool shown = false;
    bool place = prepareIndicator(indicator, viewLength, content, shown);
    // A bar that just appeared fades in first; it is placed on the next update.
    if (shown) view.fadeInScrollIndicator();
    if (!place) return;
    float p = vertical ? container->getPositionY() : container->getPositionX();
    float lo = vertical ? view.minContainerOffset().y : view.minContainerOffset().x;
    float hi = vertical ? view.maxContainerOffset().y : view.maxContainerOffset().x;
    placeIndicator(indicator, vertical, p, lo, hi, viewLength, content);
}
