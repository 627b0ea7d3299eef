// The one place that seeds the C library's random source used across the game.
#pragma once

namespace engine {

class Random {
public:
    // Seeds srand48 (and srand); tests seed it to make a run repeatable.
    static void seed(long value);
    // lrand48: a non-negative number below 2^31.
    static long next();
    // Uniform in [0, 1).
    static double nextDouble();
    // Uniform in [lo, hi] (inclusive); lo when hi < lo.
    static int range(int lo, int hi);
};

}  // namespace engine
