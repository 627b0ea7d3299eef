// Calendar helpers. Date texts come from servers and the store, so every one is checked for
// length, digits and ranges before it is read.
#include "core/util/OBTimeUtil.h"

#include <cstdio>
#include <cstring>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace {

constexpr int kDateTextLength = 19;  // "2013-09-01 00:00:00"
constexpr int kSecondsPerDay = 86400;

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1 to 12).
long daysFromCivil(long year, int month, int day) {
    year -= month <= 2;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yoe = year - era * 400;
    const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int digits(const char* p, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i) value = value * 10 + (p[i] - '0');
    return value;
}

// Reads the fixed-position date text into tm (calendar fields only); false when damaged.
bool readDateText(const char* text, struct tm* tm) {
    std::memset(tm, 0, sizeof *tm);
    if (!text || strnlen(text, kDateTextLength) < static_cast<size_t>(kDateTextLength)) return false;
    static const char kShape[] = "dddd-dd-dd dd:dd:dd";
    for (int i = 0; i < kDateTextLength; ++i) {
        const char c = text[i];
        if (kShape[i] == 'd' ? (c < '0' || c > '9') : c != kShape[i]) return false;
    }
    const int year = digits(text, 4), month = digits(text + 5, 2), day = digits(text + 8, 2);
    const int hour = digits(text + 11, 2), minute = digits(text + 14, 2), second = digits(text + 17, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59) {
        return false;
    }
    tm->tm_year = year - 1900;
    tm->tm_mon = month - 1;
    tm->tm_mday = day;
    tm->tm_hour = hour;
    tm->tm_min = minute;
    tm->tm_sec = second;
    return true;
}

// Local conversion that lets the library decide summer time, so a summer date is not an hour off.
time_t localSeconds(struct tm tm) {
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

void logDamaged(const char* what, const char* text) {
    engine::log(engine::LogLevel::Warning, "OBTimeUtil: %s: damaged date text '%.32s'", what,
                text ? text : "(null)");
}

}  // namespace

struct tm* OBTimeUtil::get_tm(time_t time, bool local) {
    thread_local struct tm s_tm;
    struct tm* ok = local ? localtime_r(&time, &s_tm) : gmtime_r(&time, &s_tm);
    if (!ok) std::memset(&s_tm, 0, sizeof s_tm);
    return &s_tm;
}

time_t OBTimeUtil::get_time_t(struct tm tm, bool /*local*/) { return localSeconds(tm); }

time_t OBTimeUtil::GetGameSecond() { return engine::Clock::nowSeconds(); }

time_t OBTimeUtil::strtotime(const char* text, const char* format) {
    struct tm tm;
    std::memset(&tm, 0, sizeof tm);
    if (!text || !format || !strptime(text, format, &tm)) {
        engine::log(engine::LogLevel::Warning, "OBTimeUtil: strtotime: '%.32s' does not match '%s'",
                    text ? text : "(null)", format ? format : "(null)");
        return -1;
    }
    return localSeconds(tm);
}

time_t OBTimeUtil::str_to_tm(const char* text, struct tm* tm, bool /*local*/) {
    struct tm scratch;
    struct tm* out = tm ? tm : &scratch;
    if (!readDateText(text, out)) {
        logDamaged("str_to_tm", text);
        return -1;
    }
    return localSeconds(*out);
}

std::string OBTimeUtil::tm_to_str(const struct tm* tm) {
    if (!tm) return "";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d-%02d-%02d %02d:%02d:%02d", tm->tm_year + 1900, tm->tm_mon + 1,
                  tm->tm_mday, tm->tm_hour, tm->tm_min, tm->tm_sec);
    return buf;
}

std::string OBTimeUtil::getNowString() { return tm_to_str(get_tm(GetGameSecond(), true)); }

std::string OBTimeUtil::getDateStringSinceInterval(long seconds) {
    return tm_to_str(get_tm(GetGameSecond() + seconds, true));
}

std::string OBTimeUtil::getTimeAfterInterval(const char* text, long seconds, bool /*local*/) {
    // Read and printed in the same (local) zone, so the answer is the date moved by the seconds.
    struct tm tm;
    const time_t t = str_to_tm(text, &tm, true);
    if (t == -1) return "";
    return tm_to_str(get_tm(t + seconds, true));
}

std::string OBTimeUtil::getDayLeft(const char* text) {
    struct tm tm;
    if (!readDateText(text, &tm)) {
        logDamaged("getDayLeft", text);
        return "";
    }
    struct tm normalised = tm;
    normalised.tm_isdst = -1;
    if (std::mktime(&normalised) == -1) return "";
    const int w = normalised.tm_wday;
    char buf[64];
    if (w == 0) {
        std::snprintf(buf, sizeof buf, "%d hr %d min", 23 - tm.tm_hour, 59 - tm.tm_min);
    } else if (w == 1) {
        if (tm.tm_hour == 0 && tm.tm_min == 0 && tm.tm_sec == 0) {
            std::snprintf(buf, sizeof buf, "7 Days Left");
        } else {
            std::snprintf(buf, sizeof buf, "%d Days Left", 6);
        }
    } else {
        const int left = 7 - w;
        std::snprintf(buf, sizeof buf, left == 1 ? "%d Day Left" : "%d Days Left", left);
    }
    return buf;
}

double OBTimeUtil::intervalSince(const char* text) {
    if (!text || !*text) return 0;
    struct tm tm;
    const time_t t = str_to_tm(text, &tm, true);
    if (t == -1) return 0;
    return intervalSince(t);
}

double OBTimeUtil::intervalSince(time_t time) {
    return static_cast<double>(engine::Clock::nowMillis()) / 1000.0 - static_cast<double>(time);
}

bool OBTimeUtil::isLocalTimeValidated(const char* text) {
    struct tm tm;
    const time_t t = str_to_tm(text, &tm, true);
    if (t == -1) return false;
    return intervalSince(t) > 1800;
}

int OBTimeUtil::getIdByDate(const char* text) {
    struct tm tm;
    if (!readDateText(text, &tm)) {
        logDamaged("getIdByDate", text);
        return -1;
    }
    // Calendar days, not seconds / 86400, so a summer-time change in between does not lose a day.
    const long days = daysFromCivil(tm.tm_year + 1900L, tm.tm_mon + 1, tm.tm_mday) -
                      daysFromCivil(2013, 9, 1);
    return days < 0 ? -1 : static_cast<int>(days);
}

struct tm OBTimeUtil::GetGameTime(time_t time) {
    struct tm tm;
    if (!localtime_r(&time, &tm)) std::memset(&tm, 0, sizeof tm);
    return tm;
}

bool OBTimeUtil::IsToday(struct tm tm) {
    tm.tm_hour = 0;
    tm.tm_min = 0;
    tm.tm_sec = 0;
    const time_t midnight = localSeconds(tm);
    if (midnight == -1) return false;
    // The next local midnight, not midnight + 86400: a summer-time day is 23 or 25 hours long.
    struct tm next = tm;
    next.tm_mday += 1;
    const time_t nextMidnight = localSeconds(next);
    const time_t end = nextMidnight == -1 ? midnight + kSecondsPerDay : nextMidnight;
    return GetGameSecond() < end;
}

bool OBTimeUtil::IsToday(time_t time) { return IsToday(GetGameTime(time)); }

bool OBTimeUtil::isOutTime(time_t time, float /*unused*/) { return time < GetGameSecond(); }
