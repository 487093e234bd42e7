#include "platform/windows/cli/system_clock.hpp"

#include <windows.h>

#include "platform/windows/cli/zone_tables.hpp"
#include "platform/windows/file_time.hpp"
#include "platform/windows/wide_text.hpp"

namespace kavio {
namespace {

// The wall clock's reading at `instant`, as seconds counted like UTC's.
std::int64_t local_seconds(std::int64_t instant) {
    const Result<SYSTEMTIME> local = local_time(instant);
    return local ? epoch_seconds_of(*local) : instant;
}

// The instant the wall clock reads `local` (seconds counted like UTC's).
std::int64_t instant_of(std::int64_t local) {
    const SYSTEMTIME wall = utc_time(local);  // the reading's calendar fields
    SYSTEMTIME utc{};
    if (!TzSpecificLocalTimeToSystemTime(nullptr, &wall, &utc)) return local;
    return epoch_seconds_of(utc);
}

}  // namespace

std::int64_t WindowsClock::now() {
    FILETIME file{};
    GetSystemTimeAsFileTime(&file);
    return epoch_seconds_of(file);
}

LocalDay WindowsClock::day_of(std::int64_t instant) {
    const std::int64_t local = local_seconds(instant);
    const std::int64_t midnight = local - ((local % 86400) + 86400) % 86400;
    return {instant_of(midnight), instant_of(midnight + 86400)};
}

std::int32_t WindowsClock::utc_offset(std::int64_t instant) {
    return static_cast<std::int32_t>(local_seconds(instant) - instant);
}

// The zone's key name, the same in every language of Windows, read with the
// user's country: one key serves many countries' clocks, and CLDR names the
// zone of each.
std::string WindowsClock::zone_name() {
    DYNAMIC_TIME_ZONE_INFORMATION zone{};
    if (GetDynamicTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) return "";
    wchar_t country[8] = {};
    if (GetGeoInfoW(GetUserGeoID(GEOCLASS_NATION), GEO_ISO2, country, 8, 0) == 0) country[0] = L'\0';
    return std::string(database_zone_of(to_wtf8(zone.TimeZoneKeyName), to_wtf8(country)));
}

Result<std::string> WindowsClock::zone_tables() { return std::string(zone_tables_text()); }

}  // namespace kavio
