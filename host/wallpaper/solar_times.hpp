// The sun's times for a place and a local day, from NOAA's solar equations
// (its solar calculator's, after Meeus' "Astronomical Algorithms"): good to
// about a minute within the polar circles, a few minutes beyond them.
#pragma once

#include <cstdint>

#include "wallpaper/sun_day.hpp"

namespace kavio {

// A place on the Earth in decimal degrees: north and east positive.
struct Place {
    double latitude = 0;   // -90 to 90
    double longitude = 0;  // -180 to 180
    bool operator==(const Place&) const = default;
};

struct SunTimes {
    SunDay day;
    // The sun sets but never sinks 6° below the horizon (the white nights
    // of a high-latitude summer): twilight lasts the whole night, so dawn
    // and dusk are the sun's lowest points before sunrise and after sunset.
    bool twilight_all_night = false;
};

// Today's light at `place`, for the local day from `midnight` to
// `next_midnight` (seconds since the epoch, as the time zone gives them).
// Polar day and night are judged at the day's solar noon. Every instant set
// lies within the local day, in order: midnight <= dawn <= sunrise <=
// sunset <= dusk <= next_midnight.
SunTimes sun_times(Place place, std::int64_t midnight, std::int64_t next_midnight);

}  // namespace kavio
