// Design resolution against the frame, and touches from frame pixels into design points.
#include "engine/scene/GLView.h"

#include <algorithm>
#include <map>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

// Fits a design area onto the surface and tracks the fingers that are down on it. Setting either
// size recomputes the scale and the centred viewport, which the touch handlers then use to turn
// pixels into design points. A finger enters the table on begin, is updated on move and leaves on
// end or cancel, in each case before the dispatcher is called, so handlers see a current table.
// The table owns a reference to each touch in it; a batch being dispatched either adds its own or
// takes over the table's. The view retains itself around a dispatch.
struct GLView::TouchTable {
    std::map<int, Touch*> active;   // retained from began to ended or cancelled
};

GLView* GLView::create(const std::string& name) {
    GLView* v = new GLView();
    v->m_sName = name;
    v->m_pTouches = new TouchTable;
    // The caller must retain the view, or hand it to Director::setOpenGLView, before the pool is
    // drained.
    v->autorelease();
    return v;
}

GLView::~GLView() {
    if (m_pTouches) {
        // Touches still open are released without a Cancelled event; cancelAllTouches is the call
        // that tells the handlers.
        for (auto& entry : m_pTouches->active) entry.second->release();
        delete m_pTouches;
    }
}

void GLView::setFrameSize(float width, float height) {
    // The negated test also refuses NaN. The earlier size and scale stay in force after a refusal.
    if (!(width > 0.f) || !(height > 0.f)) {
        log(LogLevel::Warning, "GLView: frame size %g x %g refused", width, height);
        return;
    }
    m_obFrameSize = Size(width, height);
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0.f) || !(height > 0.f)) {
        log(LogLevel::Warning, "GLView: design resolution %g x %g refused", width, height);
        return;
    }
    m_obRequestedDesignSize = Size(width, height);
    m_ePolicy = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    // Starts from the request each time, so frame size and design size may be set in either order.
    m_obDesignResolutionSize = m_obRequestedDesignSize;
    // Until both sizes are known the scale stays 1 and the viewport is the whole frame, which also
    // keeps the divisions below away from zero.
    if (m_obFrameSize.width <= 0.f || m_obDesignResolutionSize.width <= 0.f) {
        m_fScaleX = m_fScaleY = 1.f;
        m_obViewPortRect = Rect(Point::ZERO, m_obFrameSize);
        return;
    }
    const Size& frame = m_obFrameSize;
    Size& design = m_obDesignResolutionSize;
    float sx = frame.width / design.width;
    float sy = frame.height / design.height;
    // A frame of 1280 x 720 and a design of 960 x 640 give sx 1.333 and sy 1.125. NoBorder takes
    // 1.333 and overflows in height, ShowAll takes 1.125 and leaves side borders, and FixedHeight
    // keeps 1.125 but widens the design to about 1137.8.
    switch (m_ePolicy) {
        case ResolutionPolicy::ExactFit: break;
        case ResolutionPolicy::NoBorder: sx = sy = std::max(sx, sy); break;
        case ResolutionPolicy::ShowAll: sx = sy = std::min(sx, sy); break;
        case ResolutionPolicy::FixedHeight:
            sx = sy;
            design.width = frame.width / sx;
            break;
        case ResolutionPolicy::FixedWidth:
            sy = sx;
            design.height = frame.height / sy;
            break;
    }
    m_fScaleX = sx;
    m_fScaleY = sy;
    float w = design.width * sx;
    float h = design.height * sy;
    // In that example ShowAll is 1080 pixels wide and starts at x 100, while NoBorder is 853.3
    // high and starts at y -66.7: a negative origin means the design area is cut.
    m_obViewPortRect = Rect((frame.width - w) / 2.f, (frame.height - h) / 2.f, w, h);
}

Size GLView::getVisibleSize() const {
    if (m_obDesignResolutionSize.width <= 0.f) return m_obFrameSize;
    // The smaller of what the frame can show and what the design has. For NoBorder above, 720 /
    // 1.333 = 540 of the 640 points in height are seen, and getVisibleOrigin puts their lower edge
    // at (640 - 540) / 2 = 50.
    return Size(std::min(m_obFrameSize.width / m_fScaleX, m_obDesignResolutionSize.width),
                std::min(m_obFrameSize.height / m_fScaleY, m_obDesignResolutionSize.height));
}

Point GLView::getVisibleOrigin() const {
    if (m_obDesignResolutionSize.width <= 0.f) return Point::ZERO;
    Size visible = getVisibleSize();
    return Point((m_obDesignResolutionSize.width - visible.width) / 2.f,
                 (m_obDesignResolutionSize.height - visible.height) / 2.f);
}

// The result is not clamped: with ShowAll above, pixel (100, 0) is the design's top left corner
// (0, 640), while pixel (0, 0) on the border gives x of about -88.9.
Point GLView::convertFramePointToDesign(float x, float y) const {
    // The viewport is centred, so its offset reads the same from the top as from the bottom.
    return Point((x - m_obViewPortRect.origin.x) / m_fScaleX,
                 (m_obFrameSize.height - y - m_obViewPortRect.origin.y) / m_fScaleY);
}

namespace {
size_t pairedCount(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys) {
    // The shortest list sets the count, so no index below runs past the end of a list.
    size_t n = std::min({ids.size(), xs.size(), ys.size()});
    if (n != ids.size() || n != xs.size() || n != ys.size())
        log(LogLevel::Warning, "GLView: touch event with %zu ids, %zu xs and %zu ys; the first %zu used", ids.size(),
            xs.size(), ys.size(), n);
    return n;
}

void dispatch(TouchPhase phase, const std::vector<Touch*>& touches) {
    // Reached with an empty list when none of an event's ids are in the table, for instance.
    if (touches.empty()) return;
    Director::getInstance()->getTouchDispatcher()->dispatch(phase, touches);
}
}  // namespace

void GLView::handleTouchesBegin(const std::vector<int>& ids, const std::vector<float>& xs,
                                const std::vector<float>& ys) {
    size_t n = pairedCount(ids, xs, ys);
    std::vector<Touch*> stale;
    for (size_t i = 0; i < n; ++i) {
        auto it = m_pTouches->active.find(ids[i]);
        if (it != m_pTouches->active.end()) {
            // A began without its end: the host lost the end. Cancel the old finger first so
            // its claimer (a held button) hears that it is over, then start afresh.
            stale.push_back(it->second);
            // The table's reference moves to the stale list, which releases it after the dispatch.
            m_pTouches->active.erase(it);
        }
    }
    retain();   // a handler may drop the view
    if (!stale.empty()) {
        dispatch(TouchPhase::Cancelled, stale);
        for (Touch* t : stale) t->release();
    }
    std::vector<Touch*> touches;
    for (size_t i = 0; i < n; ++i) {
        Touch* t = new Touch();
        t->setTouchInfo(ids[i], convertFramePointToDesign(xs[i], ys[i]), Point(xs[i], ys[i]));
        // The table takes over the reference the touch was created with.
        m_pTouches->active[ids[i]] = t;
        touches.push_back(t);
    }
    // A handler may cancel all touches during Began, which drops the table's references; these
    // extra ones keep the batch valid until the dispatch is over.
    for (Touch* t : touches) t->retain();
    dispatch(TouchPhase::Began, touches);
    for (Touch* t : touches) t->release();
    release();
}

void GLView::handleTouchesMove(const std::vector<int>& ids, const std::vector<float>& xs,
                               const std::vector<float>& ys) {
    size_t n = pairedCount(ids, xs, ys);
    std::vector<Touch*> touches;
    for (size_t i = 0; i < n; ++i) {
        auto it = m_pTouches->active.find(ids[i]);
        // An id without an open touch, such as one cancelled earlier, is skipped without a log
        // line.
        if (it == m_pTouches->active.end()) continue;
        it->second->setTouchInfo(ids[i], convertFramePointToDesign(xs[i], ys[i]), Point(xs[i], ys[i]));
        it->second->retain();
        touches.push_back(it->second);
    }
    retain();
    dispatch(TouchPhase::Moved, touches);
    for (Touch* t : touches) t->release();
    release();
}

namespace {
std::vector<Touch*> finish(std::map<int, Touch*>& active, const GLView& view, const std::vector<int>& ids,
                           const std::vector<float>& xs, const std::vector<float>& ys, size_t n) {
    std::vector<Touch*> touches;   // each keeps the table's reference until dispatched
    for (size_t i = 0; i < n; ++i) {
        auto it = active.find(ids[i]);
        if (it == active.end()) continue;
        // Moved to its final position before it leaves the table, so Ended and Cancelled handlers
        // read where the finger was lifted. An id repeated in the same event is no longer found
        // the second time.
        it->second->setTouchInfo(ids[i], view.convertFramePointToDesign(xs[i], ys[i]), Point(xs[i], ys[i]));
        touches.push_back(it->second);
        active.erase(it);
    }
    return touches;
}
}  // namespace

void GLView::handleTouchesEnd(const std::vector<int>& ids, const std::vector<float>& xs,
                              const std::vector<float>& ys) {
    std::vector<Touch*> touches = finish(m_pTouches->active, *this, ids, xs, ys, pairedCount(ids, xs, ys));
    retain();
    dispatch(TouchPhase::Ended, touches);
    for (Touch* t : touches) t->release();
    release();
}

void GLView::handleTouchesCancel(const std::vector<int>& ids, const std::vector<float>& xs,
                                 const std::vector<float>& ys) {
    std::vector<Touch*> touches = finish(m_pTouches->active, *this, ids, xs, ys, pairedCount(ids, xs, ys));
    retain();
    dispatch(TouchPhase::Cancelled, touches);
    for (Touch* t : touches) t->release();
    release();
}

void GLView::cancelAllTouches() {
    std::vector<Touch*> touches;   // each keeps the table's reference until dispatched
    for (auto& entry : m_pTouches->active) touches.push_back(entry.second);
    // Emptied before the dispatch, so a handler that calls this again finds nothing to cancel, and
    // a touch begun by a handler is kept.
    m_pTouches->active.clear();
    retain();
    dispatch(TouchPhase::Cancelled, touches);
    for (Touch* t : touches) t->release();
    release();
}

size_t GLView::getOpenTouchCount() const { return m_pTouches->active.size(); }

}  // namespace engine
