// Date texts ("YYYY-MM-DD hh:mm:ss" from the servers and the store) through every reader, in a
// time zone with summer time so the hour that does not exist and the one that comes twice are met.
#include <cstdlib>
#include <ctime>

#include "FuzzWorld.h"
#include "core/util/OBTimeUtil.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::get();
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const long interval = static_cast<long>(static_cast<int8_t>(in.byte())) * 86413L;
    const std::string text = in.rest();
    const char* c = text.c_str();

    struct tm parts {};
    const time_t seconds = OBTimeUtil::str_to_tm(c, &parts, true);
    if (seconds != -1) OBTimeUtil::tm_to_str(&parts);
    OBTimeUtil::strtotime(c, "%Y-%m-%d %H:%M:%S");
    OBTimeUtil::strtotime(c, "%Y%m%d");
    OBTimeUtil::getTimeAfterInterval(c, interval, true);
    OBTimeUtil::getDayLeft(c);
    OBTimeUtil::intervalSince(c);
    OBTimeUtil::isLocalTimeValidated(c);
    OBTimeUtil::getIdByDate(c);
    OBTimeUtil::getDateStringSinceInterval(interval);
    if (seconds != -1) {
        OBTimeUtil::IsToday(seconds);
        OBTimeUtil::GetGameTime(seconds);
    }
    FuzzWorld::endInput();
    return 0;
}
