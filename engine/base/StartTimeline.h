// When each step on the way to the first frame ended, on the monotonic clock, which a parent
// process reads too: the start-up benchmark takes the runner's moments against its own spawn
// instead of guessing from when a line came down a pipe.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class StartTimeline {
public:
    static constexpr int kMaxMarks = 32;

    // Notes that `step` (a string that outlives the process's start) ended now; from any
    // thread. Marks after the first kMaxMarks are dropped.
    static void mark(const char* step);
    // Microseconds of the monotonic clock (CLOCK_MONOTONIC) now.
    static int64_t nowMicros();
    // "step=µs step=µs ..." in the order the steps were marked.
    static std::string describe();
    static void clear();
};

}  // namespace engine
