// The millisecond clock of the boards.
#pragma once

#include <cstdint>

class Utils {
public:
    // Now in milliseconds since 1970, 64-bit.
    static int64_t getMilliSecond();
};
