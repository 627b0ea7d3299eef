// System or fixed clock behind every reading of the time.
#include "engine/base/Clock.h"

#include <atomic>
#include <chrono>

namespace engine {

namespace {
// Serves the time from the system's clocks or, while g_bFixed is set, from g_nFixedMillis, which
// then drives wall time and monotonic time alike. Seconds and local time derive from nowMillis, so
// they follow the same switch.
std::atomic<bool> g_bFixed{false};
std::atomic<int64_t> g_nFixedMillis{0};
}  // namespace

int64_t Clock::nowMillis() {
    if (g_bFixed.load()) return g_nFixedMillis.load();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

time_t Clock::nowSeconds() { return static_cast<time_t>(nowMillis() / 1000); }

struct tm Clock::localTime() {
    time_t t = nowSeconds();
    struct tm out {};
    localtime_r(&t, &out);
    return out;
}

double Clock::monotonicSeconds() {
    // A fixed time of 2500 ms reads as 2.5 s.
    if (g_bFixed.load()) return static_cast<double>(g_nFixedMillis.load()) / 1000.0;
    using namespace std::chrono;
    return duration_cast<duration<double>>(steady_clock::now().time_since_epoch()).count();
}

void Clock::setFixedMillis(int64_t epochMillis) {
    // Stored before the flag is raised, so a thread that sees the flag also sees this value.
    g_nFixedMillis.store(epochMillis);
    g_bFixed.store(true);
}

void Clock::advanceMillis(int64_t delta) { g_nFixedMillis.fetch_add(delta); }

void Clock::useSystemClock() { g_bFixed.store(false); }

bool Clock::isFixed() { return g_bFixed.load(); }

}  // namespace engine
