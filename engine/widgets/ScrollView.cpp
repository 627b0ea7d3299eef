// Dragging, flinging, bouncing and pinching of a scroll view's container.
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/ScissorClip.h"
#include "engine/widgets/ScrollViewDelegate.h"

namespace engine {

namespace {
constexpr int kAnimatedScrollTag = 0x5c011;
const char* const kAnimatedScrollKey = "ScrollView.animatedScroll";
const char* const kDecelerateKey = "ScrollView.decelerate";
const char* const kAnimatedZoomKey = "ScrollView.animatedZoom";
}  // namespace

ScrollView* ScrollView::create() { return create(Size(200.f, 200.f), nullptr); }

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    ScrollView* s = new ScrollView();
    if (!s->initWithViewSize(viewSize, container)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

ScrollView::~ScrollView() {
    for (Touch* t : m_touches) t->release();
    // The move's last step calls back into this view.
    if (m_pContainer) m_pContainer->stopActionByTag(kAnimatedScrollTag);
    if (m_pContainer) m_pContainer->release();
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    m_eTouchMode = TouchMode::OneByOne;
    setTouchEnabled(true);
    if (!container) {
        Layer* l = Layer::create();
        l->setContentSize(Size::ZERO);
        container = l;
    }
    setViewSize(viewSize);
    setContainer(container);
    return true;
}

void ScrollView::setViewSize(const Size& size) { Node::setContentSize(size); }

void ScrollView::setContentSize(const Size& size) {
    if (!m_pContainer) return;
    m_pContainer->setContentSize(size);
}

const Size& ScrollView::getContentSize() const {
    return m_pContainer ? m_pContainer->getContentSize() : Size::ZERO;
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == m_pContainer) return;
    if (m_pContainer) {
        stopAnimatedScroll();
        removeChild(m_pContainer, true);
        m_pContainer->release();
    }
    container->retain();
    m_pContainer = container;
    container->ignoreAnchorPointForPosition(false);
    container->setAnchorPoint(Point::ZERO);
    container->setPosition(Point::ZERO);
    addChild(container);
}

Rect ScrollView::getViewRect() const { return nodeToWorldTransform().apply(Rect(Point::ZERO, getViewSize())); }

Point ScrollView::getContentOffset() const { return m_pContainer ? m_pContainer->getPosition() : Point::ZERO; }

Point ScrollView::minContainerOffset() const {
    if (!m_pContainer) return Point::ZERO;
    const Size& view = getViewSize();
    const Size& content = m_pContainer->getContentSize();
    return Point(view.width - content.width * m_pContainer->getScaleX(),
                 view.height - content.height * m_pContainer->getScaleY());
}

Point ScrollView::clampOffset(const Point& offset, const Point& lo, const Point& hi) const {
    // A container smaller than the view (lo above hi) rests against the view's top-left corner.
    return Point(std::max(std::min(offset.x, hi.x), std::min(lo.x, hi.x)), std::max(std::min(offset.y, hi.y), lo.y));
}

void ScrollView::setContentOffset(const Point& offset, bool animated) {
    if (!m_pContainer) return;
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    Point target = offset;
    if (!m_bBounceable) target = clampOffset(offset, minContainerOffset(), maxContainerOffset());
    m_pContainer->setPosition(target);
    onScrolled();
}

void ScrollView::setContentOffsetInDuration(const Point& offset, float duration) {
    if (!m_pContainer) return;
    stopAnimatedScroll();
    Action* move = Sequence::create(MoveTo::create(duration, offset), CallFunc::create([this]() {
                                        unschedule(kAnimatedScrollKey);
                                        m_bAnimating = false;
                                        onScrolled();
                                    }));
    move->setTag(kAnimatedScrollTag);
    m_bAnimating = true;
    m_pContainer->runAction(move);
    // Every frame of the move is a scroll for the delegate (and for table cells).
    schedule([this](float) { onScrolled(); }, 0.f, kAnimatedScrollKey);
}

void ScrollView::stopAnimatedScroll() {
    if (m_pContainer) m_pContainer->stopActionByTag(kAnimatedScrollTag);
    unschedule(kAnimatedScrollKey);
    m_bAnimating = false;
}

void ScrollView::relocateContainer(bool animated) {
    Point old = getContentOffset();
    Point clamped = clampOffset(old, minContainerOffset(), maxContainerOffset());
    if (clamped == old) return;
    setContentOffset(clamped, animated);
}

float ScrollView::getZoomScale() const { return m_pContainer ? m_pContainer->getScaleX() : 1.f; }

void ScrollView::setZoomScale(float scale) {
    if (!m_pContainer) return;
    float s = clampf(scale, m_fMinScale, std::max(m_fMinScale, m_fMaxScale));
    if (s == m_pContainer->getScaleX() && s == m_pContainer->getScaleY()) return;
    const Size& view = getViewSize();
    Point center = m_fTouchLength == 0.f ? Point(view.width / 2.f, view.height / 2.f) : m_tTouchPoint;
    // The container point under the centre stays under it.
    Point inContainer = m_pContainer->convertToNodeSpace(convertToWorldSpace(center));
    m_pContainer->setScale(s);
    Point moved = convertToNodeSpace(m_pContainer->convertToWorldSpace(inContainer));
    m_pContainer->setPosition(m_pContainer->getPosition() + (center - moved));
    onZoomed();
    onScrolled();
}

void ScrollView::setZoomScale(float scale, bool animated) {
    if (animated) {
        setZoomScaleInDuration(scale, kBounceDuration);
    } else {
        setZoomScale(scale);
    }
}

void ScrollView::setZoomScaleInDuration(float scale, float duration) {
    unschedule(kAnimatedZoomKey);
    if (duration <= 0.f) {
        setZoomScale(scale);
        return;
    }
    m_fZoomFrom = getZoomScale();
    m_fZoomTo = scale;
    m_fZoomElapsed = 0.f;
    m_fZoomDuration = duration;
    schedule(
        [this](float dt) {
            m_fZoomElapsed += dt;
            float t = std::min(1.f, m_fZoomElapsed / m_fZoomDuration);
            setZoomScale(m_fZoomFrom + (m_fZoomTo - m_fZoomFrom) * t);
            if (t >= 1.f) unschedule(kAnimatedZoomKey);
        },
        0.f, kAnimatedZoomKey);
}

bool ScrollView::isVisibleThroughClippingAncestors(const Node* node, const Point& world) {
    for (const Node* n = node ? node->getParent() : nullptr; n; n = n->getParent()) {
        auto* view = dynamic_cast<const ScrollView*>(n);
        if (view && view->isClippingToBounds() && !view->isTouchInside(world)) return false;
    }
    return true;
}

void ScrollView::onScrolled() {
    if (m_pDelegate) m_pDelegate->scrollViewDidScroll(this);
}

void ScrollView::onZoomed() {
    if (m_pDelegate) m_pDelegate->scrollViewDidZoom(this);
}

// ---- touches ----

void ScrollView::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_nTouchPriority, m_bSwallowsTouches);
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!touch || !isVisibleInTree() || !m_pContainer) return false;
    if (m_touches.size() >= 2 || m_bTouchMoved) return false;
    if (!isTouchInside(touch->getLocation())) return false;
    if (std::find(m_touches.begin(), m_touches.end(), touch) != m_touches.end()) return false;
    touch->retain();
    m_touches.push_back(touch);
    if (m_touches.size() == 1) {
        // A finger stops a fling or a bounce where it is.
        unschedule(kDecelerateKey);
        m_bDecelerating = false;
        stopAnimatedScroll();
        m_tTouchPoint = convertTouchToNodeSpace(touch);
        m_bTouchMoved = false;
        m_bDragging = true;
        m_tScrollDistance = Point::ZERO;
        m_fTouchLength = 0.f;
    } else {
        Point a = convertTouchToNodeSpace(m_touches[0]);
        Point b = convertTouchToNodeSpace(m_touches[1]);
        m_tTouchPoint = Point::lerp(a, b, 0.5f);
        m_fTouchLength = m_pContainer->convertTouchToNodeSpace(m_touches[0])
                             .getDistance(m_pContainer->convertTouchToNodeSpace(m_touches[1]));
        m_bDragging = false;
    }
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!isVisibleInTree() || !m_pContainer) return;
    if (std::find(m_touches.begin(), m_touches.end(), touch) == m_touches.end()) return;
    if (m_touches.size() == 1 && m_bDragging) {
        Point now = convertTouchToNodeSpace(touch);
        Point move = now - m_tTouchPoint;
        if (!m_bTouchMoved) {
            if (move.getLength() < kMoveThreshold) return;
            // The threshold is not scrolled: the drag starts from here, without a jump.
            m_bTouchMoved = true;
            m_tTouchPoint = now;
            return;
        }
        if (m_eDirection == ScrollViewDirection::Vertical) move.x = 0.f;
        if (m_eDirection == ScrollViewDirection::Horizontal) move.y = 0.f;
        if (m_eDirection == ScrollViewDirection::None) move = Point::ZERO;
        m_tTouchPoint = now;
        m_tScrollDistance = move;
        if (isTouchInside(touch->getLocation())) setContentOffset(getContentOffset() + move);
    } else if (m_touches.size() == 2 && !m_bDragging) {
        float len = m_pContainer->convertTouchToNodeSpace(m_touches[0])
                        .getDistance(m_pContainer->convertTouchToNodeSpace(m_touches[1]));
        if (m_fTouchLength > 0.f) setZoomScale(getZoomScale() * len / m_fTouchLength);
    }
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (std::find(m_touches.begin(), m_touches.end(), touch) == m_touches.end()) return;
    if (m_touches.size() == 1 && m_bTouchMoved && isVisibleInTree()) {
        m_bDecelerating = true;
        schedule([this](float dt) { deaccelerateScrolling(dt); }, 0.f, kDecelerateKey);
    } else if (m_touches.size() == 1) {
        relocateContainer(true);
    }
    forgetTouch(touch);
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (std::find(m_touches.begin(), m_touches.end(), touch) == m_touches.end()) return;
    forgetTouch(touch);
    if (m_touches.empty()) relocateContainer(true);
}

void ScrollView::forgetTouch(Touch* touch) {
    auto it = std::find(m_touches.begin(), m_touches.end(), touch);
    if (it == m_touches.end()) return;
    m_touches.erase(it);
    touch->release();
    if (m_touches.empty()) {
        m_bDragging = false;
        m_bTouchMoved = false;
        m_fTouchLength = 0.f;
    } else {
        // The finger left after a pinch may drag again only after it moves past the threshold.
        m_tTouchPoint = convertTouchToNodeSpace(m_touches[0]);
        m_fTouchLength = 0.f;
        m_bDragging = true;
        m_bTouchMoved = false;
    }
}

void ScrollView::deaccelerateScrolling(float) {
    if (m_bDragging || !m_pContainer) {
        unschedule(kDecelerateKey);
        m_bDecelerating = false;
        return;
    }
    Point lo = minContainerOffset();
    Point hi = maxContainerOffset();
    if (m_bBounceable) {
        const Size& view = getViewSize();
        Point inset(view.width * kInsetRatio, view.height * kInsetRatio);
        lo -= inset;
        hi += inset;
    }
    Point wanted = getContentOffset() + m_tScrollDistance;
    Point offset = clampOffset(wanted, lo, hi);
    m_tScrollDistance = m_tScrollDistance * kDecelerationRate;
    setContentOffset(offset);
    bool slow = std::fabs(m_tScrollDistance.x) <= kStopSpeed && std::fabs(m_tScrollDistance.y) <= kStopSpeed;
    bool stopped = offset != wanted;    // ran into the edge of what a fling may reach
    if (slow || stopped) {
        unschedule(kDecelerateKey);
        m_bDecelerating = false;
        m_tScrollDistance = Point::ZERO;
        relocateContainer(true);
    }
}

// ---- frame ----

void ScrollView::visit() {
    if (!m_bVisible) return;
    if (!m_bClippingToBounds) {
        Layer::visit();
        return;
    }
    ScissorClip clip(getViewRect());
    Layer::visit();
}

void ScrollView::onExit() {
    unschedule(kDecelerateKey);
    unschedule(kAnimatedZoomKey);
    m_bDecelerating = false;
    stopAnimatedScroll();
    for (Touch* t : m_touches) t->release();
    m_touches.clear();
    m_bDragging = false;
    m_bTouchMoved = false;
    Layer::onExit();
}

}  // namespace engine
