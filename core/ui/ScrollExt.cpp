// The scroll behaviour both list widgets share, built once for each of the two engine bases.
#include "core/ui/ScrollExt.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/ui/EaseSinExpOut.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/ScissorClip.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/Scale9Sprite.h"
#include "engine/widgets/TableView.h"

using namespace engine;

namespace {

// Moves, zooms, clips and settles a scroll container on behalf of two engine base classes. Direct
// moves pass through setContentOffset, which positions the container, then tells onScrolled and
// the indicators. Animated moves run as a tagged action on the container, while a scheduled tick
// sends the same notifications until the action's end callback clears the scrolling flag.
// Deceleration is stepped by m_physics and, once settled, hands over to relocateContainer, which
// brings the content back inside its limits.
constexpr float kInsetRatio = 0.2f;
const char* const kZoomKey = "ScrollExt.zoom";
const char* const kIndicatorFile = "scroll_indicator.png";
const Rect kIndicatorInsets(8.f, 9.f, 1.f, 2.f);

Scale9Sprite* makeIndicator() {
    Scale9Sprite* s = nullptr;
    // An atlas frame of that name wins over a loose file.
    if (SpriteFrameCache::getInstance()->hasSpriteFrame(kIndicatorFile))
        s = Scale9Sprite::createWithSpriteFrameName(kIndicatorFile, kIndicatorInsets);
    if (!s) s = Scale9Sprite::create(kIndicatorInsets, kIndicatorFile);
    if (!s) {
        // Once per process: every list on every screen would repeat it.
        static bool s_bWarned = false;
        if (!s_bWarned) log("scroll views: no \"%s\"; scroll indicators stay empty", kIndicatorFile);
        s_bWarned = true;
        // An empty sprite stands in, because createIndicators uses the result without a null
        // check.
        s = Scale9Sprite::create();
    }
    return s;
}

}  // namespace

template <class Base>
void ScrollExt<Base>::createIndicators() {
    const Size& view = this->getViewSize();
    m_pVerticalIndicator = makeIndicator();
    m_pHorizontalIndicator = makeIndicator();
    for (Scale9Sprite* s : {m_pVerticalIndicator, m_pHorizontalIndicator}) {
        s->setOpacity(0);
        s->setVisible(false);
        this->addChild(s, 1);
    }
    // Anchored at its right edge, the indicator stays inside the view whatever its width.
    m_pVerticalIndicator->setAnchorPoint(Point(1.f, 0.f));
    m_pVerticalIndicator->setPosition(Point(view.width, 0.f));
    m_pHorizontalIndicator->setAnchorPoint(Point::ZERO);
    m_pHorizontalIndicator->setPosition(Point::ZERO);
}

// Factor for a drag that is over by some distance: with a span of 400, 0 over gives 0.5, 100 over
// gives 0.375, and 400 or more gives 0. The sign of the overshoot does not matter, and an empty
// span returns early to avoid dividing by zero.
template <class Base>
float ScrollExt<Base>::damping(float over, float span) {
    if (span <= 0.f) return 0.f;
    return std::clamp((1.f - std::fabs(over) / span) * 0.5f, 0.f, 0.5f);
}

template <class Base>
void ScrollExt<Base>::pauseActionsOf(Node* node) {
    if (node && node->getActionManager()) node->getActionManager()->pauseTarget(node);
}

template <class Base>
void ScrollExt<Base>::resumeActionsOf(Node* node) {
    if (node && node->getActionManager()) node->getActionManager()->resumeTarget(node);
}

template <class Base>
void ScrollExt<Base>::updateInsetLimits() {
    const Size& view = this->getViewSize();
    // A 300 x 200 view widens the limits by 60 and 40 on either side. The qualified calls below
    // bypass this class's overrides, so the offsets set through setMaxInsetsOffset and
    // setMinInsetsOffset do not count here.
    Point inset(view.width * kInsetRatio, view.height * kInsetRatio);
    m_physics.setMaxInset(ScrollView::maxContainerOffset() + inset);
    m_physics.setMinInset(ScrollView::minContainerOffset() - inset);
}

template <class Base>
void ScrollExt<Base>::setContentSize(const Size& size) {
    // The base must take the new size first, since the limits are worked out from its offsets.
    ScrollView::setContentSize(size);
    updateInsetLimits();
}

// ---- engine operations kept ----

template <class Base>
Rect ScrollExt<Base>::getViewRect() {
    return ScrollView::getViewRect();
}

template <class Base>
float ScrollExt<Base>::getZoomScale() {
    return this->m_pContainer ? this->m_pContainer->getScaleX() : 1.f;
}

template <class Base>
void ScrollExt<Base>::setZoomScale(float scale) {
    ScrollView::setZoomScale(scale);
}

template <class Base>
void ScrollExt<Base>::setZoomScale(float scale, bool animated) {
    if (animated)
        setZoomScaleInDuration(scale, ScrollView::kBounceDuration);
    else
        setZoomScale(scale);
}

template <class Base>
void ScrollExt<Base>::setZoomScaleInDuration(float scale, float duration) {
    // A new zoom replaces a running one, even when it is applied at once; otherwise the old
    // schedule would go on overwriting the scale.
    this->unschedule(kZoomKey);
    if (duration <= 0.f) {
        setZoomScale(scale);
        return;
    }
    float from = getZoomScale();
    // Shared, so that the elapsed time survives between calls and any copy of the callback
    // advances the same counter.
    auto elapsed = std::make_shared<float>(0.f);
    this->schedule(
        [this, from, scale, duration, elapsed](float dt) {
            *elapsed += dt;
            // Linear in time: from 1 to 2 over 0.5 s, the scale is 1.25 after 0.125 s. The cap
            // keeps a long last frame from overshooting.
            float t = std::min(1.f, *elapsed / duration);
            setZoomScale(from + (scale - from) * t);
            if (t >= 1.f) this->unschedule(kZoomKey);
        },
        0.f, kZoomKey);
}

template <class Base>
bool ScrollExt<Base>::isNodeVisible(Node* node) {
    if (!node) return false;
    // The bounding box is in the parent's space, so it is brought to world space before the
    // comparison; a node without a parent is compared as it stands.
    Rect box = node->getParent() ? node->getParent()->nodeToWorldTransform().apply(node->boundingBox()) : node->boundingBox();
    return getViewRect().intersectsRect(box);
}

template <class Base>
void ScrollExt<Base>::pause(Ref*) {
    if (!this->m_pContainer) return;
    this->m_pContainer->pauseSchedulerAndActions();
    // Only direct children are addressed here, and resume has to walk the same set.
    for (Node* c : this->m_pContainer->getChildren()) c->pauseSchedulerAndActions();
}

template <class Base>
void ScrollExt<Base>::resume(Ref*) {
    if (!this->m_pContainer) return;
    for (Node* c : this->m_pContainer->getChildren()) c->resumeSchedulerAndActions();
    this->m_pContainer->resumeSchedulerAndActions();
}

// ---- offsets ----

template <class Base>
Point ScrollExt<Base>::minContainerOffset() {
    return ScrollView::minContainerOffset() + m_tMinInsetsOffset;
}

template <class Base>
Point ScrollExt<Base>::maxContainerOffset() {
    return ScrollView::maxContainerOffset() + m_tMaxInsetsOffset;
}

template <class Base>
Point ScrollExt<Base>::getContentOffset() {
    return this->m_pContainer ? this->m_pContainer->getPosition() : Point::ZERO;
}

template <class Base>
bool ScrollExt<Base>::isScrolling() {
    return this->m_bDecelerating || m_bAnimatedScrolling;
}

template <class Base>
void ScrollExt<Base>::setContentOffset(const Point& offset, bool animated) {
    if (!this->m_pContainer) return;
    if (animated) {
        setContentOffsetInDuration(offset, 0.5f);
        return;
    }
    Point p = offset;
    // Only a view that cannot bounce is clamped; a bouncing one may be placed past its edges. With
    // limits -300 and 0, an offset of 50 becomes 0. Should the limits cross, the lower one wins
    // because it is applied last.
    if (!this->m_bBounceable) {
        Point lo = minContainerOffset(), hi = maxContainerOffset();
        p.x = std::max(std::min(p.x, hi.x), lo.x);
        p.y = std::max(std::min(p.y, hi.y), lo.y);
    }
    // The container moves before the notifications, so listeners and indicators read the new
    // offset.
    this->m_pContainer->setPosition(p);
    this->onScrolled();
    updateScrollIndicator();
}

// The target is used as given, without the clamping of the direct path, so callers pass an offset
// already within limits if they need that.
template <class Base>
void ScrollExt<Base>::setContentOffsetInDuration(const Point& offset, float duration) {
    if (!this->m_pContainer) return;
    m_bAnimatedScrolling = true;
    // Tagged so that a new scroll replaces a running one: two eased moves would fight over the
    // container and the first one's end would report the second as done.
    this->m_pContainer->stopActionByTag(kAnimatedScrollTag);
    EaseSinExpOut* move = EaseSinExpOut::create(MoveTo::create(duration, offset));
    Action* seq = Sequence::create(move, CallFuncN::create([this](Node* n) { stoppedAnimatedScroll(n); }));
    seq->setTag(kAnimatedScrollTag);
    this->m_pContainer->runAction(seq);
    // The action moves the container without going through setContentOffset, so this tick is what
    // reports the positions in between.
    this->schedule(schedule_selector(ScrollExt::performedAnimatedScroll));
}

template <class Base>
void ScrollExt<Base>::performedAnimatedScroll(float) {
    if (this->m_bDragging) {
        this->unschedule(schedule_selector(ScrollExt::performedAnimatedScroll));
        return;
    }
    this->onScrolled();
    updateScrollIndicator();
}

template <class Base>
void ScrollExt<Base>::stoppedAnimatedScroll(Node*) {
    // Cleared before onScrolled, so a listener asking isScrolling in this last notification no
    // longer sees the animation. That notification also reports the final position, which the tick
    // may not have caught.
    m_bAnimatedScrolling = false;
    fadeOutScrollIndicator();
    this->unschedule(schedule_selector(ScrollExt::performedAnimatedScroll));
    this->onScrolled();
    updateScrollIndicator();
}

template <class Base>
void ScrollExt<Base>::relocateContainer(bool animated) {
    Point old = getContentOffset();
    Point lo = minContainerOffset(), hi = maxContainerOffset();
    Point p = old;
    const ScrollViewDirection direction = this->m_eDirection;
    // Only axes the view scrolls along are clamped; the other keeps its value even when outside
    // the limits.
    if (direction == ScrollViewDirection::Horizontal || direction == ScrollViewDirection::Both)
        p.x = std::max(std::min(p.x, hi.x), lo.x);
    if (direction == ScrollViewDirection::Vertical || direction == ScrollViewDirection::Both)
        p.y = std::max(std::min(p.y, hi.y), lo.y);
    // Already in place, nothing will move, so the indicators fade now; an animated correction
    // fades them in stoppedAnimatedScroll instead.
    if (p == old)
        fadeOutScrollIndicator();
    else
        setContentOffset(p, animated);
}

template <class Base>
void ScrollExt<Base>::scrollToTop() {
    // With y pointing up, the lowest container offset shows the top of the content. The horizontal
    // position is kept.
    scrollToOffset(Point(getContentOffset().x, minContainerOffset().y));
}

template <class Base>
void ScrollExt<Base>::scrollToBottom() {
    scrollToOffset(Point(getContentOffset().x, maxContainerOffset().y));
}

// ---- touches ----

template <class Base>
void ScrollExt<Base>::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, this->m_nTouchPriority, true);
}

template <class Base>
bool ScrollExt<Base>::isTracked(Touch* touch) const {
    return std::find(this->m_touches.begin(), this->m_touches.end(), touch) != this->m_touches.end();
}

template <class Base>
void ScrollExt<Base>::untrack(Touch* touch) {
    auto it = std::find(this->m_touches.begin(), this->m_touches.end(), touch);
    if (it == this->m_touches.end()) return;
    // The list owns one reference per touch, so code adding a touch must retain it. An unknown
    // touch returns above without a release, which makes a repeated call harmless.
    this->m_touches.erase(it);
    touch->release();
}

// ---- deceleration ----

template <class Base>
void ScrollExt<Base>::deaccelerateScrolling(float) {
    ScrollPhysics::Step step = m_physics.decelerate(*this, this->m_tScrollDistance, this->m_bDecelerating);
    if (step == ScrollPhysics::Step::Going) return;
    // Every outcome but Going ends the schedule; only Settled goes on to pull the content back
    // within its limits, with animation.
    this->unschedule(schedule_selector(ScrollExt::deaccelerateScrolling));
    if (step == ScrollPhysics::Step::Settled) relocateContainer(true);
}

// ---- indicators ----

template <class Base>
void ScrollExt<Base>::updateScrollIndicator() {
    m_physics.updateIndicators(*this, m_pVerticalIndicator, m_pHorizontalIndicator);
}

template <class Base>
void ScrollExt<Base>::fadeOutScrollIndicator() {
    ScrollPhysics::fadeOut(this->m_eDirection, m_pVerticalIndicator, m_pHorizontalIndicator);
}

// ---- drawing ----

template <class Base>
void ScrollExt<Base>::beforeDraw() {
    m_bScissorPushed = false;
    // The flag was reset first, so an unclipped pass leaves nothing for afterDraw to pop.
    if (!this->m_bClippingToBounds) return;
    // The renderer intersects with an outer clip and keeps whole pixels (origin down, size up);
    // a view wholly outside the outer clip draws nothing.
    m_bScissorPushed = ScissorClip::push(getViewRect());
}

template <class Base>
void ScrollExt<Base>::afterDraw() {
    // Popping without a matching push would remove an outer view's clip.
    if (m_bScissorPushed) ScissorClip::pop();
    m_bScissorPushed = false;
}

template <class Base>
void ScrollExt<Base>::visit() {
    // Leaving before beforeDraw keeps push and pop paired.
    if (!this->m_bVisible) return;
    beforeDraw();
    // Goes straight to Layer, past Base's own visit, so the clipping around the children is the
    // one set in beforeDraw.
    Layer::visit();
    afterDraw();
}

// The template bodies live in this source file, so other sources can link only against the bases
// instantiated here; a further base needs its own line.
template class ScrollExt<ScrollView>;
template class ScrollExt<TableView>;
