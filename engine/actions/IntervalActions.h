// Actions that change one property of their target over a duration.
// The moves (MoveBy, JumpBy, BezierBy and their To forms) are additive: each adds its own
// change since its previous update, so several running on one node add up.
#pragma once

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Point& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    ActionInterval* reverse() const override;

protected:
    Point m_obDelta;
    Point m_obStart;
    Point m_obPrevious;
};

// A MoveBy whose delta is taken at start; no reverse.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Point& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    ActionInterval* reverse() const override { return nullptr; }

private:
    Point m_obEnd;
};

// Moves by delta while hopping `jumps` times up to `height`.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Point& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    ActionInterval* reverse() const override;

protected:
    Point m_obDelta;
    float m_fHeight = 0.f;
    int m_nJumps = 1;
    Point m_obStart;
    Point m_obPrevious;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Point& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    ActionInterval* reverse() const override { return nullptr; }

private:
    Point m_obEnd;
};

// A cubic curve: for BezierBy all three points are relative to the start.
struct BezierConfig {
    Point endPosition;
    Point controlPoint_1;
    Point controlPoint_2;
};

class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    ActionInterval* reverse() const override;

protected:
    BezierConfig m_config;
    Point m_obStart;
    Point m_obPrevious;
};

// The points are absolute; turned relative at start.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    BezierTo* clone() const override;
    ActionInterval* reverse() const override { return nullptr; }

private:
    BezierConfig m_toConfig;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

protected:
    float m_fEndScaleX = 1.f;
    float m_fEndScaleY = 1.f;
    float m_fStartScaleX = 1.f;
    float m_fStartScaleY = 1.f;
    float m_fDeltaX = 0.f;
    float m_fDeltaY = 0.f;
};

// Multiplies the scale found at start; the reverse divides (none for a factor of 0).
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ActionInterval* reverse() const override;
};

// Turns the shortest way to an angle in degrees.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

private:
    float m_fDestination = 0.f;
    float m_fStart = 0.f;
    float m_fDiff = 0.f;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    ActionInterval* reverse() const override;

private:
    float m_fAngle = 0.f;
    float m_fStart = 0.f;
};

class SkewTo : public ActionInterval {
public:
    static SkewTo* create(float duration, float skewX, float skewY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    SkewTo* clone() const override;

protected:
    float m_fEndX = 0.f;
    float m_fEndY = 0.f;
    float m_fStartX = 0.f;
    float m_fStartY = 0.f;
    float m_fDeltaX = 0.f;
    float m_fDeltaY = 0.f;
};

class SkewBy : public SkewTo {
public:
    static SkewBy* create(float duration, float deltaSkewX, float deltaSkewY);
    void startWithTarget(Node* target) override;
    SkewBy* clone() const override;
    ActionInterval* reverse() const override;
};

// From 0 to full opacity, whatever the opacity was.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);
    void update(float t) override;
    FadeIn* clone() const override;
    ActionInterval* reverse() const override;
};

// From full opacity to 0.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);
    void update(float t) override;
    FadeOut* clone() const override;
    ActionInterval* reverse() const override;
};

// From the opacity found at start.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

private:
    uint8_t m_cTo = 255;
    uint8_t m_cFrom = 255;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

private:
    Color3B m_tTo;
    Color3B m_tFrom;
};

// Adds signed amounts to each channel, clamped to 0..255.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    ActionInterval* reverse() const override;

private:
    int16_t m_nDeltaR = 0;
    int16_t m_nDeltaG = 0;
    int16_t m_nDeltaB = 0;
    Color3B m_tFrom;
};

// Hides and shows `times` times; when it stops the target gets back the visibility it had.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;
    Blink* reverse() const override;

private:
    unsigned int m_uTimes = 1;
    bool m_bOriginalVisible = true;
};

// Waits. Any duration from 0 to FLT_MAX.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float t) override;
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

}  // namespace engine
