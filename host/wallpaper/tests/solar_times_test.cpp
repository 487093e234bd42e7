// The sun's times against almanacs, within two minutes, for places from the
// equator to beyond the polar circle, each solstice, a polar day and night,
// white nights, and the days the clocks change.
#include "wallpaper/solar_times.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace kavio {
namespace {

// Days from 1970-01-01 to a date of the Gregorian calendar (Howard Hinnant's
// days_from_civil).
std::int64_t days_from_civil(int y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return std::int64_t{era} * 146097 + doe - 719468;
}

struct Date {
    int year, month, day;
};

struct AlmanacDay {
    const char* place;
    double latitude, longitude;
    Date date;
    int midnight_offset;  // seconds east of UTC at the day's start
    int offset;           // and at its events, after any change of the clocks
    int length;           // the local day, in seconds
    // Local times "HH:MM"; empty where the sun does not pass that height,
    // "24:00" for civil twilight ending after midnight.
    std::string dawn, sunrise, sunset, dusk;
};

// Every value below is PyEphem 4.1.4's (Debian's python3-ephem, the
// libastro ephemeris of XEphem: VSOP87 and its own nutation and
// aberration, a method apart from NOAA's equations), set to the United
// States Naval Observatory's conventions: an observer at sea level with
// refraction off (pressure 0), sunrise and sunset when the disc's upper limb
// is 34' below the horizon (-0.833° for its centre, as NOAA's), civil
// twilight when the centre is 6° below; rounded to the minute, in the
// zone's local time from Python's zoneinfo (tzdata 2025b). The web's
// calculators could not be reached from here; where a published table was
// found, its row is below this one.
const AlmanacDay kPyEphem[] = {
    {"Macapá, on the equator",
     0.0389,
     -51.0664,
     {2025, 6, 21},
     -10800,
     -10800,
     86400,
     "06:00",
     "06:22",
     "18:30",
     "18:52"},
    {"Macapá, on the equator",
     0.0389,
     -51.0664,
     {2025, 12, 21},
     -10800,
     -10800,
     86400,
     "05:56",
     "06:19",
     "18:26",
     "18:49"},
    {"São Paulo", -23.5475, -46.6361, {2025, 6, 21}, -10800, -10800, 86400, "06:23", "06:48", "17:29", "17:54"},
    {"São Paulo", -23.5475, -46.6361, {2025, 12, 21}, -10800, -10800, 86400, "04:52", "05:17", "18:53", "19:18"},
    {"Lisboa", 38.7223, -9.1393, {2025, 6, 21}, 3600, 3600, 86400, "05:40", "06:12", "21:05", "21:37"},
    {"Lisboa", 38.7223, -9.1393, {2025, 12, 21}, 0, 0, 86400, "07:21", "07:51", "17:18", "17:48"},
    // The clocks go forward at 01:00: a day of 23 hours.
    {"Lisboa", 38.7223, -9.1393, {2025, 3, 30}, 0, 3600, 82800, "06:58", "07:24", "19:58", "20:25"},
    // Civil twilight ends at 00:28 the next day.
    {"Oslo", 59.9139, 10.7522, {2025, 6, 21}, 7200, 7200, 86400, "02:10", "03:54", "22:44", "24:00"},
    {"Oslo", 59.9139, 10.7522, {2025, 12, 21}, 3600, 3600, 86400, "08:21", "09:18", "15:12", "16:10"},
    // The clocks go back at 03:00: a day of 25 hours.
    {"Oslo", 59.9139, 10.7522, {2025, 10, 26}, 7200, 3600, 90000, "06:40", "07:24", "16:37", "17:21"},
    // Polar day: the sun above the horizon all day.
    {"Tromsø", 69.6492, 18.9553, {2025, 6, 21}, 7200, 7200, 86400, "", "", "", ""},
    // Polar night: it never rises (its civil twilight, 09:31 to 13:53, is unset).
    {"Tromsø", 69.6492, 18.9553, {2025, 12, 21}, 3600, 3600, 86400, "", "", "", ""},
};

// The United States Naval Observatory's "Sun and Moon Data for One Day" for
// Tromsø (N69.5, E19.0) on 1 and 30 April 2014 at UT+1h, as published with
// its table (answers.com, "How many hours of daylight in north Norway in
// April"): on the 30th there is no civil twilight, the sky never darkens.
const AlmanacDay kUsno[] = {
    {"Tromsø (USNO)", 69.5, 19.0, {2014, 4, 1}, 3600, 3600, 86400, "03:46", "04:50", "18:49", "19:53"},
    {"Tromsø (USNO)", 69.5, 19.0, {2014, 4, 30}, 3600, 3600, 86400, "", "02:29", "20:58", ""},
};

// The instant a local "HH:MM" of the row's day names.
std::int64_t instant_of(const AlmanacDay& row, const std::string& clock) {
    const std::int64_t hours = std::stoi(clock.substr(0, 2)), minutes = std::stoi(clock.substr(3, 2));
    return days_from_civil(row.date.year, row.date.month, row.date.day) * 86400 + hours * 3600 + minutes * 60 -
           row.offset;
}

void expect_near(const AlmanacDay& row, const char* what, std::int64_t computed, const std::string& almanac) {
    EXPECT_LE(std::llabs(computed - instant_of(row, almanac)), 120)
        << row.place << " " << row.date.day << "/" << row.date.month << "/" << row.date.year << " " << what << ": "
        << (computed - instant_of(row, almanac)) << " s from " << almanac;
}

void check(const AlmanacDay& row) {
    const std::int64_t midnight = days_from_civil(row.date.year, row.date.month, row.date.day) * 86400 -
                                  row.midnight_offset;
    const SunTimes times = sun_times({row.latitude, row.longitude}, midnight, midnight + row.length);
    const SunDay& day = times.day;
    SCOPED_TRACE(row.place);
    EXPECT_EQ(day.midnight, midnight);
    EXPECT_EQ(day.next_midnight, midnight + row.length);
    if (row.sunrise.empty()) {
        const bool up = row.dawn.empty() && row.dusk.empty() && row.date.month == 6;
        EXPECT_EQ(day.light, up ? SunDay::Light::polar_day : SunDay::Light::polar_night);
        EXPECT_EQ(day.sunrise, 0);
        EXPECT_EQ(day.dusk, 0);
        return;
    }
    ASSERT_EQ(day.light, SunDay::Light::rises_and_sets);
    expect_near(row, "sunrise", day.sunrise, row.sunrise);
    expect_near(row, "sunset", day.sunset, row.sunset);
    EXPECT_EQ(times.twilight_all_night, row.dawn.empty());
    if (row.dawn.empty()) {
        // Twilight all night: dawn and dusk are the sun's lowest points, the
        // nights' middles, within the local day.
        EXPECT_GE(day.dawn, midnight);
        EXPECT_LT(day.dawn, day.sunrise);
        EXPECT_GT(day.dusk, day.sunset);
        EXPECT_LE(day.dusk, midnight + row.length);
        EXPECT_NEAR(static_cast<double>(day.sunrise - day.dawn), static_cast<double>(day.dusk - day.sunset), 1800);
        return;
    }
    expect_near(row, "dawn", day.dawn, row.dawn);
    if (row.dusk == "24:00") {
        EXPECT_EQ(day.dusk, midnight + row.length) << "bounded by the local day";
    } else {
        expect_near(row, "dusk", day.dusk, row.dusk);
    }
}

TEST(SolarTimes, AgreeWithAnIndependentEphemerisWithinTwoMinutes) {
    for (const AlmanacDay& row : kPyEphem) check(row);
}

TEST(SolarTimes, AgreeWithTheNavalObservatorysPublishedTable) {
    for (const AlmanacDay& row : kUsno) check(row);
}

TEST(SolarTimes, ThePolesHaveTheirHalfYearsOfDayAndNight) {
    const std::int64_t june = days_from_civil(2025, 6, 21) * 86400, december = days_from_civil(2025, 12, 21) * 86400;
    EXPECT_EQ(sun_times({90, 0}, june, june + 86400).day.light, SunDay::Light::polar_day);
    EXPECT_EQ(sun_times({90, 0}, december, december + 86400).day.light, SunDay::Light::polar_night);
    EXPECT_EQ(sun_times({-90, 0}, june, june + 86400).day.light, SunDay::Light::polar_night);
    EXPECT_EQ(sun_times({-90, 0}, december, december + 86400).day.light, SunDay::Light::polar_day);
}

// A zone far from its meridian still gets the sun of its own local day:
// Kiritimati keeps UTC+14 at 157° W, so its noon is near the UTC day's end.
TEST(SolarTimes, EachInstantBelongsToTheLocalDayAskedFor) {
    const std::int64_t midnight = days_from_civil(2025, 6, 21) * 86400 - std::int64_t{14} * 3600;
    const SunDay day = sun_times({1.87, -157.4}, midnight, midnight + 86400).day;
    EXPECT_GT(day.dawn, midnight);
    EXPECT_LT(day.dawn, day.sunrise);
    EXPECT_LT(day.sunrise, day.sunset);
    EXPECT_LT(day.sunset, day.dusk);
    EXPECT_LT(day.dusk, midnight + 86400);
    // Near the equator the day is close to 12 hours.
    EXPECT_NEAR(static_cast<double>(day.sunset - day.sunrise), 12.1 * 3600, 900);
}

}  // namespace
}  // namespace kavio
