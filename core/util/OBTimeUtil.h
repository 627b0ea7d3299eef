// Calendar helpers in the device's local time zone, and the program's date text
// "YYYY-MM-DD hh:mm:ss". Now always comes from engine::Clock, so tests can fix it.
#pragma once

#include <ctime>
#include <string>

class OBTimeUtil {
public:
    // The library's local (true) or UTC (false) breakdown, in a buffer shared by every call
    // on this thread (valid until the next call). A time the library cannot break down gives
    // an all-zero breakdown rather than null.
    static struct tm* get_tm(time_t time, bool local);
    // Local-time conversion; the flag is kept for callers and not used. -1 when out of range.
    static time_t get_time_t(struct tm tm, bool local);
    // Now in whole seconds.
    static time_t GetGameSecond();

    // Parses with a strptime format and converts as local time; -1 (logged) when the text
    // is null or does not match the format.
    static time_t strtotime(const char* text, const char* format);
    // Fills tm from a date text read by character position (month 0-based, year since 1900)
    // and answers its local-time conversion. A text that is short, has a non-digit where a
    // digit belongs, a wrong separator or a field out of range gives -1 (logged) and a
    // zeroed tm.
    static time_t str_to_tm(const char* text, struct tm* tm, bool local);
    // "%d-%02d-%02d %02d:%02d:%02d".
    static std::string tm_to_str(const struct tm* tm);
    static std::string getNowString();
    static std::string getDateStringSinceInterval(long seconds);
    // Read and printed as local time (the flag is kept for callers); "" when damaged.
    static std::string getTimeAfterInterval(const char* text, long seconds, bool local);
    // Time left in the week of the date ("%d hr %d min", "%d Days Left", "%d Day Left");
    // "" when the date text is damaged.
    static std::string getDayLeft(const char* text);

    // Now (with sub-second part) minus the time; 0 for a null, empty or damaged text.
    static double intervalSince(const char* text);
    static double intervalSince(time_t time);
    // More than 1800 s have passed since the date; false for a damaged text.
    static bool isLocalTimeValidated(const char* text);
    // Whole calendar days from 2013-09-01 00:00:00 to the date; -1 before it or when damaged.
    static int getIdByDate(const char* text);

    // A copy of the local breakdown; all zero when it fails.
    static struct tm GetGameTime(time_t time);
    // True when now lies less than a day after the local midnight that starts the given day,
    // which includes every later day.
    static bool IsToday(struct tm tm);
    static bool IsToday(time_t time);
    // The time lies before now; the float is kept for callers and not used.
    static bool isOutTime(time_t time, float unused);
};
