// Where the sun is followed: the coordinates given with --location, or
// those of the time zone's principal place in the time zone database, read
// with no location service and no network.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/local_clock.hpp"
#include "core/result.hpp"
#include "wallpaper/solar_times.hpp"

namespace kavio {

struct SunPlace {
    Place place;
    std::string zone;  // the time zone the place is read from; empty when given with --location
};

// "LAT,LON" in decimal degrees ("-23.55,-46.63"), latitude -90 to 90 and
// longitude -180 to 180; a malformed or out-of-range text gives the
// Portuguese text that says what is wrong.
Result<Place> read_location(std::string_view text);

// The place as --location writes it, each degree to at most four decimals
// (about 10 m): the words a later run is given back.
std::string location_text(Place place);

// ISO 6709 as the zone tables write it: ±DDMM±DDDMM or ±DDMMSS±DDDMMSS.
std::optional<Place> read_iso6709(std::string_view text);

// The principal place of `zone` in the tables' text (tab-separated:
// countries, coordinates, zone, comments; "#" starts a comment line), the
// first line that names it; for a name that is a link ("L TARGET NAME", as
// tzdata.zi writes one: America/Buenos_Aires, Asia/Calcutta), its target's.
std::optional<Place> zone_place(std::string_view tables, std::string_view zone);

// A zone's name from a path into the database ("/usr/share/zoneinfo/Europe/Lisbon",
// TZ's ":Europe/Lisbon"), as the tables name it; the text itself otherwise.
std::string zone_from_path(std::string_view path);

// The place --sun and --follow-sun use: `location` when given, else the
// time zone's; a zone the tables give no place (UTC, Etc/GMT+3) or no zone
// at all is an input error that names --location.
Result<SunPlace> find_sun_place(std::string_view location, LocalClock& clock);

// What --sun and --follow-sun tell of today: the place find_sun_place()
// finds, the instant it is now, and the sun's times there for the local day
// that holds it.
struct SunToday {
    SunPlace place;
    std::int64_t now = 0;
    SunTimes times;
};
Result<SunToday> find_sun_today(std::string_view location, LocalClock& clock);

}  // namespace kavio
