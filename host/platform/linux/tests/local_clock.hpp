// The process's local clock, for the tests of the timed background XML,
// whose day starts at local midnight.
#pragma once

#include <glib.h>

#include <cstdint>
#include <ctime>

namespace kavio::test_support {

// The process's time zone while it lives.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        g_setenv("TZ", zone, TRUE);
        tzset();
    }
    ~TimeZone() {
        g_unsetenv("TZ");
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;
};

// An instant given on the local clock ("07:30" of the day).
inline std::int64_t local_instant(int year, int month, int day, int hour, int minute) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

}  // namespace kavio::test_support
