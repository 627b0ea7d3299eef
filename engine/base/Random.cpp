// Seeding and drawing from the C library's 48-bit generator.
#include "engine/base/Random.h"

#include <cstdlib>

namespace engine {

void Random::seed(long value) {
    srand48(value);
    srand(static_cast<unsigned int>(value));
}

long Random::next() { return lrand48(); }

double Random::nextDouble() { return drand48(); }

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    long span = static_cast<long>(hi) - lo + 1;
    return static_cast<int>(lo + lrand48() % span);
}

}  // namespace engine
