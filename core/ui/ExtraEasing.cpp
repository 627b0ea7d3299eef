// The curves' formulas; the exponential terms are pinned at the ends where they are not exact.
#include "core/ui/ExtraEasing.h"

#include <cmath>

namespace {

// Computes stateless easing values, passing each input through clamp01 before the formula.
constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kPi = 3.14159265358979323846f;

float clamp01(float t) {
    if (!(t > 0.f)) return 0.f;   // NaN too
    return t > 1.f ? 1.f : t;
}

}  // namespace

float ExtraEasing::circleIn(float t) {
    t = clamp01(t);
    return 1.f - std::sqrt(1.f - t * t);
}

float ExtraEasing::circleOut(float t) {
    // The shift puts t in [-1, 0]. Without the clamp, t = 3 would give the root 1 - 4 = -3 and a
    // NaN result.
    t = clamp01(t) - 1.f;
    return std::sqrt(1.f - t * t);
}

float ExtraEasing::circleInOut(float t) {
    float u = clamp01(t) * 2.f;
    if (u < 1.f) return -0.5f * (std::sqrt(1.f - u * u) - 1.f);
    float v = u - 2.f;
    return 0.5f * (std::sqrt(1.f - v * v) + 1.f);
}

float ExtraEasing::sinExpIn(float t) {
    t = clamp01(t);
    // At t 0 the power term would leave 2^-10 - 0.001, about -0.00002, so zero is set outright.
    float e = t == 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f)) - 0.001f;
    return 0.5f * (e + 1.f - std::cos(t * kHalfPi));
}

float ExtraEasing::sinExpOut(float t) {
    t = clamp01(t);
    // At t 1 the formula stops at 1 - 2^-10, about 0.999, so one is set outright.
    float e = t == 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
    return 0.5f * (e + std::sin(t * kHalfPi));
}

float ExtraEasing::sinExpInOut(float t) {
    t = clamp01(t);
    float u = t * 2.f;
    float e = u < 1.f ? 0.5f * std::pow(2.f, 10.f * (u - 1.f)) : 0.5f * (2.f - std::pow(2.f, -10.f * (u - 1.f)));
    float s = -0.5f * (std::cos(kPi * t) - 1.f);
    return 0.5f * (e + s);
}
