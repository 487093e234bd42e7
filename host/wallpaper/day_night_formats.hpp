// What the desktops read to follow the sun, written as text: GNOME's timed
// background XML, and the systemd user units that set the mode due at
// sunrise, at sunset and after midnight. No clock or time zone is read here:
// the platform breaks the instants down in local time and passes them in.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "wallpaper/monitor_sizes.hpp"
#include "wallpaper/sun_day.hpp"

namespace kavio {

// An instant as the local clock shows it.
struct LocalTime {
    int year = 0, month = 0, day = 0;  // month and day from 1
    int hour = 0, minute = 0, second = 0;
    bool operator==(const LocalTime&) const = default;
};

// Today as GNOME's slideshow reader (and MATE's and Cinnamon's) reads it, a
// cycle of 86,400 s from `midnight` (today's local midnight on the local
// clock, as the reader takes it): the dark mode through the night, a fade from the start of civil
// twilight to sunrise, the light mode by day, a fade from sunset to the end
// of civil twilight, the dark mode again. Every picture names a file per
// size. A picture that stays is cut into slices of at most an hour, as the
// reader looks at a slide again only when it ends. A polar day or night is
// one picture of the day's mode.
std::string timed_background_xml(const LocalTime& midnight, const SunDay& day, std::span<const SizedFile> light,
                                 std::span<const SizedFile> dark);

// An argument of a unit's ExecStart= as systemd reads it back word for word:
// double-quoted, with its backslashes, quotes and control characters escaped
// and its specifier (%) and variable ($) signs doubled, so that no file name
// or picture can add a word, a variable or a specifier.
std::string systemd_quoted(std::string_view word);

// The one service every timer starts: `command` (the program's path, then
// its arguments) run once with the session's environment, and `desktop` as
// XDG_CURRENT_DESKTOP where it is one of plain names (the user manager may
// not have it). Run after the graphical session is up; a run that fails (at
// login, before the session has given the manager its display) is tried
// again a few times.
std::string sun_service_unit(std::span<const std::string> command, std::string_view desktop);

// A timer starting the service at `calendar` (systemd's OnCalendar=), caught
// up after a machine was asleep or off, installed for timers.target.
std::string sun_timer_unit(std::string_view what, std::string_view calendar);

// A day and a time of day as OnCalendar= reads them: "2027-01-03 07:12:00".
std::string calendar_time(const LocalTime& time);

}  // namespace kavio
