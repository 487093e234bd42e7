#include "platform/linux/day_night_desktops.hpp"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "commands/set_wallpaper.hpp"
#include "platform/linux/glib_handles.hpp"
#include "platform/linux/plasma_wallpaper.hpp"
#include "platform/linux/spanning_scenes.hpp"
#include "wallpaper/desktop_formats.hpp"

namespace kavio {
namespace {

struct BothModes {
    std::vector<SizedFile> light, dark;
};

Result<BothModes> write_both_modes(Platform& files, const WallpaperRequest& request) {
    auto light = write_renditions(files, request.shown);
    if (!light) return Error{light.error()};
    auto dark = write_renditions(files, *request.dark);
    if (!dark) return Error{dark.error()};
    return BothModes{std::move(*light), std::move(*dark)};
}

// How a desktop's slideshow reader turns <starttime> into an instant: it
// starts from the broken-down epoch, sets the fields it reads and calls
// mktime. GNOME's (libgnome-bg-4 43) takes the fields as the local clock
// shows them; Cinnamon's (libcinnamon-desktop 5.6) keeps the epoch's
// summer-time flag, so in summer it reads the time as winter time, an hour
// late; MATE's (libmate-desktop 1.26) does the same and reads the hour one
// less. The tests hold each to the library itself.
struct StartTimeReader {
    bool dst_as_at_epoch;
    bool hour_one_less;
};

StartTimeReader reader_of(const BackgroundSchema& schema) {
    if (std::strcmp(schema.id, kMateBackground.id) == 0) return {true, true};
    if (std::strcmp(schema.id, kCinnamonBackground.id) == 0) return {true, false};
    return {false, false};
}

// The instant the reader takes the fields of `at` on the local clock for.
std::int64_t read_back(std::int64_t at, StartTimeReader reader) {
    const auto seconds = static_cast<std::time_t>(at);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    if (reader.dst_as_at_epoch) {
        const std::time_t epoch = 0;
        std::tm at_epoch{};
        localtime_r(&epoch, &at_epoch);
        parts.tm_isdst = at_epoch.tm_isdst;
    } else {
        parts.tm_isdst = -1;
    }
    return std::mktime(&parts);
}

// The fields to write for `midnight`: those of an instant the reader's own
// arithmetic takes for midnight (an hour off it only around a change of the
// clocks), and MATE's hour one more.
LocalTime start_for(std::int64_t midnight, StartTimeReader reader) {
    std::int64_t written = midnight;
    for (int tries = 0; tries < 3; ++tries) {
        const std::int64_t read = read_back(written, reader);
        if (read == midnight) break;
        written -= read - midnight;
    }
    LocalTime start = local_time(written);
    if (reader.hour_one_less) start.hour += 1;  // mktime takes hour 24 as the next day's 0
    return start;
}

// "plasmashell 6.5.0": the major and minor version, or 0 where none is told.
int plasma_version() {
    GErrorHandle error;
    GObjectHandle<GSubprocess> shell(g_subprocess_new(
        static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_PIPE | G_SUBPROCESS_FLAGS_STDERR_SILENCE), error.put(),
        "plasmashell", "--version", nullptr));
    if (!shell) return 0;
    gchar* out = nullptr;
    if (!g_subprocess_communicate_utf8(shell.get(), nullptr, nullptr, &out, nullptr, nullptr)) return 0;
    const GText said(out);
    int major = 0, minor = 0;
    if (!said || std::sscanf(said.get(), "plasmashell %d.%d", &major, &minor) != 2) return 0;
    return major * 100 + minor;
}

}  // namespace

std::string timed_background_for(const BackgroundSchema& schema, const SunDay& today, std::span<const SizedFile> light,
                                 std::span<const SizedFile> dark) {
    return timed_background_xml(start_for(today.midnight, reader_of(schema)), today, light, dark);
}

Result<Prepared> prepare_timed_background(const BackgroundSchema& schema, Platform& files,
                                          const WallpaperRequest& request) {
    auto both = write_both_modes(files, request);
    if (!both) return Error{both.error()};
    const DayNightPlan& plan = *request.day_night;
    auto xml = write_wallpaper_file(files,
                                    text_bytes(timed_background_for(schema, plan.today, both->light, both->dark)),
                                    request.shown.stem + "-sun.xml");
    if (!xml) return Error{xml.error()};
    // GNOME's cycle is a fixed 86,400 s from one instant: it drifts with the
    // seasons and a change of the clocks, so it is written again every day.
    if (auto planned = install_sun_timers(plan, SunTimers::daily); !planned) return Error{planned.error()};
    BackgroundFiles keys;
    for (const char* key : schema.keys) keys.emplace_back(key, *xml);
    // A scene across the monitors: the XML names each mode at the layout's
    // box, laid over the whole layout in the same change.
    return Prepared{{*xml}, [&schema, keys, spanned = request.span](const Wait& wait) {
                        set_background_files(schema, keys, wait, spanned);
                    }};
}

Result<Prepared> prepare_by_sun_timers(OnePictureSetter one, RequestSetter per_monitor, RequestSetter spanning,
                                       Platform& files, const WallpaperRequest& request) {
    // Every picture a timer will show is written before any timer is.
    auto both = write_both_modes(files, request);
    if (!both) return Error{both.error()};
    const DayNightPlan& plan = *request.day_night;
    if (auto planned = install_sun_timers(plan, SunTimers::sunrise_sunset_daily); !planned) {
        return Error{planned.error()};
    }
    const bool light = light_due(plan.today, plan.now);
    const ModeRenditions& due = light ? request.shown : *request.dark;
    // A scene goes through the desktop's own setter of one, each monitor its
    // part; the timers' words have --span, so each run cuts it again.
    const RequestSetter setter = request.span ? spanning : due.renditions.size() > 1 ? per_monitor : nullptr;
    if (setter) {
        // Where it fails, the road takes the timers away, as for any failure.
        return setter(files, WallpaperRequest{.monitors = request.monitors, .shown = due, .span = request.span});
    }
    const std::string path = (light ? both->light : both->dark).front().path;
    return Prepared{{path}, [one, path, monitors = request.monitors](const Wait& wait) { one(path, monitors, wait); }};
}

bool plasma_follows_the_sun() { return plasma_version() >= 605; }

Result<Prepared> prepare_plasma_day_night(Platform& files, const WallpaperRequest& request) {
    if (!plasma_follows_the_sun()) {
        return prepare_by_sun_timers(set_plasma_picture, prepare_plasma_package, prepare_plasma_scene, files, request);
    }
    // The package's two image folders, which Plasma itself switches by the
    // sun; for a scene, each screen's package of its part in both modes.
    auto prepared = request.span ? prepare_plasma_scene(files, request) : prepare_plasma_package(files, request);
    if (prepared) remove_sun_timers();
    return prepared;
}

void check_plasma_day_night(WallpaperDesktop& desktop) {
    check_plasma(desktop);
    // The shell's version is asked only where it decides: with a user
    // manager either road is open.
    if (!desktop.can.timed_day_night || user_manager_running()) return;
    if (!plasma_follows_the_sun()) check_sun_timers(desktop);
}

}  // namespace kavio
