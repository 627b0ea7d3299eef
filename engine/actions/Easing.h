// Easing curves as pure functions of normalised time: t in [0, 1], 0 maps to 0 and 1 to 1.
#pragma once

namespace engine::easing {

constexpr float kElasticPeriod = 0.3f;
constexpr float kBackOvershoot = 1.70158f;

float linear(float t);

// Power curves; rate 1 is linear.
float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);

// Rescaled so the ends are exact rather than 2^-10 off.
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

// Overshoot both ways around the ends; period in normalised time.
float elasticIn(float t, float period = kElasticPeriod);
float elasticOut(float t, float period = kElasticPeriod);
float elasticInOut(float t, float period = kElasticPeriod);

float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

// Goes slightly past the start (In) or the end (Out) before settling.
float backIn(float t);
float backOut(float t);
float backInOut(float t);

}  // namespace engine::easing
