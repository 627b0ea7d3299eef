// Touches, frame-based physics and indicators of the free scroll area.
#include "core/ui/ScrollViewExt.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/ui/EaseSinExpIn.h"
#include "core/ui/EaseSinExpOut.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/ScissorClip.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/Scale9Sprite.h"
#include "engine/widgets/ScrollViewDelegate.h"

using namespace engine;

namespace {

const char* const kIndicatorFile = "scroll_indicator.png";
const Rect kIndicatorInsets(8.f, 9.f, 1.f, 2.f);
constexpr float kInsetRatio = 0.2f;
// The free view's bars fade in fainter than the table's; the next update sets the shown opacity.
constexpr uint8_t kFadeInOpacity = 64;
const char* const kZoomKey = "ScrollViewExt.zoom";

void pauseActionsOf(Node* node) {
    if (node && node->getActionManager()) node->getActionManager()->pauseTarget(node);
}

void resumeActionsOf(Node* node) {
    if (node && node->getActionManager()) node->getActionManager()->resumeTarget(node);
}

Scale9Sprite* makeIndicator() {
    Scale9Sprite* s = nullptr;
    if (SpriteFrameCache::getInstance()->hasSpriteFrame(kIndicatorFile))
        s = Scale9Sprite::createWithSpriteFrameName(kIndicatorFile, kIndicatorInsets);
    if (!s) s = Scale9Sprite::create(kIndicatorInsets, kIndicatorFile);
    if (!s) {
        // Once per process: every list on every screen would repeat it.
        static bool s_bWarned = false;
        if (!s_bWarned) log("ScrollViewExt: no \"%s\"; scroll indicators stay empty", kIndicatorFile);
        s_bWarned = true;
        s = Scale9Sprite::create();
    }
    return s;
}

// The damping of a drag past an edge; never negative, so the content never runs against the finger.
float damping(float over, float span) {
    if (span <= 0.f) return 0.f;
    return std::clamp((1.f - std::fabs(over) / span) * 0.5f, 0.f, 0.5f);
}

}  // namespace

ScrollViewExt* ScrollViewExt::create(const Size& viewSize, Node* container) {
    ScrollViewExt* s = new ScrollViewExt();
    if (!s->initWithViewSize(viewSize, container)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

ScrollViewExt* ScrollViewExt::create() {
    ScrollViewExt* s = new ScrollViewExt();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

ScrollViewExt::~ScrollViewExt() {
    // The eased move's last step calls back into this view.
    if (m_pContainer) m_pContainer->stopActionByTag(kAnimatedScrollTag);
}

bool ScrollViewExt::init() { return initWithViewSize(Size(200.f, 200.f), nullptr); }

bool ScrollViewExt::initWithViewSize(const Size& size, Node* container) {
    if (!ScrollView::initWithViewSize(size, container)) return false;
    updateInsetLimits();
    m_pVerticalIndicator = makeIndicator();
    m_pHorizontalIndicator = makeIndicator();
    for (Scale9Sprite* s : {m_pVerticalIndicator, m_pHorizontalIndicator}) {
        s->setOpacity(0);
        s->setVisible(false);
        addChild(s, 1);
    }
    m_pVerticalIndicator->setAnchorPoint(Point(1.f, 0.f));
    m_pVerticalIndicator->setPosition(Point(size.width, 0.f));
    m_pHorizontalIndicator->setAnchorPoint(Point::ZERO);
    m_pHorizontalIndicator->setPosition(Point::ZERO);
    return true;
}

void ScrollViewExt::updateInsetLimits() {
    const Size& view = getViewSize();
    Point inset(view.width * kInsetRatio, view.height * kInsetRatio);
    m_physics.setMaxInset(ScrollView::maxContainerOffset() + inset);
    m_physics.setMinInset(ScrollView::minContainerOffset() - inset);
}

void ScrollViewExt::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    updateInsetLimits();
}

// ---- engine operations kept ----

Rect ScrollViewExt::getViewRect() { return ScrollView::getViewRect(); }
float ScrollViewExt::getZoomScale() { return m_pContainer ? m_pContainer->getScaleX() : 1.f; }
void ScrollViewExt::setZoomScale(float scale) { ScrollView::setZoomScale(scale); }

void ScrollViewExt::setZoomScale(float scale, bool animated) {
    if (animated)
        setZoomScaleInDuration(scale, ScrollView::kBounceDuration);
    else
        setZoomScale(scale);
}

void ScrollViewExt::setZoomScaleInDuration(float scale, float duration) {
    unschedule(kZoomKey);
    if (duration <= 0.f) {
        setZoomScale(scale);
        return;
    }
    float from = getZoomScale();
    auto elapsed = std::make_shared<float>(0.f);
    schedule(
        [this, from, scale, duration, elapsed](float dt) {
            *elapsed += dt;
            float t = std::min(1.f, *elapsed / duration);
            setZoomScale(from + (scale - from) * t);
            if (t >= 1.f) unschedule(kZoomKey);
        },
        0.f, kZoomKey);
}

bool ScrollViewExt::isNodeVisible(Node* node) {
    if (!node) return false;
    Rect box = node->getParent() ? node->getParent()->nodeToWorldTransform().apply(node->boundingBox()) : node->boundingBox();
    return getViewRect().intersectsRect(box);
}

void ScrollViewExt::pause(Ref*) {
    if (!m_pContainer) return;
    m_pContainer->pauseSchedulerAndActions();
    for (Node* c : m_pContainer->getChildren()) c->pauseSchedulerAndActions();
}

void ScrollViewExt::resume(Ref*) {
    if (!m_pContainer) return;
    for (Node* c : m_pContainer->getChildren()) c->resumeSchedulerAndActions();
    m_pContainer->resumeSchedulerAndActions();
}

// ---- offsets ----

Point ScrollViewExt::minContainerOffset() { return ScrollView::minContainerOffset() + m_tMinInsetsOffset; }
Point ScrollViewExt::maxContainerOffset() { return ScrollView::maxContainerOffset() + m_tMaxInsetsOffset; }
Point ScrollViewExt::getContentOffset() { return m_pContainer ? m_pContainer->getPosition() : Point::ZERO; }
bool ScrollViewExt::isScrolling() { return m_bDecelerating || m_bAnimatedScrolling; }

void ScrollViewExt::setContentOffset(const Point& offset, bool animated) {
    if (!m_pContainer) return;
    if (animated) {
        setContentOffsetInDuration(offset, 0.5f);
        return;
    }
    Point p = offset;
    if (!m_bBounceable) {
        Point lo = minContainerOffset(), hi = maxContainerOffset();
        p.x = std::max(std::min(p.x, hi.x), lo.x);
        p.y = std::max(std::min(p.y, hi.y), lo.y);
    }
    m_pContainer->setPosition(p);
    onScrolled();
    updateScrollIndicator();
}

void ScrollViewExt::setContentOffsetInDuration(const Point& offset, float duration) {
    if (!m_pContainer) return;
    m_bAnimatedScrolling = true;
    // Tagged so that a new scroll replaces a running one: two eased moves would fight over the
    // container and the first one's end would report the second as done.
    m_pContainer->stopActionByTag(kAnimatedScrollTag);
    EaseSinExpOut* move = EaseSinExpOut::create(MoveTo::create(duration, offset));
    Action* seq = Sequence::create(move, CallFuncN::create([this](Node* n) { stoppedAnimatedScroll(n); }));
    seq->setTag(kAnimatedScrollTag);
    m_pContainer->runAction(seq);
    schedule(schedule_selector(ScrollViewExt::performedAnimatedScroll));
}

void ScrollViewExt::performedAnimatedScroll(float) {
    if (m_bDragging) {
        unschedule(schedule_selector(ScrollViewExt::performedAnimatedScroll));
        return;
    }
    onScrolled();
    updateScrollIndicator();
}

void ScrollViewExt::stoppedAnimatedScroll(Node*) {
    m_bAnimatedScrolling = false;
    fadeOutScrollIndicator();
    unschedule(schedule_selector(ScrollViewExt::performedAnimatedScroll));
    onScrolled();
    updateScrollIndicator();
}

void ScrollViewExt::relocateContainer(bool animated) {
    Point old = getContentOffset();
    Point lo = minContainerOffset(), hi = maxContainerOffset();
    Point p = old;
    if (m_eDirection == ScrollViewDirection::Horizontal || m_eDirection == ScrollViewDirection::Both)
        p.x = std::max(std::min(p.x, hi.x), lo.x);
    if (m_eDirection == ScrollViewDirection::Vertical || m_eDirection == ScrollViewDirection::Both)
        p.y = std::max(std::min(p.y, hi.y), lo.y);
    if (p == old)
        fadeOutScrollIndicator();
    else
        setContentOffset(p, animated);
}

void ScrollViewExt::scrollToTop() { scrollToOffset(Point(getContentOffset().x, minContainerOffset().y)); }
void ScrollViewExt::scrollToBottom() { scrollToOffset(Point(getContentOffset().x, maxContainerOffset().y)); }
void ScrollViewExt::scrollToLeft() { scrollToOffset(Point(minContainerOffset().x, getContentOffset().y)); }
void ScrollViewExt::scrollToRight() { scrollToOffset(Point(maxContainerOffset().x, getContentOffset().y)); }

void ScrollViewExt::scrollToOffset(const Point& offset) {
    if (isScrolling() || offset == getContentOffset()) return;
    float duration = std::clamp(std::fabs(offset.y - getContentOffset().y) / 1000.f * 0.5f, 0.2f, 1.0f);
    setContentOffsetInDuration(offset, duration);
    m_bAnimatedScrolling = false;
}

// ---- touches ----

void ScrollViewExt::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_nTouchPriority, true);
}

bool ScrollViewExt::isTracked(Touch* touch) const {
    return std::find(m_touches.begin(), m_touches.end(), touch) != m_touches.end();
}

void ScrollViewExt::untrack(Touch* touch) {
    auto it = std::find(m_touches.begin(), m_touches.end(), touch);
    if (it == m_touches.end()) return;
    m_touches.erase(it);
    touch->release();
}

bool ScrollViewExt::onTouchBegan(Touch* touch) {
    // A hidden ancestor hides the view: nothing under it takes touches.
    if (!touch || !m_pContainer || !isVisibleInTree()) return false;
    // One finger at a time: a second one cancels the first.
    if (!m_touches.empty()) {
        Touch* first = m_touches.front();
        first->retain();
        onTouchCancelled(first);
        first->release();
    }
    m_bTouchAccepted = true;
    if (!m_bTouchMoved && getViewRect().containsPoint(touch->getLocation())) {
        touch->retain();
        m_touches.push_back(touch);
        m_tTouchPoint = convertTouchToNodeSpace(touch);
        m_bTouchMoved = false;
        m_bDragging = true;
        m_tScrollDistance = Point::ZERO;
        if (m_bAnimatedScrolling) pauseActionsOf(m_pContainer);
        return true;
    }
    m_bTouchAccepted = false;
    return false;
}

void ScrollViewExt::onTouchMoved(Touch* touch) {
    if (!m_pContainer) return;
    if (m_bAnimatedScrolling) {
        stoppedAnimatedScroll(nullptr);
        m_pContainer->stopAllActions();
        resumeActionsOf(m_pContainer);
    }
    m_tLastDelta = touch->getDelta();
    m_tLockDistance += m_tLastDelta;
    if (!m_bDirectionLocked) {
        if (std::fabs(m_tLockDistance.x) > std::fabs(m_tLockDistance.y)) {
            if (std::fabs(m_tLockDistance.x) > m_tTouchTolerance.x) {
                m_bDirectionLocked = true;
                m_bLockedHorizontally = true;
            }
        } else if (std::fabs(m_tLockDistance.y) > m_tTouchTolerance.y) {
            m_bDirectionLocked = true;
            m_bLockedHorizontally = false;
        }
    }
    if (!isTracked(touch) || m_touches.size() != 1 || !m_bDragging) return;
    Point now = convertTouchToNodeSpace(touch);
    Point move = now - m_tTouchPoint;
    if (!m_bTouchMoved) move = Point::ZERO;
    m_tTouchPoint = now;
    m_bTouchMoved = true;
    if (m_eDirection == ScrollViewDirection::Horizontal) move.y = 0.f;
    if (m_eDirection == ScrollViewDirection::Vertical) move.x = 0.f;

    // The rubber band works on the scrolled axis only; a view scrolling both ways is not damped.
    bool vertical = m_eDirection == ScrollViewDirection::Vertical;
    bool horizontal = m_eDirection == ScrollViewDirection::Horizontal;
    if (vertical || horizontal) {
        Point offset = getContentOffset();
        Point lo = minContainerOffset(), hi = maxContainerOffset();
        const Size& viewSize = getViewSize();
        const Size& contentSize = getContentSize();
        float o = vertical ? offset.y : offset.x;
        float mn = vertical ? lo.y : lo.x;
        float mx = vertical ? hi.y : hi.x;
        float view = vertical ? viewSize.height : viewSize.width;
        float content = vertical ? contentSize.height : contentSize.width;
        float& m = vertical ? move.y : move.x;
        if (o < mn)
            m *= damping(mn - o, view);
        else if (mn > mx && o > mn)
            // Content shorter than the view: measured against the larger of the two.
            m *= damping(mn - o, std::max(content, view));
        else if (o > mx)
            m *= damping(mx - o, view);
    }
    m_tScrollDistance = move;
    setContentOffset(m_pContainer->getPosition() + move, false);
}

void ScrollViewExt::onTouchEnded(Touch* touch) {
    if (isTracked(touch)) {
        if (m_bAnimatedScrolling)
            resumeActionsOf(m_pContainer);
        else if (m_touches.size() == 1 && m_bTouchMoved)
            schedule(schedule_selector(ScrollViewExt::deaccelerateScrolling));
        else
            relocateContainer(true);
        untrack(touch);
        if (m_touches.empty()) {
            m_bDragging = false;
            m_bTouchMoved = false;
            m_tLockDistance = Point::ZERO;
        }
    }
    m_bDirectionLocked = false;
    m_tLockDistance = Point::ZERO;
}

void ScrollViewExt::onTouchCancelled(Touch* touch) {
    if (isTracked(touch)) relocateContainer(true);
    m_bDirectionLocked = false;
    m_tLockDistance = Point::ZERO;
    untrack(touch);
    if (m_touches.empty()) {
        m_bDragging = false;
        m_bTouchMoved = false;
    }
}

void ScrollViewExt::onExit() {
    unschedule(schedule_selector(ScrollViewExt::deaccelerateScrolling));
    unschedule(schedule_selector(ScrollViewExt::performedAnimatedScroll));
    m_bDecelerating = false;
    m_physics.stop();
    ScrollView::onExit();
}

// ---- deceleration ----

void ScrollViewExt::deaccelerateScrolling(float) {
    ScrollPhysics::Step step = m_physics.decelerate(*this, m_tScrollDistance, m_bDecelerating);
    if (step == ScrollPhysics::Step::Going) return;
    unschedule(schedule_selector(ScrollViewExt::deaccelerateScrolling));
    if (step == ScrollPhysics::Step::Settled) relocateContainer(true);
}

// ---- indicators ----

void ScrollViewExt::updateScrollIndicator() {
    m_physics.updateIndicators(*this, m_pVerticalIndicator, m_pHorizontalIndicator);
}

void ScrollViewExt::fadeInScrollIndicator() {
    ScrollPhysics::fadeIn(m_pVerticalIndicator, m_pHorizontalIndicator, kFadeInOpacity);
}

void ScrollViewExt::fadeOutScrollIndicator() {
    ScrollPhysics::fadeOut(m_eDirection, m_pVerticalIndicator, m_pHorizontalIndicator);
}

// ---- drawing ----

void ScrollViewExt::beforeDraw() {
    m_bScissorPushed = false;
    if (!m_bClippingToBounds) return;
    // The renderer intersects with an outer clip and keeps whole pixels (origin down, size up);
    // a view wholly outside the outer clip draws nothing.
    m_bScissorPushed = ScissorClip::push(getViewRect());
}

void ScrollViewExt::afterDraw() {
    if (m_bScissorPushed) ScissorClip::pop();
    m_bScissorPushed = false;
}

void ScrollViewExt::visit() {
    if (!m_bVisible) return;
    beforeDraw();
    Layer::visit();
    afterDraw();
}
