// A queue of tasks that other threads hand to the main thread; the director runs it every frame.
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

class MainThread {
public:
    // Thread-safe; the task runs on the main thread at the next drain.
    static void post(std::function<void()> task);
    // Runs every task posted before the call, in order (the director calls it each frame).
    // Returns the number run. Tasks posted while draining wait for the next drain.
    static size_t drain();
    static size_t pending();
};

}  // namespace engine
