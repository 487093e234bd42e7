#include "platform/linux/cli/system_clock.hpp"

#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "cli/sun_place.hpp"
#include "platform/linux/file_system.hpp"

namespace kavio {
namespace {

std::string zone_folder() {
    const char* folder = std::getenv("TZDIR");
    return folder && *folder ? folder : "/usr/share/zoneinfo";
}

// The local midnight that starts the day `day` days after that of `local`;
// mktime() makes a midnight that the clocks skip the first instant after it.
std::int64_t midnight(std::tm local, int day) {
    local.tm_mday += day;
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

std::tm local_time(std::int64_t instant) {
    const auto time = static_cast<std::time_t>(instant);
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

}  // namespace

// localtime_r() need not read TZ itself.
LinuxClock::LinuxClock() { tzset(); }

std::int64_t LinuxClock::now() { return static_cast<std::int64_t>(std::time(nullptr)); }

LocalDay LinuxClock::day_of(std::int64_t instant) {
    const std::tm local = local_time(instant);
    return {midnight(local, 0), midnight(local, 1)};
}

std::int32_t LinuxClock::utc_offset(std::int64_t instant) {
    return static_cast<std::int32_t>(local_time(instant).tm_gmtoff);
}

std::string LinuxClock::zone_name() {
    if (const char* tz = std::getenv("TZ")) return zone_from_path(tz);
    char target[4096];
    const ssize_t length = readlink("/etc/localtime", target, sizeof target - 1);
    if (length > 0) return zone_from_path(std::string_view(target, static_cast<std::size_t>(length)));
    // A copy rather than a link (some containers): Debian names it here too.
    auto named = read_text_file("/etc/timezone");
    if (!named) return "";
    std::string zone = std::move(*named);
    while (!zone.empty() && (zone.back() == '\n' || zone.back() == ' ')) zone.pop_back();
    return zone;
}

Result<std::string> LinuxClock::zone_tables() {
    const std::string folder = zone_folder();
    auto tables = read_text_file(folder + "/zone1970.tab");
    if (!tables) return tables;
    // The older table only adds the countries' zones that became links, and
    // the links the old names of zones.
    for (const char* more : {"/zone.tab", "/tzdata.zi"}) {
        if (auto text = read_text_file(folder + more)) *tables += *text;
    }
    return tables;
}

}  // namespace kavio
