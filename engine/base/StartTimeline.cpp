/*
 * Keeps named moments in a fixed array and writes them out as one line of text. Marks from several
 * threads are appended under one mutex, which describe and clear take too; clear only resets the
 * count, and later marks overwrite the old entries.
 */
#include "engine/base/StartTimeline.h"

#include <time.h>

#include <mutex>

namespace engine {

namespace {

struct Mark {
    const char* step;
    int64_t micros;
};

std::mutex g_marksMutex;
Mark g_marks[StartTimeline::kMaxMarks];
int g_nMarks = 0;

}  // namespace

int64_t StartTimeline::nowMicros() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // 2 s and 345678 ns give 2000000 + 345 = 2000345.
    return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

void StartTimeline::mark(const char* step) {
    // Read before the lock, so waiting for another thread is not counted; entries from two threads
    // may therefore sit slightly out of time order.
    const int64_t now = nowMicros();
    std::lock_guard<std::mutex> lock(g_marksMutex);
    if (g_nMarks < kMaxMarks) g_marks[g_nMarks++] = {step, now};
}

std::string StartTimeline::describe() {
    std::lock_guard<std::mutex> lock(g_marksMutex);
    std::string text;
    for (int i = 0; i < g_nMarks; ++i) {
        if (i) text += ' ';
        text += g_marks[i].step;
        text += '=';
        text += std::to_string(g_marks[i].micros);
    }
    return text;
}

void StartTimeline::clear() {
    std::lock_guard<std::mutex> lock(g_marksMutex);
    g_nMarks = 0;
}

}  // namespace engine
