// Date texts, day tests and the millisecond clock, on a fixed clock and fixed time zones.
#include <gtest/gtest.h>

#include "TimeZone.h"
#include "core/util/OBTimeUtil.h"
#include "core/util/Utils.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"

using engine::Clock;

namespace {

// Pins down the time helpers by holding still the two things they depend on, the process time zone
// and the current time. The fixture puts every test in UTC, so an expected value can be worked out
// by hand as kStart plus an offset. Tests that depend on the present set the fixed clock before
// calling a helper, and some nest a second zone to reach local midnights and summer time. Refused
// texts are judged by both the default value returned and the log lines captured.
constexpr time_t kStart = 1377993600;  // 2013-09-01 00:00:00 UTC, a Sunday

// The zone member is set before a test body runs and undone after TearDown. A ScopedTimeZone made
// inside a body therefore nests within it: the inner one goes back to UTC, then this one restores
// the zone found at the start.
class TimeTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends the body early, so a fixed clock does not carry over into the
    // next test.
    void TearDown() override { Clock::useSystemClock(); }
    ScopedTimeZone m_zone{"UTC"};
};

time_t parse(const char* text) {
    struct tm tm;
    return OBTimeUtil::str_to_tm(text, &tm, true);
}

TEST_F(TimeTest, DateTextsRoundTripThroughSeconds) {
    struct Case { const char* text; time_t seconds; };
    // The second row is one day plus 12 * 3600 = 43200 seconds; the third is the last second of a
    // leap day.
    const Case cases[] = {
        {"2013-09-01 00:00:00", kStart},
        {"2013-09-02 12:00:00", kStart + 86400 + 43200},
        {"2024-02-29 23:59:59", 1709251199},
        {"1970-01-01 00:00:00", 0},
        {"2038-01-19 03:14:08", 2147483648LL},  // past 32 bits
    };
    for (const Case& c : cases) {
        struct tm tm;
        EXPECT_EQ(OBTimeUtil::str_to_tm(c.text, &tm, true), c.seconds) << c.text;
        EXPECT_EQ(OBTimeUtil::tm_to_str(&tm), c.text);
        EXPECT_EQ(OBTimeUtil::tm_to_str(OBTimeUtil::get_tm(c.seconds, true)), c.text);
        EXPECT_EQ(OBTimeUtil::get_time_t(tm, true), c.seconds);
    }
    // Server texts may carry milliseconds after the seconds.
    EXPECT_EQ(parse("2013-09-01 00:00:00 123"), kStart);
}

TEST_F(TimeTest, DamagedDateTextsGiveTheDefaultAndALogLine) {
    const char* damaged[] = {
        "", "2013-09-01", "2013-09-01 00:00:0", "2013-9-01 00:00:00", "2013-09-01T00:00:00",
        "2013/09/01 00:00:00", "20a3-09-01 00:00:00", "+013-09-01 00:00:00", "-013-09-01 00:00:00",
        "2013-00-01 00:00:00", "2013-13-01 00:00:00", "2013-02-29 00:00:00", "2013-09-31 00:00:00",
        "2013-09-00 00:00:00", "2013-09-01 24:00:00", "2013-09-01 00:60:00", "2013-09-01 00:00:60",
        "2013-09-01 0 :00:00", "\xff\xfe\xfd\xfc-09-01 00:00:00",
    };
    // Puts now 100000 seconds after kStart, so a text wrongly read as kStart would give an
    // interval of 100000 and count as validated, both different from the defaults expected below.
    Clock::setFixedMillis((kStart + 100000) * 1000LL);
    for (const char* text : damaged) {
        engine::ScopedLogCapture log;
        struct tm tm;
        // A marker value: finding 0 afterwards proves that the breakdown is cleared on failure
        // too, not left as it was.
        tm.tm_year = 99;
        EXPECT_EQ(OBTimeUtil::str_to_tm(text, &tm, true), -1) << text;
        EXPECT_EQ(tm.tm_year, 0) << text;
        EXPECT_EQ(OBTimeUtil::getIdByDate(text), -1) << text;
        EXPECT_EQ(OBTimeUtil::getDayLeft(text), "") << text;
        EXPECT_EQ(OBTimeUtil::getTimeAfterInterval(text, 10, true), "") << text;
        EXPECT_FALSE(OBTimeUtil::isLocalTimeValidated(text)) << text;
        EXPECT_EQ(OBTimeUtil::intervalSince(text), 0.0) << text;
        EXPECT_GE(log.count("damaged date text"), 5u) << text;
    }
    EXPECT_EQ(OBTimeUtil::str_to_tm(nullptr, nullptr, true), -1);
    EXPECT_EQ(OBTimeUtil::getIdByDate(nullptr), -1);
    EXPECT_EQ(OBTimeUtil::intervalSince(static_cast<const char*>(nullptr)), 0.0);
}

TEST_F(TimeTest, StrtotimeUsesTheFormatAndRefusesAMismatch) {
    EXPECT_EQ(OBTimeUtil::strtotime("2013-09-01 10:00:00", "%Y-%m-%d %H:%M:%S"), kStart + 36000);
    // With no time in the format the result is midnight, two whole days after kStart.
    EXPECT_EQ(OBTimeUtil::strtotime("2013-09-03", "%Y-%m-%d"), kStart + 2 * 86400);
    engine::ScopedLogCapture log;
    EXPECT_EQ(OBTimeUtil::strtotime("soon", "%Y-%m-%d"), -1);
    EXPECT_EQ(OBTimeUtil::strtotime(nullptr, "%Y"), -1);
    EXPECT_EQ(log.count(), 2u);
}

TEST_F(TimeTest, DayIdsCountWholeCalendarDaysFromTheFirstDay) {
    struct Case { const char* text; int id; };
    // The last row spans 365 + 365 + 366 = 1096 days, since February 2016 has a leap day.
    const Case cases[] = {
        {"2013-09-01 00:00:00", 0}, {"2013-09-01 23:59:59", 0}, {"2013-09-02 12:00:00", 1},
        {"2013-08-31 23:59:59", -1}, {"2014-09-01 00:00:00", 365}, {"2016-09-01 00:00:00", 1096},
    };
    for (const Case& c : cases) EXPECT_EQ(OBTimeUtil::getIdByDate(c.text), c.id) << c.text;
    // A spring-forward night in between loses no day.
    ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
    // September to February make 181 days, and nine more reach March 10, the day after the clocks
    // change.
    EXPECT_EQ(OBTimeUtil::getIdByDate("2014-03-10 00:00:00"), 190);
}

TEST_F(TimeTest, DayLeftFollowsTheWeekday) {
    struct Case { const char* text; const char* left; };
    // Whole days are counted to the next Monday midnight and rounded down: Tuesday 08:00 is 5 days
    // 16 hours before it, so 5. On Sunday less than a day remains, and the text changes to hours
    // and minutes.
    const Case cases[] = {
        {"2013-09-01 10:20:00", "13 hr 39 min"},   // Sunday
        {"2013-09-02 00:00:00", "7 Days Left"},    // Monday, at midnight
        {"2013-09-02 00:00:01", "6 Days Left"},
        {"2013-09-03 08:00:00", "5 Days Left"},    // Tuesday
        {"2013-09-06 23:00:00", "2 Days Left"},    // Friday
        {"2013-09-07 12:00:00", "1 Day Left"},     // Saturday
    };
    for (const Case& c : cases) EXPECT_EQ(OBTimeUtil::getDayLeft(c.text), c.left) << c.text;
}

TEST_F(TimeTest, NowTextsAndIntervalsFollowTheFixedClock) {
    // The half second shows which helpers drop the fraction (the second count and the texts) and
    // which keep it (the intervals).
    Clock::setFixedMillis(kStart * 1000LL + 86399500);  // 2013-09-01 23:59:59.500
    EXPECT_EQ(OBTimeUtil::GetGameSecond(), kStart + 86399);
    EXPECT_EQ(OBTimeUtil::getNowString(), "2013-09-01 23:59:59");
    EXPECT_EQ(OBTimeUtil::getDateStringSinceInterval(1), "2013-09-02 00:00:00");
    EXPECT_EQ(OBTimeUtil::getTimeAfterInterval("2013-09-01 23:59:30", 45, true), "2013-09-02 00:00:15");
    EXPECT_DOUBLE_EQ(OBTimeUtil::intervalSince(kStart + 86399), 0.5);
    EXPECT_DOUBLE_EQ(OBTimeUtil::intervalSince("2013-09-01 23:59:00"), 59.5);
    // These two rows close in on the limit from both sides: a time counts as validated only once
    // it is about 1800 seconds old.
    EXPECT_TRUE(OBTimeUtil::isLocalTimeValidated("2013-09-01 23:29:59"));  // 1800.5 s
    EXPECT_FALSE(OBTimeUtil::isLocalTimeValidated("2013-09-01 23:30:00"));  // 1799.5 s
    // The comparison is strict: with no allowance, a time equal to the current second is not yet
    // out.
    EXPECT_TRUE(OBTimeUtil::isOutTime(kStart + 86398, 0));
    EXPECT_FALSE(OBTimeUtil::isOutTime(kStart + 86399, 0));

    const int64_t past32Bits = 5000000000123LL;
    Clock::setFixedMillis(past32Bits);
    EXPECT_EQ(Utils::getMilliSecond(), past32Bits);
    Clock::advanceMillis(1);
    EXPECT_EQ(Utils::getMilliSecond(), past32Bits + 1);
}

// Today is judged by the local calendar, so each zone sees its own midnight.
TEST_F(TimeTest, IsTodayAcrossLocalMidnightInSeveralZones) {
    // In POSIX zone texts the sign is reversed: the number is added to local time to get UTC, so
    // "CST-8" is eight hours ahead and its offset here is positive.
    struct Zone { const char* tz; long offset; };  // offset = local minus UTC, in seconds
    const Zone zones[] = {{"UTC", 0}, {"CST-8", 8 * 3600}, {"HST10", -10 * 3600}};
    const time_t dayStartUtc = kStart + 30 * 86400;  // a local midnight once shifted
    for (const Zone& z : zones) {
        ScopedTimeZone zone(z.tz);
        // For "CST-8" this is 16:00 UTC on the previous UTC day, so a helper that judged by UTC
        // days would fail here.
        const time_t midnight = dayStartUtc - z.offset;  // local 00:00:00 of the day
        Clock::setFixedMillis((midnight + 30) * 1000LL);
        EXPECT_TRUE(OBTimeUtil::IsToday(midnight)) << z.tz;
        EXPECT_TRUE(OBTimeUtil::IsToday(midnight + 86399)) << z.tz;
        EXPECT_TRUE(OBTimeUtil::IsToday(midnight + 5 * 86400)) << z.tz << " a later day";
        EXPECT_FALSE(OBTimeUtil::IsToday(midnight - 1)) << z.tz << " yesterday 23:59:59";
        // Only 90 seconds before now, yet on another calendar day; closeness in time must not
        // count.
        EXPECT_FALSE(OBTimeUtil::IsToday(midnight - 60)) << z.tz << " yesterday 23:59";
        Clock::setFixedMillis((midnight + 86400) * 1000LL);  // the next midnight
        // The same day is now yesterday, though this moment lies only 86300 seconds back, less
        // than 24 hours.
        EXPECT_FALSE(OBTimeUtil::IsToday(midnight + 100)) << z.tz;
    }
}

TEST_F(TimeTest, IsTodayCoversTheWholeOfALongSummerTimeDay) {
    ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
    // 2026-11-01 is 25 hours long there: local midnight is 04:00 UTC, the next one 05:00 UTC
    // of the following day.
    const time_t midnight = 1793505600;
    ASSERT_EQ(OBTimeUtil::tm_to_str(OBTimeUtil::get_tm(midnight, true)), "2026-11-01 00:00:00");
    // Now is 24.5 hours after midnight and the time tested is 24 hours 20 minutes old, so a fixed
    // window of 86400 seconds would wrongly drop it.
    Clock::setFixedMillis((midnight + 86400 + 1800) * 1000LL);  // 23:30 local, still Nov 1
    ASSERT_EQ(OBTimeUtil::getNowString(), "2026-11-01 23:30:00");
    EXPECT_TRUE(OBTimeUtil::IsToday(midnight + 600));
    struct tm day = OBTimeUtil::GetGameTime(midnight + 600);
    EXPECT_TRUE(OBTimeUtil::IsToday(day));
    EXPECT_EQ(day.tm_hour, 0);  // the caller's breakdown is left alone
    EXPECT_EQ(day.tm_min, 10);
}

TEST_F(TimeTest, BreakdownsInUtcAndLocalTime) {
    ScopedTimeZone zone("CST-8");
    // Each result is copied before the next call, so the checks hold even if both calls return the
    // same storage.
    struct tm local = *OBTimeUtil::get_tm(kStart, true);
    struct tm utc = *OBTimeUtil::get_tm(kStart, false);
    EXPECT_EQ(local.tm_hour, 8);
    EXPECT_EQ(utc.tm_hour, 0);
    struct tm copy = OBTimeUtil::GetGameTime(kStart);
    EXPECT_EQ(OBTimeUtil::tm_to_str(&copy), "2013-09-01 08:00:00");
    EXPECT_EQ(OBTimeUtil::tm_to_str(nullptr), "");
}

}  // namespace
