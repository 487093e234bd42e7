// Today's light at the person's place, as the wallpaper roads that follow
// the sun are given it: instants in seconds since the epoch (UTC), so that a
// road writes them in its own clock (a timed XML's local start, a timer's
// calendar, a scheduled task's trigger).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kavio {

struct SunDay {
    // Beyond the polar circles a day can pass without a sunrise or a sunset:
    // then the mode of the day shows all day and the instants below are unset.
    enum class Light { rises_and_sets, polar_day, polar_night };
    Light light = Light::rises_and_sets;
    std::int64_t midnight = 0;       // local midnight at the start of today
    std::int64_t next_midnight = 0;  // local midnight at its end: 23, 24 or 25 hours later
    std::int64_t dawn = 0;           // civil twilight begins (the sun 6° below the horizon)
    std::int64_t sunrise = 0;
    std::int64_t sunset = 0;
    std::int64_t dusk = 0;  // civil twilight ends
    bool operator==(const SunDay&) const = default;
};

// Whether the light mode is due at `now`: from sunrise to sunset, all day in
// a polar day, never in a polar night.
bool light_due(const SunDay& day, std::int64_t now);

// A picture that follows the sun: the request's `shown` is its light mode and
// `dark` its dark mode; the road shows the mode due at `now` at once and
// leaves the desktop's own mechanism to change it.
struct DayNightPlan {
    SunDay today;
    std::int64_t now = 0;
    // The arguments after the program's name that set this again, for the
    // desktops where a timer runs the program at sunrise, sunset and after
    // midnight: "--set", the picture as drawn (never "random"), "--follow-sun"
    // and the size and place asked for.
    std::vector<std::string> rerun;
};

}  // namespace kavio
