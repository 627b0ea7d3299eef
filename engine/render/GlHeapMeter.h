// Tells the GL driver's heap from the game's: while a meter is alive on the main thread, what
// malloc hands out more (or takes back) counts as the driver's. The engine puts one around each
// call that lets the driver allocate (context creation, texture uploads, program links, draws,
// swaps). Off unless enabled (MARIVEL_HEAP_METER=1 in the environment, or enable()): reading
// malloc's totals costs microseconds, too much for every frame of a game in play.
#pragma once

#include <cstddef>

namespace engine {

class GlHeapMeter {
public:
    GlHeapMeter();
    ~GlHeapMeter();
    GlHeapMeter(const GlHeapMeter&) = delete;
    GlHeapMeter& operator=(const GlHeapMeter&) = delete;

    static void enable(bool on);
    static bool isEnabled();
    // Bytes malloc has handed out and not had back, all threads.
    static size_t heapInUse();
    // What of that grew inside the meters so far.
    static long long driverBytes();

private:
    size_t m_nBefore = 0;
    bool m_bCounting = false;
};

}  // namespace engine
