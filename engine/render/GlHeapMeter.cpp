// malloc's in-use totals before and after each metered call; nested meters count once.
#include "engine/render/GlHeapMeter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

std::atomic<int> g_enabled{-1};     // -1: not read from the environment yet
long long g_driverBytes = 0;
thread_local int t_depth = 0;

}  // namespace

void GlHeapMeter::enable(bool on) { g_enabled = on ? 1 : 0; }

bool GlHeapMeter::isEnabled() {
    int state = g_enabled.load();
    if (state < 0) {
        const char* value = std::getenv("MARIVEL_HEAP_METER");
        state = value && std::strcmp(value, "1") == 0 ? 1 : 0;
        g_enabled = state;
    }
    return state == 1;
}

size_t GlHeapMeter::heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

long long GlHeapMeter::driverBytes() { return g_driverBytes; }

GlHeapMeter::GlHeapMeter() {
    if (t_depth++ > 0 || !isEnabled()) return;
    m_bCounting = true;
    m_nBefore = heapInUse();
}

GlHeapMeter::~GlHeapMeter() {
    --t_depth;
    if (!m_bCounting) return;
    g_driverBytes += static_cast<long long>(heapInUse()) - static_cast<long long>(m_nBefore);
}

}  // namespace engine
