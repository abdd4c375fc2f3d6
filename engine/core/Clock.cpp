/*
 * Turns C library calendar fields into LocalDateTime, for the current local time and for a date
 * given in parts.
 */
#include "engine/core/Clock.h"

#include <ctime>

namespace eng {

static LocalDateTime fromTm(const std::tm& tm) {
    LocalDateTime t;
    // The C fields count years from 1900 and months from 0.
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.weekday = tm.tm_wday;
    t.dayOfYear = tm.tm_yday + 1;
    return t;
}

LocalDateTime SystemLocalClock::now() const {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return fromTm(tm);
}

LocalDateTime makeLocalDateTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    // timegm normalises the fields and fills in the weekday without time-zone effects.
    std::time_t t = timegm(&tm);
    // Reading the time back yields the carried fields: 31 April comes out as 1 May.
    std::tm out{};
    gmtime_r(&t, &out);
    return fromTm(out);
}

}  // namespace eng
