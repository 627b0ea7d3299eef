// The single source of "now": the system clock, or a clock that tests set and advance.
#pragma once

#include <cstdint>
#include <ctime>

namespace engine {

class Clock {
public:
    // Milliseconds since the Unix epoch.
    static int64_t nowMillis();
    // Seconds since the Unix epoch.
    static time_t nowSeconds();
    // Broken-down local time of now.
    static struct tm localTime();
    // Monotonic seconds for frame timing (follows the fixed clock when one is set).
    static double monotonicSeconds();

    // Freezes now at the given epoch milliseconds; advance moves it on.
    static void setFixedMillis(int64_t epochMillis);
    static void advanceMillis(int64_t delta);
    // Back to the system clock.
    static void useSystemClock();
    static bool isFixed();
};

}  // namespace engine
