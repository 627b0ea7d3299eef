// The easing curves. Ends are pinned where the formula only gets close, so chained
// actions land exactly on their targets.
#include "engine/actions/Easing.h"

#include <cmath>

namespace engine::easing {

namespace {

// Maps a normalised time to a progress value with functions that keep no state. The work is done
// in double and narrowed to float on return. Several Out curves are their In curve turned round, 1
// - in(1 - t), and the InOut curves join two half-size pieces at t = 0.5. Curves that use atEnd
// and pinned also hold times outside 0..1 at the ends.
constexpr double kPiD = 3.14159265358979323846;

// pow(2, 10(t - 1)) shifted and scaled so that 0 -> 0 and 1 -> 1.
double expIn(double t) {
    // The raw power is 1/1024 at t = 0, not 0. Subtracting it and dividing by what remains fixes
    // both ends; t = 0.5 gives about 0.0303.
    const double floor = std::pow(2.0, -10.0);
    return (std::pow(2.0, 10.0 * (t - 1.0)) - floor) / (1.0 - floor);
}

double bounceOutD(double t) {
    if (t < 1.0 / 2.75) return 7.5625 * t * t;
    if (t < 2.0 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

// Negative while t is below s / (s + 1), which is the pull back before the move; at t = 1 it is 1
// for any s.
double backInD(double t, double s) { return t * t * ((s + 1.0) * t - s); }

// A period of 0 would divide by zero; fall back to the usual one.
double validPeriod(float period) { return period > 0.f ? period : kElasticPeriod; }

bool atEnd(float t) { return t <= 0.f || t >= 1.f; }
// Meant to follow atEnd: any time above 0 is answered with 1.
float pinned(float t) { return t <= 0.f ? 0.f : 1.f; }

}  // namespace

float linear(float t) { return t; }

float easeIn(float t, float rate) { return static_cast<float>(std::pow(static_cast<double>(t), rate)); }

float easeOut(float t, float rate) {
    // The exponent 1 / rate does not exist for 0, so the time passes through unbent.
    if (rate == 0.f) return t;
    return static_cast<float>(std::pow(static_cast<double>(t), 1.0 / rate));
}

float easeInOut(float t, float rate) {
    // d runs from 0 to 2; both halves give 0.5 at d = 1, so the curve has no step there.
    double d = 2.0 * t;
    if (d < 1.0) return static_cast<float>(0.5 * std::pow(d, rate));
    return static_cast<float>(1.0 - 0.5 * std::pow(2.0 - d, rate));
}

float exponentialIn(float t) { return atEnd(t) ? pinned(t) : static_cast<float>(expIn(t)); }

float exponentialOut(float t) { return atEnd(t) ? pinned(t) : static_cast<float>(1.0 - expIn(1.0 - t)); }

float exponentialInOut(float t) {
    if (atEnd(t)) return pinned(t);
    double d = 2.0 * t;
    if (d < 1.0) return static_cast<float>(0.5 * expIn(d));
    return static_cast<float>(0.5 + 0.5 * (1.0 - expIn(2.0 - d)));
}

// Pinned because the cosine of a rounded half pi is not exactly 0.
float sineIn(float t) { return atEnd(t) ? pinned(t) : static_cast<float>(1.0 - std::cos(t * kPiD / 2.0)); }

float sineOut(float t) { return atEnd(t) ? pinned(t) : static_cast<float>(std::sin(t * kPiD / 2.0)); }

float sineInOut(float t) { return atEnd(t) ? pinned(t) : static_cast<float>(0.5 * (1.0 - std::cos(t * kPiD))); }

float elasticIn(float t, float period) {
    if (atEnd(t)) return pinned(t);
    double p = validPeriod(period);
    // A quarter period of shift puts the sine at -1 when t is 1, so the formula arrives at 1
    // there.
    double s = p / 4.0;
    double d = t - 1.0;
    return static_cast<float>(-std::pow(2.0, 10.0 * d) * std::sin((d - s) * 2.0 * kPiD / p));
}

float elasticOut(float t, float period) {
    if (atEnd(t)) return pinned(t);
    double p = validPeriod(period);
    double s = p / 4.0;
    return static_cast<float>(std::pow(2.0, -10.0 * t) * std::sin((t - s) * 2.0 * kPiD / p) + 1.0);
}

float elasticInOut(float t, float period) {
    if (atEnd(t)) return pinned(t);
    double p = validPeriod(period);
    double s = p / 4.0;
    // d runs from -1 to 1. At 0 the wave is -1, so both branches meet at 0.5.
    double d = 2.0 * t - 1.0;
    double wave = std::sin((d - s) * 2.0 * kPiD / p);
    if (d < 0.0) return static_cast<float>(-0.5 * std::pow(2.0, 10.0 * d) * wave);
    return static_cast<float>(0.5 * std::pow(2.0, -10.0 * d) * wave + 1.0);
}

float bounceOut(float t) { return atEnd(t) ? pinned(t) : static_cast<float>(bounceOutD(t)); }

float bounceIn(float t) { return atEnd(t) ? pinned(t) : static_cast<float>(1.0 - bounceOutD(1.0 - t)); }

float bounceInOut(float t) {
    if (atEnd(t)) return pinned(t);
    double d = 2.0 * t;
    // t = 0.25 gives d = 0.5 and 0.5 * (1 - 0.765625), about 0.117.
    if (d < 1.0) return static_cast<float>(0.5 * (1.0 - bounceOutD(1.0 - d)));
    return static_cast<float>(0.5 * bounceOutD(d - 1.0) + 0.5);
}

float backIn(float t) { return atEnd(t) ? pinned(t) : static_cast<float>(backInD(t, kBackOvershoot)); }

float backOut(float t) {
    return atEnd(t) ? pinned(t) : static_cast<float>(1.0 - backInD(1.0 - t, kBackOvershoot));
}

float backInOut(float t) {
    if (atEnd(t)) return pinned(t);
    // Each half is drawn at half height, which would halve the overshoot too; a larger s works
    // against that.
    const double s = kBackOvershoot * 1.525;
    double d = 2.0 * t;
    if (d < 1.0) return static_cast<float>(0.5 * backInD(d, s));
    return static_cast<float>(1.0 - 0.5 * backInD(2.0 - d, s));
}

}  // namespace engine::easing
