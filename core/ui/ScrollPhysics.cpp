// The scrolling physics the free scroll view and the table share.
#include "core/ui/ScrollPhysics.h"

#include <algorithm>
#include <cmath>

#include "core/ui/EaseSinExpIn.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/widgets/Scale9Sprite.h"

using namespace engine;

namespace {

// Computes one frame of a fling and drives the scroll bars. In a deceleration frame, glide moves
// and clamps the position, then settle judges the result; both change the caller's velocity, and
// the bounce flag carries over between frames until the fling ends. For the bars, prepareIndicator
// decides whether one is in use, and placeIndicator runs after it returns true. Fades are actions
// on the same sprites, so the code that takes a bar over stops them first.
constexpr float kBounceStopSpeed = 10.f;
constexpr float kBounceEntryFactor = 0.75f;
constexpr float kBounceEntryMaxSpeed = 35.f;
constexpr uint8_t kIndicatorOpacity = 128;

}  // namespace

// The velocity is applied before it decays: at rate 0.95 a velocity of 20 moves 20, then 19, then
// 18.05. The lower limit is applied last, so it wins should lo exceed hi.
Point ScrollPhysics::glide(const Point& position, Point& velocity, const Point& lo, const Point& hi) const {
    Point p = position + velocity;
    float x = std::max(std::min(p.x, hi.x), lo.x);
    float y = std::max(std::min(p.y, hi.y), lo.y);
    velocity = velocity * m_fDecelerationRate;
    return Point(x, y);
}

bool ScrollPhysics::settle(const Point& at, Point& velocity, const Point& lo, const Point& hi, const Size& view,
                           const Size& content) {
    float x = at.x;
    float y = at.y;
    if (!m_bBouncing) {
        // Overscroll is the strip between the resting range and the limits. With view 400, content
        // 1000 and lo.y -700, the range ends at -600, so y = -620 starts the bounce.
        bool overscrolled = (0.f < y && y < hi.y) || (lo.y < y && y < view.height - content.height) ||
                            (0.f < x && x < hi.x) || (lo.x < x && x < view.width - content.width);
        if (overscrolled) {
            m_bBouncing = true;
            // Happens once per fling, as the flag is now set: 60 becomes 45 and is held to 35.
            velocity.y = std::clamp(velocity.y * kBounceEntryFactor, -kBounceEntryMaxSpeed, kBounceEntryMaxSpeed);
        }
    }
    float stopSpeed = m_fStopDistance;
    if (m_bBouncing) {
        // glide has already applied the rate once, so a bouncing frame decays by its fourth power,
        // about 0.81 at 0.95.
        velocity = velocity * (m_fDecelerationRate * m_fDecelerationRate * m_fDecelerationRate);
        stopSpeed = kBounceStopSpeed;
    }
    bool slow = std::fabs(velocity.x) <= stopSpeed && std::fabs(velocity.y) <= stopSpeed;
    // glide clamps onto the limits, so reaching one shows up as equality and ends even a fast
    // fling.
    bool atLimit = y > hi.y || y < lo.y || x > hi.x || x < lo.x || x == hi.x || x == lo.x || y == hi.y || y == lo.y;
    return slow || atLimit;
}

bool ScrollPhysics::prepareIndicator(Scale9Sprite* indicator, float view, float content, bool& shown) {
    if (!indicator->isVisible()) {
        if (content > view) {
            indicator->setVisible(true);
            indicator->stopAllActions();
            shown = true;
        }
        return false;
    }
    // Nothing to show (and nothing to divide by) once the content fits the view.
    if (content <= view) {
        indicator->stopAllActions();
        indicator->setOpacity(0);
        indicator->setVisible(false);
        return false;
    }
    // Reached with content > view, which keeps both divisions in placeIndicator away from zero.
    return true;
}

void ScrollPhysics::placeIndicator(Scale9Sprite* indicator, bool vertical, float p, float lo, float hi, float view,
                                   float content) {
    const Size& picture = indicator->getOriginalSize();
    float own = vertical ? picture.height : picture.width;
    // View 200 over content 800 gives a bar of 50; pulled 20 past a limit it shrinks to 30, but
    // not below the picture's own length.
    float length = view / content * view;
    if (p < lo) length = std::max(length - (lo - p), own);
    if (p > hi) length = std::max(length - (p - hi), own);
    float range = content - view;
    // With those sizes the range is 600 and the free track 150: p = 0 puts the bar at 0, p = -300
    // at 75 and p = -600 at 150.
    float at = (1.f - std::clamp((p + range) / range, 0.f, 1.f)) * (view - length);
    if (vertical) {
        indicator->setContentSize(Size(picture.width, length));
        indicator->setPositionY(at);
    } else {
        indicator->setContentSize(Size(length, picture.height));
        indicator->setPositionX(at);
    }
    // Any other opacity means a fade is under way or has run; stopping it also cancels a pending
    // Hide.
    if (indicator->getOpacity() != kIndicatorOpacity) {
        indicator->setOpacity(kIndicatorOpacity);
        indicator->stopAllActions();
    }
}

void ScrollPhysics::fadeIn(Scale9Sprite* vertical, Scale9Sprite* horizontal, uint8_t opacity) {
    for (Scale9Sprite* s : {vertical, horizontal}) {
        if (!s || !s->isVisible()) continue;
        s->runAction(EaseSineOut::create(FadeTo::create(0.2f, opacity)));
    }
}

void ScrollPhysics::fadeOutIndicator(Scale9Sprite* indicator) {
    if (!indicator || !indicator->isVisible()) return;
    // One fade at a time: a fade left over from the last stop would hide the next scroll's bar.
    indicator->stopAllActions();
    // Hide comes last so that the next update finds the bar invisible and prepareIndicator brings
    // it back through its fade-in path.
    indicator->runAction(Sequence::create(DelayTime::create(0.1f), EaseSinExpIn::create(FadeTo::create(0.25f, 0)), Hide::create()));
}

void ScrollPhysics::fadeOut(ScrollViewDirection direction, Scale9Sprite* vertical, Scale9Sprite* horizontal) {
    if (direction == ScrollViewDirection::Vertical || direction == ScrollViewDirection::Both) fadeOutIndicator(vertical);
    if (direction == ScrollViewDirection::Horizontal || direction == ScrollViewDirection::Both)
        fadeOutIndicator(horizontal);
}
