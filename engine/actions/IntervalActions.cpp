// Interval actions on one property each. Moves add their change since the previous update
// instead of setting start + t * delta, so two moves at once (or a move and a drag) add up.
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Drives node properties from a progress value t. A create stores the duration and the wished end
// or change; where a start value matters, startWithTarget calls the base first and then records
// the node's state, and update(t) computes the property from those records. Moves, jumps and
// curves first correct their start by any outside shift, while scale, rotation, skew, opacity and
// colour are written outright, so the last writer wins. Since update relies on what
// startWithTarget recorded, the start has to come first. Clones are made from the stored settings,
// not from the recorded state.
uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    // Working in float lets the difference be negative: 200 to 100 at t = 0.25 gives 200 - 25 =
    // 175.
    float v = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    // The cast drops the fraction, so 0 to 255 at t = 0.5 gives 127. The clamp has to come first:
    // an overshooting curve can take t outside 0..1, and converting a float that does not fit the
    // byte is undefined.
    return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f));
}

// At t = 0 all three terms vanish and at t = 1 only endPosition is left, so both ends are met
// exactly. At t = 0.5 the weights are 0.375, 0.375 and 0.125.
Point bezierAt(const BezierConfig& c, float t) {
    float u = 1.f - t;
    // The curve starts at the origin, so the first term drops out.
    return c.controlPoint_1 * (3.f * t * u * u) + c.controlPoint_2 * (3.f * t * t * u) +
           c.endPosition * (t * t * t);
}

}  // namespace

// ---- moves ----

MoveBy* MoveBy::create(float duration, const Point& delta) {
    auto* a = new MoveBy;
    a->initWithDuration(duration);
    a->m_obDelta = delta;
    a->autorelease();
    return a;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both begin equal, so the first update sees an outside shift only if the node was moved after
    // the start.
    m_obStart = m_obPrevious = target ? target->getPosition() : Point();
}

void MoveBy::update(float t) {
    if (!m_pTarget) return;
    // Whatever moved the node since our last update is kept.
    Point current = m_pTarget->getPosition();
    // With a start of 0 and a delta of 100, t = 0.5 puts the node at 50. If a drag takes it to 60,
    // the next update finds a shift of 10, moves the start to 10 and at t = 0.6 writes 70.
    m_obStart += current - m_obPrevious;
    Point next = m_obStart + m_obDelta * t;
    m_pTarget->setPosition(next);
    // Must be the position just written, because the next update counts any difference from it as
    // movement by someone else.
    m_obPrevious = next;
}

MoveBy* MoveBy::clone() const { return create(m_fDuration, m_obDelta); }
// Only the delta is negated; the way back begins wherever the node stands when the reverse is
// started.
ActionInterval* MoveBy::reverse() const { return create(m_fDuration, -m_obDelta); }

MoveTo* MoveTo::create(float duration, const Point& position) {
    auto* a = new MoveTo;
    a->initWithDuration(duration);
    a->m_obEnd = position;
    a->autorelease();
    return a;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs the m_obStart set by the base call. The delta is then fixed, so an outside shift also
    // shifts the end: going from 10 to 110 with a drag of 5 on the way ends at 115.
    m_obDelta = m_obEnd - m_obStart;
}

// Passes the absolute end and not m_obDelta, so the copy works out its own delta from the node it
// is started on.
MoveTo* MoveTo::clone() const { return create(m_fDuration, m_obEnd); }

// ---- jumps ----

JumpBy* JumpBy::create(float duration, const Point& delta, float height, int jumps) {
    auto* a = new JumpBy;
    a->initWithDuration(duration);
    a->m_obDelta = delta;
    a->m_fHeight = height;
    // At least one hop is needed: with 0, frac in update would stay 0 and the height would have no
    // effect.
    if (jumps < 1) {
        log(LogLevel::Warning, "JumpBy: %d jumps is not valid, using 1", jumps);
        jumps = 1;
    }
    a->m_nJumps = jumps;
    a->autorelease();
    return a;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_obStart = m_obPrevious = target ? target->getPosition() : Point();
}

void JumpBy::update(float t) {
    if (!m_pTarget) return;
    // Progress within the current hop. With 2 jumps, t = 0.25 gives 0.5, the top of the first hop,
    // and t = 0.5 gives 0, the landing between the two.
    float frac = std::fmod(t * static_cast<float>(m_nJumps), 1.f);
    // 4 * frac * (1 - frac) is a parabola that is 0 at both ends of a hop and 1 in its middle, so
    // each hop peaks m_fHeight above the straight path. At t = 1 frac is 0 and only the delta is
    // left, which makes the landing exact.
    float y = m_fHeight * 4.f * frac * (1.f - frac) + m_obDelta.y * t;
    float x = m_obDelta.x * t;
    Point current = m_pTarget->getPosition();
    // The same correction as in MoveBy::update; it has to run before next is computed from
    // m_obStart.
    m_obStart += current - m_obPrevious;
    Point next = m_obStart + Point(x, y);
    m_pTarget->setPosition(next);
    m_obPrevious = next;
}

JumpBy* JumpBy::clone() const { return create(m_fDuration, m_obDelta, m_fHeight, m_nJumps); }
// Height and jump count stay as they are, so the way back hops to the same side.
ActionInterval* JumpBy::reverse() const { return create(m_fDuration, -m_obDelta, m_fHeight, m_nJumps); }

JumpTo* JumpTo::create(float duration, const Point& position, float height, int jumps) {
    auto* a = new JumpTo;
    a->initWithDuration(duration);
    a->m_obEnd = position;
    a->m_fHeight = height;
    if (jumps < 1) {
        log(LogLevel::Warning, "JumpTo: %d jumps is not valid, using 1", jumps);
        jumps = 1;
    }
    a->m_nJumps = jumps;
    a->autorelease();
    return a;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // As in MoveTo, the base call must have set m_obStart before the delta can be taken.
    m_obDelta = m_obEnd - m_obStart;
}

JumpTo* JumpTo::clone() const { return create(m_fDuration, m_obEnd, m_fHeight, m_nJumps); }

// ---- curves ----

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* a = new BezierBy;
    a->initWithDuration(duration);
    a->m_config = config;
    a->autorelease();
    return a;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_obStart = m_obPrevious = target ? target->getPosition() : Point();
}

void BezierBy::update(float t) {
    if (!m_pTarget) return;
    Point current = m_pTarget->getPosition();
    m_obStart += current - m_obPrevious;
    // The curve gives an offset from the start, so shifting m_obStart carries the whole remaining
    // path along.
    Point next = m_obStart + bezierAt(m_config, t);
    m_pTarget->setPosition(next);
    m_obPrevious = next;
}

BezierBy* BezierBy::clone() const { return create(m_fDuration, m_config); }

ActionInterval* BezierBy::reverse() const {
    // The same curve walked from its end: points relative to the old end point.
    BezierConfig r;
    r.endPosition = -m_config.endPosition;
    // The control points swap places because the curve is walked the other way. With end (100, 0)
    // and control points (20, 50) and (80, 50), the reverse gets end (-100, 0) and control points
    // (-20, 50) and (-80, 50).
    r.controlPoint_1 = m_config.controlPoint_2 - m_config.endPosition;
    r.controlPoint_2 = m_config.controlPoint_1 - m_config.endPosition;
    return create(m_fDuration, r);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* a = new BezierTo;
    a->initWithDuration(duration);
    a->m_toConfig = config;
    a->autorelease();
    return a;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // m_config is filled only here, after the base call has set m_obStart; update then treats the
    // curve like any BezierBy.
    m_config.endPosition = m_toConfig.endPosition - m_obStart;
    m_config.controlPoint_1 = m_toConfig.controlPoint_1 - m_obStart;
    m_config.controlPoint_2 = m_toConfig.controlPoint_2 - m_obStart;
}

// Copies the absolute points; m_config holds offsets that fit only the start position of this run.
BezierTo* BezierTo::clone() const { return create(m_fDuration, m_toConfig); }

// ---- scale ----

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo;
    a->initWithDuration(duration);
    a->m_fEndScaleX = scaleX;
    a->m_fEndScaleY = scaleY;
    a->autorelease();
    return a;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    m_fStartScaleX = target->getScaleX();
    m_fStartScaleY = target->getScaleY();
    m_fDeltaX = m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fEndScaleY - m_fStartScaleY;
}

// Writes the scale outright, so a change made by other code in the meantime is lost at the next
// update. ScaleBy inherits this method and differs only in how its deltas are found.
void ScaleTo::update(float t) {
    if (!m_pTarget) return;
    m_pTarget->setScaleX(m_fStartScaleX + m_fDeltaX * t);
    m_pTarget->setScaleY(m_fStartScaleY + m_fDeltaY * t);
}

ScaleTo* ScaleTo::clone() const { return create(m_fDuration, m_fEndScaleX, m_fEndScaleY); }

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleBy;
    a->initWithDuration(duration);
    // Here the inherited end fields hold factors, not final scales; startWithTarget turns them
    // into differences.
    a->m_fEndScaleX = scaleX;
    a->m_fEndScaleY = scaleY;
    a->autorelease();
    return a;
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    m_fStartScaleX = target->getScaleX();
    m_fStartScaleY = target->getScaleY();
    // A start of 2 with a factor of 1.5 gives 3 - 2 = 1, so the inherited update ends at 3.
    m_fDeltaX = m_fStartScaleX * m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fStartScaleY * m_fEndScaleY - m_fStartScaleY;
}

ScaleBy* ScaleBy::clone() const { return create(m_fDuration, m_fEndScaleX, m_fEndScaleY); }

ActionInterval* ScaleBy::reverse() const {
    // One zero factor is enough to refuse the whole reverse, as 1 / 0 gives no usable factor;
    // callers must be ready for null.
    if (m_fEndScaleX == 0.f || m_fEndScaleY == 0.f) {
        log(LogLevel::Warning, "ScaleBy: a factor of 0 has no reverse");
        return nullptr;
    }
    // A factor of 4 is undone by 0.25, applied to the scale found when the reverse starts.
    return create(m_fDuration, 1.f / m_fEndScaleX, 1.f / m_fEndScaleY);
}

// ---- rotation ----

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = new RotateTo;
    a->initWithDuration(duration);
    a->m_fDestination = degrees;
    a->autorelease();
    return a;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    // Bring the start within one turn so the way to the destination is at most half a turn.
    m_fStart = std::fmod(target->getRotation(), 360.f);
    m_fDiff = m_fDestination - m_fStart;
    // fmod keeps the sign of its first operand, so the result lies between -360 and 360 and a
    // single correction of one turn is enough below.
    m_fDiff = std::fmod(m_fDiff, 360.f);
    // From 350 to 10 the difference is -340, which becomes 20: the node turns on to 370, the same
    // direction as 10. Exactly 180 or -180 is left alone and keeps its sign.
    if (m_fDiff > 180.f) m_fDiff -= 360.f;
    if (m_fDiff < -180.f) m_fDiff += 360.f;
}

void RotateTo::update(float t) {
    if (m_pTarget) m_pTarget->setRotation(m_fStart + m_fDiff * t);
}

RotateTo* RotateTo::clone() const { return create(m_fDuration, m_fDestination); }

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* a = new RotateBy;
    a->initWithDuration(duration);
    a->m_fAngle = degrees;
    a->autorelease();
    return a;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) m_fStart = target->getRotation();
}

void RotateBy::update(float t) {
    // The angle is not reduced to one turn, so 720 makes two full turns and the sign chooses the
    // direction.
    if (m_pTarget) m_pTarget->setRotation(m_fStart + m_fAngle * t);
}

RotateBy* RotateBy::clone() const { return create(m_fDuration, m_fAngle); }
ActionInterval* RotateBy::reverse() const { return create(m_fDuration, -m_fAngle); }

// ---- skew ----

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
    auto* a = new SkewTo;
    a->initWithDuration(duration);
    a->m_fEndX = skewX;
    a->m_fEndY = skewY;
    a->autorelease();
    return a;
}

void SkewTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    m_fStartX = target->getSkewX();
    m_fStartY = target->getSkewY();
    m_fDeltaX = m_fEndX - m_fStartX;
    m_fDeltaY = m_fEndY - m_fStartY;
}

void SkewTo::update(float t) {
    if (!m_pTarget) return;
    m_pTarget->setSkewX(m_fStartX + m_fDeltaX * t);
    m_pTarget->setSkewY(m_fStartY + m_fDeltaY * t);
}

SkewTo* SkewTo::clone() const { return create(m_fDuration, m_fEndX, m_fEndY); }

SkewBy* SkewBy::create(float duration, float deltaSkewX, float deltaSkewY) {
    auto* a = new SkewBy;
    a->initWithDuration(duration);
    // In SkewBy the inherited end fields hold the change, not the final skew.
    a->m_fEndX = deltaSkewX;
    a->m_fEndY = deltaSkewY;
    a->autorelease();
    return a;
}

void SkewBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    m_fStartX = target->getSkewX();
    m_fStartY = target->getSkewY();
    // The stored change is used as it is, where SkewTo would subtract the start; SkewTo::update
    // then serves both.
    m_fDeltaX = m_fEndX;
    m_fDeltaY = m_fEndY;
}

SkewBy* SkewBy::clone() const { return create(m_fDuration, m_fEndX, m_fEndY); }
ActionInterval* SkewBy::reverse() const { return create(m_fDuration, -m_fEndX, -m_fEndY); }

// ---- opacity ----

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn;
    a->initWithDuration(duration);
    a->autorelease();
    return a;
}

void FadeIn::update(float t) {
    // The present opacity is not read: a node at 128 jumps to 0 when update(0) runs.
    if (m_pTarget) m_pTarget->setOpacity(lerpByte(0, 255, t));
}

FadeIn* FadeIn::clone() const { return create(m_fDuration); }
ActionInterval* FadeIn::reverse() const { return FadeOut::create(m_fDuration); }

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut;
    a->initWithDuration(duration);
    a->autorelease();
    return a;
}

void FadeOut::update(float t) {
    if (m_pTarget) m_pTarget->setOpacity(lerpByte(255, 0, t));
}

FadeOut* FadeOut::clone() const { return create(m_fDuration); }
ActionInterval* FadeOut::reverse() const { return FadeIn::create(m_fDuration); }

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo;
    a->initWithDuration(duration);
    a->m_cTo = opacity;
    a->autorelease();
    return a;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Taken once at the start, so each update interpolates from the same value and not from its
    // own last result.
    if (target) m_cFrom = target->getOpacity();
}

void FadeTo::update(float t) {
    if (m_pTarget) m_pTarget->setOpacity(lerpByte(m_cFrom, m_cTo, t));
}

FadeTo* FadeTo::clone() const { return create(m_fDuration, m_cTo); }

// ---- colour ----

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    auto* a = new TintTo;
    a->initWithDuration(duration);
    a->m_tTo = Color3B(red, green, blue);
    a->autorelease();
    return a;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The colour is kept for the whole run, because reading it back in update would compound the
    // change.
    if (target) m_tFrom = target->getColor();
}

void TintTo::update(float t) {
    if (!m_pTarget) return;
    m_pTarget->setColor(Color3B(lerpByte(m_tFrom.r, m_tTo.r, t), lerpByte(m_tFrom.g, m_tTo.g, t),
                                lerpByte(m_tFrom.b, m_tTo.b, t)));
}

// Only the wished colour is passed on; the copy reads its own m_tFrom when started.
TintTo* TintTo::clone() const { return create(m_fDuration, m_tTo.r, m_tTo.g, m_tTo.b); }

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    auto* a = new TintBy;
    a->initWithDuration(duration);
    a->m_nDeltaR = deltaRed;
    a->m_nDeltaG = deltaGreen;
    a->m_nDeltaB = deltaBlue;
    a->autorelease();
    return a;
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) m_tFrom = target->getColor();
}

void TintBy::update(float t) {
    if (!m_pTarget) return;
    // The sum is made in float because a signed delta can take it out of a byte's range: 200 with
    // a delta of 100 reaches 255 at t = 0.55 and stays there.
    auto channel = [t](uint8_t from, int16_t delta) {
        float v = static_cast<float>(from) + static_cast<float>(delta) * t;
        return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f));
    };
    m_pTarget->setColor(Color3B(channel(m_tFrom.r, m_nDeltaR), channel(m_tFrom.g, m_nDeltaG),
                                channel(m_tFrom.b, m_nDeltaB)));
}

TintBy* TintBy::clone() const { return create(m_fDuration, m_nDeltaR, m_nDeltaG, m_nDeltaB); }

ActionInterval* TintBy::reverse() const {
    // The minus promotes each value to int, hence the casts back. What the clamp cut off is not
    // recovered: 200 + 100 stops at 255, and the reverse started from there ends at 155.
    return create(m_fDuration, static_cast<int16_t>(-m_nDeltaR), static_cast<int16_t>(-m_nDeltaG),
                  static_cast<int16_t>(-m_nDeltaB));
}

// ---- blink ----

Blink* Blink::create(float duration, unsigned int times) {
    auto* a = new Blink;
    a->initWithDuration(duration);
    // update divides by the count, so 0 has to be replaced before it is stored.
    if (times == 0) {
        log(LogLevel::Warning, "Blink: 0 times is not valid, using 1");
        times = 1;
    }
    a->m_uTimes = times;
    a->autorelease();
    return a;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Remembered for stop, since update overwrites the visibility without looking at it.
    if (target) m_bOriginalVisible = target->isVisible();
}

void Blink::update(float t) {
    // Once the action is done the visibility is left for stop to restore.
    if (!m_pTarget || isDone()) return;
    float slice = 1.f / static_cast<float>(m_uTimes);
    float m = std::fmod(t, slice);
    // Each slice is hidden in its first half and shown in its second. With 2 times a slice is 0.5:
    // t = 0.1 hides the node, t = 0.3 shows it and t = 0.6 hides it again.
    m_pTarget->setVisible(m > slice / 2.f);
}

void Blink::stop() {
    // Comes before the base stop, so it does not depend on what the base leaves in m_pTarget. It
    // also covers a blink cut short in its hidden half.
    if (m_pTarget) m_pTarget->setVisible(m_bOriginalVisible);
    ActionInterval::stop();
}

Blink* Blink::clone() const { return create(m_fDuration, m_uTimes); }
Blink* Blink::reverse() const { return clone(); }

// ---- delay ----

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime;
    a->initWithDuration(duration);
    a->autorelease();
    return a;
}

// Nothing changes on the node; the duration given to initWithDuration is the whole effect.
void DelayTime::update(float) {}

DelayTime* DelayTime::clone() const { return create(m_fDuration); }
DelayTime* DelayTime::reverse() const { return clone(); }

}  // namespace engine
