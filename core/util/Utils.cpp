// The millisecond clock of the boards, read from the engine's single clock.
#include "core/util/Utils.h"

#include "engine/base/Clock.h"

int64_t Utils::getMilliSecond() { return engine::Clock::nowMillis(); }
