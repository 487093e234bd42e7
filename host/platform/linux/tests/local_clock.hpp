// The process's local clock, for the tests of the timed background XML,
// whose day starts at local midnight.
#pragma once

#include <glib.h>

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

}  // namespace kavio::test_support
