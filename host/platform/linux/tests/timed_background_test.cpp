// The timed background XML that KAVIO writes to follow the sun, read by
// GNOME's own slideshow reader under a faked clock (faketime) and time zone:
// which picture, and how far into a fade, each monitor shows at night, at
// dawn, at noon, at dusk and just before midnight; and, the day after the
// clocks go forward, what the daily rewrite changes.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/linux/day_night_desktops.hpp"
#include "platform/linux/glib_handles.hpp"
#include "platform/linux/tests/local_clock.hpp"
#include "platform/linux/tests/temp_folder.hpp"

namespace kavio {
namespace {

using test_support::local_instant;
using test_support::TempFolder;
using test_support::TimeZone;

struct Shown {
    std::string from{};  // "light-3440x1440", "dark-1080x1920"
    std::string to{};    // "-" for a picture that stays
    double progress = 0;
    bool operator==(const Shown&) const = default;
};

class GnomeReader {
public:
    // What the reader shows a monitor of this size at `now`, in the zone.
    Shown at(const std::string& xml, const char* zone, std::int64_t now, int width, int height) const {
        const GText faketime(g_find_program_in_path("faketime"));
        if (!faketime) return {"(faketime is missing: scripts/deps.sh installs it)"};
        GObjectHandle<GSubprocessLauncher> launcher(g_subprocess_launcher_new(G_SUBPROCESS_FLAGS_STDOUT_PIPE));
        g_subprocess_launcher_setenv(launcher.get(), "TZ", zone, TRUE);
        const std::string when = "@" + std::to_string(now);
        const std::string w = std::to_string(width), h = std::to_string(height);
        GObjectHandle<GSubprocess> probe(g_subprocess_launcher_spawn(launcher.get(), nullptr, faketime.get(),
                                                                     when.c_str(), KAVIO_SLIDE_PROBE, xml.c_str(),
                                                                     w.c_str(), h.c_str(), nullptr));
        gchar* out = nullptr;
        if (!probe || !g_subprocess_communicate_utf8(probe.get(), nullptr, nullptr, &out, nullptr, nullptr)) {
            return {"(the probe did not run)"};
        }
        const GText said(out);
        char first[512] = "", second[512] = "";
        double progress = -1;
        int fixed = -1;
        if (std::sscanf(said.get(), "%511s %511s %lf %d", first, second, &progress, &fixed) != 4) return {said.get()};
        auto name = [](const std::string& path) {
            if (path == "-") return path;
            return std::filesystem::path(path).stem().string();  // "light-3440x1440"
        };
        // A picture that stays reports how far into its slice it is: not asked.
        return {name(first), name(second), fixed ? 0.0 : progress};
    }
};

// The files of each mode at each size, named so the reader's answer says
// which it is.
struct Pictures {
    explicit Pictures(const TempFolder& folder) {
        for (const auto& [w, h] : {std::pair{3440, 1440}, std::pair{1080, 1920}}) {
            const std::string size = std::to_string(w) + "x" + std::to_string(h);
            light.push_back({{w, h}, folder / ("light-" + size + ".png")});
            dark.push_back({{w, h}, folder / ("dark-" + size + ".png")});
        }
    }
    std::vector<SizedFile> light, dark;
};

std::string write_xml(const TempFolder& folder, const Pictures& pictures, const SunDay& day, const char* name) {
    std::string path = folder / name;
    std::ofstream(path) << timed_background_for(kGnomeBackground, day, pictures.light, pictures.dark);
    return path;
}

// A day on the local clock: dawn, sunrise, sunset and dusk as hour and minute.
SunDay local_day(int year, int month, int day, std::array<std::pair<int, int>, 4> light) {
    return {SunDay::Light::rises_and_sets,
            local_instant(year, month, day, 0, 0),
            local_instant(year, month, day + 1, 0, 0),
            local_instant(year, month, day, light[0].first, light[0].second),
            local_instant(year, month, day, light[1].first, light[1].second),
            local_instant(year, month, day, light[2].first, light[2].second),
            local_instant(year, month, day, light[3].first, light[3].second)};
}

TEST(TimedBackground, GnomesReaderShowsEachMonitorNightDawnDayDuskAndNightAtTheirTimes) {
    const TempFolder folder;
    const Pictures pictures(folder);
    const GnomeReader reader;
    // São Paulo in January (no clock change) and Oslo in June (long days, on
    // summer time), each a day as an almanac gives it, rounded to the minute.
    const struct {
        const char* zone;
        int year, month, day;
        std::array<std::pair<int, int>, 4> light;
    } places[] = {
        {"America/Sao_Paulo", 2027, 1, 3, {{{4, 59}, {5, 25}, {18, 59}, {19, 25}}}},
        {"Europe/Oslo", 2027, 6, 21, {{{2, 30}, {3, 54}, {22, 44}, {23, 50}}}},
    };
    for (const auto& place : places) {
        const TimeZone zone(place.zone);
        const SunDay day = local_day(place.year, place.month, place.day, place.light);
        const std::string xml = write_xml(folder, pictures, day, "day.xml");
        const struct {
            const char* when;
            std::int64_t now;
            const char* from;
            const char* to;
            double progress;
        } times[] = {
            {"01:00", day.midnight + 3600, "dark", "-", 0},
            {"halfway through dawn", (day.dawn + day.sunrise) / 2, "dark", "light", 0.5},
            {"noon", local_instant(place.year, place.month, place.day, 12, 0), "light", "-", 0},
            {"a quarter into dusk", day.sunset + (day.dusk - day.sunset) / 4, "light", "dark", 0.25},
            {"23:59", local_instant(place.year, place.month, place.day, 23, 59), "dark", "-", 0},
        };
        for (const auto& time : times) {
            for (const SizedFile& monitor : pictures.light) {
                const std::string size = "-" + std::to_string(monitor.size.width) + "x" +
                                         std::to_string(monitor.size.height);
                const Shown shown = reader.at(xml, place.zone, time.now, monitor.size.width, monitor.size.height);
                const Shown expected{time.from + size, time.to == std::string("-") ? "-" : time.to + size,
                                     time.progress};
                EXPECT_EQ(shown.from, expected.from) << place.zone << " " << time.when;
                EXPECT_EQ(shown.to, expected.to) << place.zone << " " << time.when;
                EXPECT_NEAR(shown.progress, expected.progress, 0.002) << place.zone << " " << time.when;
            }
        }
    }
}

// The day after the clocks go forward, today's XML (the daily rewrite) shows
// each time of the day right. The cycle counts seconds from an instant, so an
// XML left from before the change still follows the sun, not the clock: what
// the rewrite brings is the sun's own drift, a few minutes a day, and the
// length of a day of 23 or 25 hours.
TEST(TimedBackground, TheDailyRewriteFollowsTheClocksAfterTheyChange) {
    const TempFolder folder;
    const Pictures pictures(folder);
    const GnomeReader reader;
    const TimeZone zone("Europe/Lisbon");  // summer time from 2027-03-28, 01:00 UTC
    const SunDay before = local_day(2027, 3, 27, {{{6, 30}, {6, 57}, {19, 37}, {20, 3}}});
    const SunDay after = local_day(2027, 3, 29, {{{7, 27}, {7, 54}, {20, 39}, {21, 5}}});
    const std::string old_xml = write_xml(folder, pictures, before, "before.xml");
    const std::string new_xml = write_xml(folder, pictures, after, "after.xml");
    const struct {
        const char* what;
        const std::string& xml;
        std::int64_t now;
        const char* from;
        const char* to;
    } cases[] = {
        {"08:00 by the XML of before the change: day", old_xml, local_instant(2027, 3, 29, 8, 0), "light", "-"},
        {"07:40 by today's: dawn", new_xml, local_instant(2027, 3, 29, 7, 40), "dark", "light"},
        {"08:00 by today's: day", new_xml, local_instant(2027, 3, 29, 8, 0), "light", "-"},
        {"20:50 by today's: dusk", new_xml, local_instant(2027, 3, 29, 20, 50), "light", "dark"},
        {"03:00 by today's: night", new_xml, local_instant(2027, 3, 29, 3, 0), "dark", "-"},
        {"23:59 by today's: night", new_xml, local_instant(2027, 3, 29, 23, 59), "dark", "-"},
    };
    for (const auto& c : cases) {
        const Shown shown = reader.at(c.xml, "Europe/Lisbon", c.now, 3440, 1440);
        EXPECT_EQ(shown.from, std::string(c.from) + "-3440x1440") << c.what;
        EXPECT_EQ(shown.to, c.to == std::string("-") ? "-" : std::string(c.to) + "-3440x1440") << c.what;
    }
}

TEST(TimedBackground, APolarDayOrNightIsOnePictureAllDay) {
    const TempFolder folder;
    const Pictures pictures(folder);
    const GnomeReader reader;
    const TimeZone zone("Arctic/Longyearbyen");
    for (const auto light : {SunDay::Light::polar_day, SunDay::Light::polar_night}) {
        const SunDay day{light, local_instant(2027, 6, 21, 0, 0), local_instant(2027, 6, 22, 0, 0)};
        const std::string xml = write_xml(folder, pictures, day, "polar.xml");
        for (const int hour : {0, 3, 12, 23}) {
            const Shown shown = reader.at(xml, "Arctic/Longyearbyen", local_instant(2027, 6, 21, hour, 30), 1080, 1920);
            EXPECT_EQ(shown.from, light == SunDay::Light::polar_day ? "light-1080x1920" : "dark-1080x1920") << hour;
            EXPECT_EQ(shown.to, "-");
        }
    }
}

}  // namespace
}  // namespace kavio
