// Easing curves the screens use beside the engine's: circular ones and sine-exponential blends,
// as pure functions of normalised time (t outside [0, 1] is clamped).
#pragma once

class ExtraEasing {
public:
    static float circleIn(float t);
    static float circleOut(float t);
    static float circleInOut(float t);
    // The average of a sine curve and an exponential one: a softer start or end than either.
    static float sinExpIn(float t);
    static float sinExpOut(float t);
    static float sinExpInOut(float t);
};
