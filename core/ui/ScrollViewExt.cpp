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

// The free view's bars fade in fainter than the table's; the next update sets the shown opacity.
constexpr uint8_t kFadeInOpacity = 64;

}  // namespace

ScrollViewExt* ScrollViewExt::create(const Size& viewSize, Node* container) {
    ScrollViewExt* s = new ScrollViewExt();
    // Until autorelease is called this function is the sole owner, so a failed initialisation is
    // deleted directly.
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
    // The base sets up the view first; if it fails, the limits and indicators are not touched and
    // create deletes the object.
    if (!ScrollView::initWithViewSize(size, container)) return false;
    updateInsetLimits();
    createIndicators();
    return true;
}

// ---- offsets ----

void ScrollViewExt::scrollToLeft() { scrollToOffset(Point(minContainerOffset().x, getContentOffset().y)); }
void ScrollViewExt::scrollToRight() { scrollToOffset(Point(maxContainerOffset().x, getContentOffset().y)); }

void ScrollViewExt::scrollToOffset(const Point& offset) {
    if (isScrolling() || offset == getContentOffset()) return;
    // Only the vertical distance counts: 1200 points take 0.6 s, anything up to 400 takes 0.2 s
    // and anything from 2000 takes 1 s. A purely sideways move, such as scrollToRight, therefore
    // takes 0.2 s.
    float duration = std::clamp(std::fabs(offset.y - getContentOffset().y) / 1000.f * 0.5f, 0.2f, 1.0f);
    setContentOffsetInDuration(offset, duration);
    // While this flag is down, the touch handlers below do not pause, stop or resume the move just
    // started.
    m_bAnimatedScrolling = false;
}

// ---- touches ----

bool ScrollViewExt::onTouchBegan(Touch* touch) {
    // A hidden ancestor hides the view: nothing under it takes touches.
    if (!touch || !m_pContainer || !isVisibleInTree()) return false;
    // One finger at a time: a second one cancels the first.
    if (!m_touches.empty()) {
        Touch* first = m_touches.front();
        // Cancelling untracks the touch, and the list's reference may be the last one, so another
        // is held until the call is over.
        first->retain();
        onTouchCancelled(first);
        first->release();
    }
    m_bTouchAccepted = true;
    // The cancel above clears the moved flag once the list is empty, so the new finger can pass
    // this test.
    if (!m_bTouchMoved && getViewRect().containsPoint(touch->getLocation())) {
        // The list keeps its own reference, since the touch is used again in later events.
        touch->retain();
        m_touches.push_back(touch);
        m_tTouchPoint = convertTouchToNodeSpace(touch);
        m_bTouchMoved = false;
        // Also ends a running fling: ScrollPhysics::decelerate gives up as soon as the view
        // reports that it is being dragged.
        m_bDragging = true;
        m_tScrollDistance = Point::ZERO;
        // The eased scroll is paused, not stopped, because the finger may lift without moving;
        // onTouchEnded then lets it run on.
        if (m_bAnimatedScrolling) pauseActionsOf(m_pContainer);
        return true;
    }
    m_bTouchAccepted = false;
    return false;
}

void ScrollViewExt::onTouchMoved(Touch* touch) {
    if (!m_pContainer) return;
    // The first movement gives up the paused scroll for good. The actions are stopped before the
    // container is resumed, so the old move cannot advance again, and without the resume later
    // actions on the container would stay paused.
    if (m_bAnimatedScrolling) {
        stoppedAnimatedScroll(nullptr);
        m_pContainer->stopAllActions();
        resumeActionsOf(m_pContainer);
    }
    m_tLastDelta = touch->getDelta();
    // Travel is summed over events, so a slow drag reaches the tolerance too.
    m_tLockDistance += m_tLastDelta;
    if (!m_bDirectionLocked) {
        // The axis with the larger total decides, and it must pass its own tolerance. With a
        // tolerance of 10 on both axes, (12, 5) locks horizontally while (8, 5) leaves the choice
        // open; equal totals are tested as vertical. Once locked, the direction holds until the
        // touch ends or is cancelled.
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
    // The delta and the direction lock above are updated even for a touch that does not go on to
    // move the content.
    if (!isTracked(touch) || m_touches.size() != 1 || !m_bDragging) return;
    Point now = convertTouchToNodeSpace(touch);
    Point move = now - m_tTouchPoint;
    // The first event only sets the reference point, so the content does not jump by the distance
    // covered before it. A touch at 100 that reports 108 and then 111 moves the content by 3.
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
        // A reference, so the damping below scales the scrolled component of move in place.
        float& m = vertical ? move.y : move.x;
        // The offset is the one before this move, so the resistance follows how far the content is
        // already pulled out. The distance is signed: positive below the lower limit, negative
        // above the upper one.
        if (o < mn)
            m *= damping(mn - o, view);
        else if (mn > mx && o > mn)
            // Content shorter than the view: measured against the content, so a short list stops
            // sooner; the damping's clamp keeps it from running back against the finger.
            m *= damping(mn - o, content);
        else if (o > mx)
            m *= damping(mx - o, view);
    }
    // Keeps the latest step after damping, not the total of the drag.
    m_tScrollDistance = move;
    setContentOffset(m_pContainer->getPosition() + move, false);
}

void ScrollViewExt::onTouchEnded(Touch* touch) {
    if (isTracked(touch)) {
        // Three endings: a paused eased scroll runs on, a single finger that moved starts a fling,
        // and the rest bring the container back into its range.
        if (m_bAnimatedScrolling)
            resumeActionsOf(m_pContainer);
        else if (m_touches.size() == 1 && m_bTouchMoved)
            schedule(schedule_selector(ScrollViewExt::deaccelerateScrolling));
        else
            relocateContainer(true);
        // Has to follow the branch above, which still counts this touch in the list.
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
    // A cancelled drag starts no fling; the container goes straight back into range. This is
    // tested before untrack, after which the touch would no longer be known.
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
    // Clears the bounce phase, which would otherwise carry over and slow the first fling after the
    // view returns.
    m_physics.stop();
    ScrollView::onExit();
}

// ---- indicators ----

void ScrollViewExt::fadeInScrollIndicator() {
    ScrollPhysics::fadeIn(m_pVerticalIndicator, m_pHorizontalIndicator, kFadeInOpacity);
}

