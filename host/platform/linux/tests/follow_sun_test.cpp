// A picture that follows the sun, through the Linux road with hand-made
// plans: the units written for the user manager (checked by systemd-analyze),
// the mode a run sets at a given time on Xfce (its real settings service) and
// LXQt (a stand-in of its command), GNOME's timed XML as both of its keys,
// Plasma's package by the version of the shell, no user manager, and any
// other picture taking the timers away. The user manager and the Plasma
// shell are stand-ins on the test's private session bus.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "platform/linux/day_night_desktops.hpp"
#include "platform/linux/linux_platform.hpp"
#include "platform/linux/tests/local_clock.hpp"
#include "platform/linux/tests/private_session_bus.hpp"
#include "platform/linux/tests/settings_services.hpp"
#include "platform/linux/tests/stand_in_service.hpp"
#include "platform/linux/tests/temp_folder.hpp"
#include "platform/linux/tests/user_manager.hpp"

namespace kavio {
namespace {

namespace fs = std::filesystem;
using test_support::local_instant;
using test_support::StandInService;
using test_support::TempFolder;
using test_support::user_manager;
using Names = std::vector<std::string>;

constexpr const char* kPlasmaShell = R"(<node><interface name='org.kde.PlasmaShell'>
  <method name='evaluateScript'><arg type='s' direction='in'/><arg type='s' direction='out'/></method>
</interface></node>)";

TempFolder* scratch;

// Follows XDG_CONFIG_HOME, which main points into the scratch folder. GLib remembers the answer,
// so the variable has to be set before the first call.
fs::path units() { return fs::path(g_get_user_config_dir()) / "systemd/user"; }

// The units and the links that enable them, as names below the folder.
Names unit_files() {
    Names names;
    // No folder means no units. Without this the directory iterator would throw, and the tests
    // that expect nothing planned start from just this state.
    if (!fs::exists(units())) return names;
    for (const auto& entry : fs::recursive_directory_iterator(units())) {
        // The path is made relative by its text alone. fs::relative would resolve the links first
        // and turn "timers.target.wants/kavio-sun-daily.timer" into the name of the unit it points
        // to.
        if (!entry.is_directory()) names.push_back(entry.path().lexically_relative(units()));
    }
    // Directory order is unspecified, so the lists are compared sorted. By byte value '-' comes
    // before '.', which puts "kavio-sun-daily.timer" ahead of "kavio-sun.service" in the expected
    // names.
    std::sort(names.begin(), names.end());
    return names;
}

// A file that cannot be opened reads as empty text, so a missing unit or log shows up as a failed
// comparison and not as an exception.
std::string read_text(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The status stays -1 when the program could not be started at all.
struct Ran {
    int status = -1;
    std::string out, err;
};

// Starts the program directly, without a shell, and waits for it while collecting both outputs.
// The extra variables reach the child alone and leave the test's own environment as it was.
Ran run(const std::vector<std::string>& args, const std::vector<std::pair<const char*, std::string>>& env = {}) {
    GObjectHandle<GSubprocessLauncher> launcher(g_subprocess_launcher_new(
        static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_PIPE | G_SUBPROCESS_FLAGS_STDERR_PIPE)));
    for (const auto& [name, value] : env) g_subprocess_launcher_setenv(launcher.get(), name, value.c_str(), TRUE);
    // Borrows the characters of `args`, which outlives the call, and ends with the null pointer
    // that spawnv needs to find the end of the list.
    std::vector<const char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    argv.push_back(nullptr);
    GObjectHandle<GSubprocess> process(g_subprocess_launcher_spawnv(launcher.get(), argv.data(), nullptr));
    Ran ran;
    if (!process) return ran;
    gchar *out = nullptr, *err = nullptr;
    g_subprocess_communicate_utf8(process.get(), nullptr, nullptr, &out, &err, nullptr);
    // The temporary GText takes over `out` and lives to the end of this statement, so the text is
    // copied before it is released. `err` is released by hand below.
    ran.out = GText(out).get() ? out : "";
    ran.err = err ? err : "";
    g_free(err);
    // Allowed only once the process has ended, which the communicate call above has waited for.
    ran.status = g_subprocess_get_exit_status(process.get());
    return ran;
}

// 2027-06-21 in the test's zone: dawn 05:20, sunrise 05:50, sunset 20:40, dusk 21:10.
DayNightPlan plan_at(int hour, int minute) {
    // The times go in as midnight, next midnight, dawn, sunrise, sunset and dusk. They are the
    // same for every plan; the hour and minute move just the moment of the run, and so decide
    // which mode is due and which changes are still to come.
    const SunDay day{SunDay::Light::rises_and_sets,     local_instant(2027, 6, 21, 0, 0),
                     local_instant(2027, 6, 22, 0, 0),  local_instant(2027, 6, 21, 5, 20),
                     local_instant(2027, 6, 21, 5, 50), local_instant(2027, 6, 21, 20, 40),
                     local_instant(2027, 6, 21, 21, 10)};
    // The last part is the arguments with which the timers start the program again; the unit test
    // below looks for them in ExecStart.
    return {
        day, local_instant(2027, 6, 21, hour, minute), {"--set", "hills-fire", "--follow-sun", "--size", "screens"}};
}

// The two modes differ in their last byte, so a file read back tells which one it is. They are not
// whole pictures, which is enough where the road stores them as they are; scenes that get cut use
// solid_png.
const std::vector<std::uint8_t> kLightPng{137, 80, 1}, kDarkPng{137, 80, 2};

// A request as the command line makes it: both modes at the given sizes.
struct HandMade {
    // Each size adds one light and one dark file: 3440 by 1440 gives
    // "kavio-hills-fire-3440x1440.png" and "kavio-hills-fire-d-3440x1440.png". Without a plan the
    // request is an ordinary light picture.
    HandMade(std::optional<DayNightPlan> plan, const std::vector<PixelSize>& sizes) {
        for (const PixelSize size : sizes) {
            const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
            request.shown.renditions.push_back({size, "kavio-hills-fire-" + at + ".png", kLightPng});
            dark.renditions.push_back({size, "kavio-hills-fire-d-" + at + ".png", kDarkPng});
        }
        request.shown.stem = "kavio-hills-fire";
        dark.stem = "kavio-hills-fire-d";
        // The same two monitors side by side whatever sizes are given: the second starts at x =
        // 3440, where the first ends.
        request.monitors = {{"DP-1", 0, 0, 3440, 1440, 1, true}, {"HDMI-1", 3440, 0, 1080, 1920, 1, false}};
        request.day_night = std::move(plan);
        // Copied, not moved, so that a test can still go through `dark` afterwards to look for its
        // files. Without a plan the request carries no dark mode at all.
        if (request.day_night) request.dark = dark;
    }
    WallpaperRequest request;
    ModeRenditions dark;
};

// Turns the road's callback into a return value by running the main loop until the answer comes.
// Callers may pass a temporary platform: it lives to the end of their statement, and so through
// the whole wait.
Result<std::vector<std::string>> set(Platform& platform, const WallpaperRequest& request) {
    std::optional<Result<std::vector<std::string>>> answer;
    platform.wallpaper_road().set(request, [&](Result<std::vector<std::string>> given) { answer = std::move(given); });
    while (!answer) g_main_context_iteration(nullptr, TRUE);
    return *answer;
}

// For string properties alone, as the text is taken from the value without looking at its type. A
// property that does not exist reads "(none)".
std::string xfce_property(const char* property) {
    GObjectHandle<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    GVariantHandle reply(g_dbus_connection_call_sync(
        bus.get(), "org.xfce.Xfconf", "/org/xfce/Xfconf", "org.xfce.Xfconf", "GetProperty",
        g_variant_new("(ss)", "xfce4-desktop", property), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr));
    if (!reply) return "(none)";
    GVariant* value = nullptr;
    g_variant_get(reply.get(), "(v)", &value);
    std::string text = g_variant_get_string(value, nullptr);
    g_variant_unref(value);
    return text;
}

class SunRoads : public ::testing::Test {
protected:
    // The units lie in the configuration folder that all tests of the process share, unlike home_,
    // so what an earlier test planned would otherwise still be there.
    void SetUp() override { fs::remove_all(units()); }

    // The variable has to be set before the platform is made, since the platform reads the desktop
    // once, at that moment.
    std::unique_ptr<Platform> platform(const char* desktop) {
        g_setenv("XDG_CURRENT_DESKTOP", desktop, TRUE);
        return make_linux_platform(nullptr, UserFolders{home_ / "Downloads", home_ / ".cache"});
    }
    std::string folder() const { return home_ / ".cache/kavio"; }

    TempFolder home_;
};

// Installs the timers directly, with no desktop involved, and then lets systemd's own tool judge
// the files: first whether they are valid, then at which instant each calendar fires.
TEST_F(SunRoads, UnitsPassSystemdsOwnChecksAndFireAtTheLocalSunriseAndSunset) {
    const auto manager = user_manager();
    const DayNightPlan plan = plan_at(3, 0);
    ASSERT_TRUE(install_sun_timers(plan, SunTimers::sunrise_sunset_daily));
    EXPECT_EQ(unit_files(),
              (Names{"kavio-sun-daily.timer", "kavio-sun-sunrise.timer", "kavio-sun-sunset.timer", "kavio-sun.service",
                     "timers.target.wants/kavio-sun-daily.timer", "timers.target.wants/kavio-sun-sunrise.timer",
                     "timers.target.wants/kavio-sun-sunset.timer"}));
    // The order counts: the manager must reload before it restarts the timers, or it would still
    // work from the units it read earlier.
    EXPECT_EQ(manager->calls(), (Names{"Reload ()", "RestartUnit ('kavio-sun-daily.timer', 'replace')",
                                       "RestartUnit ('kavio-sun-sunrise.timer', 'replace')",
                                       "RestartUnit ('kavio-sun-sunset.timer', 'replace')"}));
    const std::string service = read_text(units() / "kavio-sun.service");
    // The program to run again is the running one, found through /proc/self/exe, so here it is
    // this test's own binary. Each argument is expected in quotes of its own.
    EXPECT_NE(service.find("ExecStart=\"" + fs::read_symlink("/proc/self/exe").string() +
                           "\" \"--set\" \"hills-fire\" \"--follow-sun\" \"--size\" \"screens\"\n"),
              std::string::npos)
        << service;

    const GText analyze(g_find_program_in_path("systemd-analyze"));
    ASSERT_TRUE(analyze) << "systemd-analyze comes with systemd (scripts/deps.sh)";
    // An empty runtime folder for the child alone, so that the check does not meet anything from
    // the session or the scratch folder.
    const TempFolder runtime;
    const Ran verified = run(
        {analyze.get(), "--user", "verify", units() / "kavio-sun.service", units() / "kavio-sun-sunrise.timer",
         units() / "kavio-sun-sunset.timer", units() / "kavio-sun-daily.timer"},
        {{"XDG_RUNTIME_DIR", runtime.path()}});
    EXPECT_EQ(verified.status, 0) << verified.err;
    // Warnings leave the exit status at 0, so the error output has to be empty as well.
    EXPECT_EQ(verified.err, "");

    // Each calendar read back by systemd in the test's zone, as the instant of the plan.
    auto utc = [](std::int64_t at) {
        // Spells an instant the way systemd-analyze prints it. Lisbon is an hour ahead of UTC in
        // June, so the sunrise at 05:50 becomes "Mon 2027-06-21 04:50:00 UTC". The English day
        // name comes from the C locale, which the test leaves in place.
        char text[64];
        const std::time_t t = at;
        std::strftime(text, sizeof text, "%a %Y-%m-%d %H:%M:%S UTC", std::gmtime(&t));
        return std::string(text);
    };
    const struct {
        const char* timer;
        std::string expected;  // the next time it fires, in UTC
    } timers[] = {
        {"kavio-sun-sunrise.timer", utc(plan.today.sunrise)},
        {"kavio-sun-sunset.timer", utc(plan.today.sunset)},
    };
    for (const auto& timer : timers) {
        const std::string text = read_text(units() / timer.timer);
        // "OnCalendar=" is 11 characters long, so the calendar starts right after it and runs to
        // the end of the line.
        const auto from = text.find("OnCalendar=") + 11;
        const std::string calendar = text.substr(from, text.find('\n', from) - from);
        // A calendar without a zone is read in the local one, so the child gets the test's TZ.
        // Printing the time in UTC as well lets the comparison catch a shift of an hour.
        const Ran read = run({analyze.get(), "calendar", calendar}, {{"TZ", g_getenv("TZ")}});
        EXPECT_EQ(read.status, 0) << read.err;
        EXPECT_NE(read.out.find("(in UTC): " + timer.expected), std::string::npos) << read.out;
    }
    const Ran daily = run({analyze.get(), "calendar", "*-*-* 00:01:00"});
    EXPECT_NE(daily.out.find("Normalized form: *-*-* 00:01:00"), std::string::npos) << daily.out;
    // The two lines are looked for together. With Persistent=true systemd makes up for a run
    // missed while the machine was off, as soon as the timer is active again.
    EXPECT_NE(read_text(units() / "kavio-sun-daily.timer").find("OnCalendar=*-*-* 00:01:00\nPersistent=true\n"),
              std::string::npos);
}

// A run sets the mode due then and plans only what is still to come today.
TEST_F(SunRoads, XfceAndLxqtGetTheModeDueAtOnceAndTheTimersStillToCome) {
    const auto manager = user_manager();
    const std::string bin = *scratch / "bin";
    fs::create_directories(bin);
    const std::string lxqt_log = *scratch / "pcmanfm-qt.log";
    // Logs just the second argument, the picture's path, as the first is the option. Each run
    // replaces the log, so a row sees its own picture.
    std::ofstream(bin + "/pcmanfm-qt") << "#!/bin/sh\nprintf '%s\\n' \"$2\" > " << lxqt_log << "\n";
    fs::permissions(bin + "/pcmanfm-qt", fs::perms::owner_all);
    const std::string path = g_getenv("PATH");
    g_setenv("PATH", (bin + ":" + path).c_str(), TRUE);
    const std::string wide_light = folder() + "/kavio-hills-fire-3440x1440.png",
                      tall_light = folder() + "/kavio-hills-fire-1080x1920.png",
                      wide_dark = folder() + "/kavio-hills-fire-d-3440x1440.png",
                      tall_dark = folder() + "/kavio-hills-fire-d-1080x1920.png";
    // The rows sit around the sunrise at 05:50 and the sunset at 20:40. At 5:00 the dark mode is
    // due with both changes ahead, at 12:00 the light one with the sunset ahead. At 20:40 exactly
    // the sunset counts as past: dark, with no timer but the daily one.
    const struct {
        const char* desktop;
        int hour, minute;
        std::vector<PixelSize> sizes;
        Names timers;  // beside the daily one
        std::function<void()> check;
    } cases[] = {
        {"XFCE",
         5,
         0,
         {{3440, 1440}, {1080, 1920}},
         {"kavio-sun-sunrise.timer", "kavio-sun-sunset.timer"},
         [&] {
             // Each monitor gets the file of its own size: the 3440 by 1440 one the wide picture,
             // the 1080 by 1920 one the tall.
             EXPECT_EQ(xfce_property("/backdrop/screen0/monitorDP-1/workspace0/last-image"), wide_dark);
             EXPECT_EQ(xfce_property("/backdrop/screen0/monitorHDMI-1/workspace0/last-image"), tall_dark);
         }},
        {"XFCE",
         12,
         0,
         {{3440, 1440}, {1080, 1920}},
         {"kavio-sun-sunset.timer"},
         [&] {
             EXPECT_EQ(xfce_property("/backdrop/screen0/monitorDP-1/workspace0/last-image"), wide_light);
             EXPECT_EQ(xfce_property("/backdrop/screen0/monitorHDMI-1/workspace0/last-image"), tall_light);
         }},
        {"XFCE",
         20,
         40,
         {{3440, 1440}, {1080, 1920}},
         {},
         [&] { EXPECT_EQ(xfce_property("/backdrop/screen0/monitorDP-1/workspace0/last-image"), wide_dark); }},
        {"LXQt",
         12,
         0,
         {{3440, 1440}},
         {"kavio-sun-sunset.timer"},
         [&] { EXPECT_EQ(read_text(lxqt_log), wide_light + "\n"); }},
        {"LXQt", 23, 0, {{3440, 1440}}, {}, [&] { EXPECT_EQ(read_text(lxqt_log), wide_dark + "\n"); }},
    };
    // The units are not cleared between the rows. The XFCE row at 12:00 therefore also needs the
    // sunrise timer written by the one at 5:00 to be gone.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.desktop) + " " + std::to_string(c.hour) + ":" + std::to_string(c.minute));
        const HandMade made(plan_at(c.hour, c.minute), c.sizes);
        auto given = set(*platform(c.desktop), made.request);
        ASSERT_TRUE(given) << given.error();
        c.check();
        Names expected = c.timers;
        expected.push_back("kavio-sun-daily.timer");
        Names found;
        for (const std::string& name : unit_files()) {
            // The links under timers.target.wants end in ".timer" too, so they are left out by
            // their beginning. The service falls out by its ending.
            if (name.ends_with(".timer") && !name.starts_with("timers.target")) found.push_back(name);
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
        // Both modes are there for the timers to come.
        for (const Rendition& r : made.dark.renditions) EXPECT_TRUE(fs::exists(folder() + "/" + r.file)) << r.file;
        for (const Rendition& r : made.request.shown.renditions) EXPECT_TRUE(fs::exists(folder() + "/" + r.file));
    }
    g_setenv("PATH", path.c_str(), TRUE);
}

// These desktops read one XML file that describes the whole day, so the road has no change of mode
// to time, just the file to write anew for the next day's sun.
TEST_F(SunRoads, GnomeMateAndCinnamonShowTheTimedXmlUnderEveryKeyRewrittenDaily) {
    const auto manager = user_manager();
    const HandMade made(plan_at(9, 0), {{3440, 1440}, {1080, 1920}});
    const std::string xml = folder() + "/kavio-hills-fire-sun.xml";
    const struct {
        const char* desktop;
        const BackgroundSchema& schema;
        std::vector<const char*> keys;
    } cases[] = {
        {"GNOME", kGnomeBackground, {"picture-uri", "picture-uri-dark"}},
        {"X-Cinnamon", kCinnamonBackground, {"picture-uri"}},
        {"MATE", kMateBackground, {"picture-filename"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desktop);
        // Clears the units of the row before, so the list checked at the end is what this
        // desktop's run planned.
        fs::remove_all(units());
        auto given = set(*platform(c.desktop), made.request);
        ASSERT_TRUE(given) << given.error();
        // The answer names the XML alone, not the pictures it refers to.
        EXPECT_EQ(*given, Names{xml});
        GObjectHandle<GSettings> settings(g_settings_new(c.schema.id));
        for (const char* key : c.keys) {
            // A leading '/' marks a plain path; anything else is turned back from a URI before the
            // comparison.
            const std::string value = GText(g_settings_get_string(settings.get(), key)).get();
            // The same file in either spelling (a value unchanged is written in the other).
            EXPECT_EQ(
                GText(value[0] == '/' ? g_strdup(value.c_str()) : g_filename_from_uri(value.c_str(), nullptr, nullptr))
                    .get(),
                xml)
                << key;
        }
        // In the order of the request's sizes, since the XML is compared character for character
        // and a different order could give another text.
        const std::vector<SizedFile> light = {{{3440, 1440}, folder() + "/kavio-hills-fire-3440x1440.png"},
                                              {{1080, 1920}, folder() + "/kavio-hills-fire-1080x1920.png"}};
        const std::vector<SizedFile> dark = {{{3440, 1440}, folder() + "/kavio-hills-fire-d-3440x1440.png"},
                                             {{1080, 1920}, folder() + "/kavio-hills-fire-d-1080x1920.png"}};
        // The expected text comes from the same function the road has at hand, so this checks
        // which day, files and schema went into it, not the form of the XML itself.
        EXPECT_EQ(read_text(xml), timed_background_for(c.schema, made.request.day_night->today, light, dark));
        // Only the daily rewrite: the desktop fades by itself.
        EXPECT_EQ(unit_files(),
                  (Names{"kavio-sun-daily.timer", "kavio-sun.service", "timers.target.wants/kavio-sun-daily.timer"}));
    }
}

// From 6.5 the package carries both modes and no unit is needed. Before that the package holds the
// mode due alone, and timers run the program again at the next change.
TEST_F(SunRoads, PlasmaSwitchesThePackageItselfFrom65AndByTimersBefore) {
    const auto manager = user_manager();
    StandInService shell("org.kde.plasmashell", "/PlasmaShell", kPlasmaShell,
                         [](const auto&) { return g_variant_new("(s)", ""); });
    const std::string bin = *scratch / "plasma-bin";
    fs::create_directories(bin);
    const std::string path = g_getenv("PATH");
    g_setenv("PATH", (bin + ":" + path).c_str(), TRUE);
    // The package is a folder named by the light mode's stem, without a size; the sizes are the
    // names of the pictures inside it.
    const std::string package = folder() + "/kavio-hills-fire";
    const struct {
        const char* version;
        Names images;
        Names units;
    } cases[] = {
        {"plasmashell 6.5.0",
         {"contents/images/1080x1920.png", "contents/images/3440x1440.png", "contents/images_dark/1080x1920.png",
          "contents/images_dark/3440x1440.png"},
         {}},
        // At noon the light mode alone, and a timer for the sunset.
        {"plasmashell 6.4.5",
         {"contents/images/1080x1920.png", "contents/images/3440x1440.png"},
         {"kavio-sun-daily.timer", "kavio-sun-sunset.timer", "kavio-sun.service",
          "timers.target.wants/kavio-sun-daily.timer", "timers.target.wants/kavio-sun-sunset.timer"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // Written anew for each row and before the platform is made, so that the platform finds
        // this version of the shell.
        std::ofstream(bin + "/plasmashell") << "#!/bin/sh\necho '" << c.version << "'\n";
        fs::permissions(bin + "/plasmashell", fs::perms::owner_all);
        auto road = platform("KDE");
        EXPECT_TRUE(road->wallpaper_road().desktop().can.timed_day_night);
        const HandMade made(plan_at(12, 0), {{3440, 1440}, {1080, 1920}});
        auto given = set(*road, made.request);
        ASSERT_TRUE(given) << given.error();
        // The package is not cleared between the rows: the one for 6.4.5 also needs the
        // images_dark folder left by 6.5.0 to be gone.
        Names images;
        for (const auto& entry : fs::recursive_directory_iterator(package + "/contents")) {
            if (entry.is_regular_file()) images.push_back(fs::relative(entry.path(), package));
        }
        std::sort(images.begin(), images.end());
        EXPECT_EQ(images, c.images);
        EXPECT_EQ(test_support::read_file(package + "/contents/images/3440x1440.png"), kLightPng);
        EXPECT_EQ(unit_files(), c.units);
    }
    g_setenv("PATH", path.c_str(), TRUE);
}

// A solid picture of the size, as a PNG the road can cut into parts.
std::vector<std::uint8_t> solid_png(PixelSize size, guint32 rgba) {
    // Three channels of 8 bits and no alpha, so the last byte of `rgba` has no effect on the
    // picture.
    GObjectHandle<GdkPixbuf> pixels(gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, size.width, size.height));
    gdk_pixbuf_fill(pixels.get(), rgba);
    gchar* bytes = nullptr;
    gsize length = 0;
    gdk_pixbuf_save_to_buffer(pixels.get(), &bytes, &length, "png", nullptr, nullptr);
    // The buffer belongs to the caller, so its bytes are copied before it is released.
    std::vector<std::uint8_t> png(bytes, bytes + length);
    g_free(bytes);
    return png;
}

// A scene across two small monitors by the sun, as the command line makes
// it: both modes drawn once at the layout's box of 50 × 30.
struct SceneBySun {
    SceneBySun() {
        // The box around the two monitors is 40 + 10 = 50 wide and as high as the taller one, 30.
        // The drawings must have exactly this size to be cut into parts.
        request.monitors = {{"DP-1", 0, 0, 40, 20, 1, true}, {"HDMI-1", 40, 0, 10, 30, 1, false}};
        request.shown = {"kavio-hills-fire", {{{50, 30}, "kavio-hills-fire-50x30.png", light}}};
        request.dark = ModeRenditions{"kavio-hills-fire-d", {{{50, 30}, "kavio-hills-fire-d-50x30.png", dark}}};
        request.day_night = plan_at(12, 0);
        // Replaces the arguments from plan_at, so that a run started by a timer asks for the scene
        // again and not for one picture per screen.
        request.day_night->rerun = {"--set", "hills-fire", "--follow-sun", "--span"};
        request.span = true;
    }
    // These are ready before the constructor's body runs, which copies them into the request. A
    // test that changes one later has to put it into the request again.
    std::vector<std::uint8_t> light = solid_png({50, 30}, 0xe0c080ff), dark = solid_png({50, 30}, 0x102040ff);
    WallpaperRequest request;
};

// Plasma 6.5 switches each screen's package of its part in both modes
// itself; an older one is set each screen's part of the mode due, by timers.
TEST_F(SunRoads, PlasmaGivesEachScreenItsPartOfTheSceneBySun) {
    const auto manager = user_manager();
    StandInService shell("org.kde.plasmashell", "/PlasmaShell", kPlasmaShell,
                         [](const auto&) { return g_variant_new("(s)", ""); });
    const std::string bin = *scratch / "plasma-scene-bin";
    fs::create_directories(bin);
    const std::string path = g_getenv("PATH");
    g_setenv("PATH", (bin + ":" + path).c_str(), TRUE);
    // A part's package is named by the stem, the box, the part's size and its place:
    // "50x30-10x30+40+0" is the 10 by 30 piece cut at x = 40, y = 0, which is HDMI-1's.
    const struct {
        const char* version;
        Names images;
        Names timers;
    } cases[] = {
        {"plasmashell 6.5.0",
         {"kavio-hills-fire-50x30-10x30+40+0/contents/images/10x30.png",
          "kavio-hills-fire-50x30-10x30+40+0/contents/images_dark/10x30.png",
          "kavio-hills-fire-50x30-40x20+0+0/contents/images/40x20.png",
          "kavio-hills-fire-50x30-40x20+0+0/contents/images_dark/40x20.png"},
         {}},
        // At noon the light mode's parts alone, and a timer for the sunset.
        {"plasmashell 6.4.5",
         {"kavio-hills-fire-50x30-10x30+40+0/contents/images/10x30.png",
          "kavio-hills-fire-50x30-40x20+0+0/contents/images/40x20.png"},
         {"kavio-sun-daily.timer", "kavio-sun-sunset.timer"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // Starts each row with an empty cache, so the packages listed below were made by this
        // version's run.
        fs::remove_all(folder());
        std::ofstream(bin + "/plasmashell") << "#!/bin/sh\necho '" << c.version << "'\n";
        fs::permissions(bin + "/plasmashell", fs::perms::owner_all);
        auto road = platform("KDE");
        const SceneBySun scene;
        auto given = set(*road, scene.request);
        ASSERT_TRUE(given) << given.error();
        Names images, timers;
        for (const auto& entry : fs::recursive_directory_iterator(folder())) {
            const std::string name = fs::relative(entry.path(), folder());
            // Keeps just the pictures inside packages; whatever else the road stores in the folder
            // is not compared.
            if (entry.is_regular_file() && name.find("/contents/") != std::string::npos) images.push_back(name);
        }
        std::sort(images.begin(), images.end());
        EXPECT_EQ(images, c.images);
        for (const std::string& unit : unit_files()) {
            if (unit.ends_with(".timer") && !unit.starts_with("timers.target")) timers.push_back(unit);
        }
        EXPECT_EQ(timers, c.timers);
        // The script gives each screen its package.
        const Names calls = shell.calls();
        ASSERT_FALSE(calls.empty());
        // The escaped quote at the end makes sure that the path stops at the package's folder, and
        // matches the quotes as the call is recorded.
        for (const char* part : {"/kavio-hills-fire-50x30-40x20+0+0\\\"", "/kavio-hills-fire-50x30-10x30+40+0\\\""}) {
            EXPECT_NE(calls.back().find(part), std::string::npos) << part << " in " << calls.back();
        }
    }
    g_setenv("PATH", path.c_str(), TRUE);
}

// The timers are planned before the mode due is set; where its setter then
// fails (the drawing cannot be cut into the monitors' parts), none is left.
TEST_F(SunRoads, ASceneThatCannotBeCutLeavesNoTimers) {
    const auto manager = user_manager();
    // The first drawing cannot be decoded. The second is a proper PNG, but 60 wide where the
    // monitors' box is 50, so it fails one step later with a message of its own.
    const struct {
        const char* what;
        std::vector<std::uint8_t> light;
        const char* told;
    } cases[] = {
        {"not a PNG", {137, 80, 78, 71, 13, 10, 26, 10, 1, 2, 3}, "a imagem desenhada não pôde ser lida"},
        {"not the layout's size", solid_png({60, 30}, 0xe0c080ff), "não tem o tamanho do conjunto dos monitores"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SceneBySun scene;
        scene.light = c.light;
        // The request holds its own copy of the bytes, so changing `light` alone would do nothing.
        // At noon the light mode is the one due, and so the one that gets cut.
        scene.request.shown.renditions.front().png = scene.light;
        auto given = set(*platform("XFCE"), scene.request);
        ASSERT_FALSE(given);
        EXPECT_NE(given.error().find(c.told), std::string::npos) << given.error();
        EXPECT_EQ(unit_files(), Names{});
    }
}

// A desktop with timers but no road for a scene refuses it, planning nothing.
TEST_F(SunRoads, ASceneWhereTheDesktopLaysNoneIsRefusedWithNothingPlanned) {
    const auto manager = user_manager();
    const SceneBySun scene;
    auto given = set(*platform("LXQt"), scene.request);
    ASSERT_FALSE(given);
    EXPECT_EQ(given.error(), "o desktop LXQt não estende uma só imagem por vários monitores");
    EXPECT_EQ(unit_files(), Names{});
    // The home is new for this test, so a missing folder shows that the refusal came before any
    // picture was stored.
    EXPECT_FALSE(fs::exists(folder()));
}

// Follows the sun first, so that there are timers to take away, then sets an ordinary picture on
// the same desktop. XFCE stands for the desktops switched by timers and GNOME for those with the
// timed XML.
TEST_F(SunRoads, AnyOtherPictureTakesTheTimersAway) {
    const auto manager = user_manager();
    const HandMade following(plan_at(12, 0), {{3440, 1440}, {1080, 1920}});
    for (const char* desktop : {"XFCE", "GNOME"}) {
        SCOPED_TRACE(desktop);
        ASSERT_TRUE(set(*platform(desktop), following.request));
        ASSERT_FALSE(unit_files().empty());
        // The same picture at every monitor's size, without the sun.
        const HandMade plain(std::nullopt, {{3440, 1440}, {1080, 1920}});
        auto given = set(*platform(desktop), plain.request);
        ASSERT_TRUE(given) << given.error();
        EXPECT_EQ(unit_files(), Names{});
        const Names calls = manager->calls();
        EXPECT_NE(std::find(calls.begin(), calls.end(), "StopUnit ('kavio-sun-daily.timer', 'replace')"), calls.end());
        // The reload comes last, once the files are gone, so that the manager forgets the units
        // too.
        EXPECT_EQ(calls.back(), "Reload ()");
    }
}

// Without a user manager nothing can run the timers: the desktop says so
// before anything is drawn, and a request that comes anyway plans nothing.
TEST_F(SunRoads, WithoutAUserManagerNothingIsPlanned) {
    for (const char* desktop : {"XFCE", "GNOME", "LXQt", "Budgie"}) {
        SCOPED_TRACE(desktop);
        auto road = platform(desktop);
        const WallpaperDesktop found = road->wallpaper_road().desktop();
        EXPECT_FALSE(found.can.timed_day_night);
        EXPECT_TRUE(found.missing.timed_day_night);
        EXPECT_NE(found.lacking.find("systemd --user"), std::string::npos) << found.lacking;
        const HandMade made(plan_at(12, 0), {{3440, 1440}});
        auto given = set(*road, made.request);
        EXPECT_FALSE(given);
        // EXPECT_FALSE lets the test go on after a failure, so the error is read only when there
        // is one.
        if (!given) {
            EXPECT_NE(given.error().find("systemd --user"), std::string::npos) << given.error();
        }
        EXPECT_EQ(unit_files(), Names{});
    }
    // Plasma 6.5 switches its package itself and needs no timer; an older one does.
    StandInService shell("org.kde.plasmashell", "/PlasmaShell", kPlasmaShell,
                         [](const auto&) { return g_variant_new("(s)", ""); });
    const std::string bin = *scratch / "old-and-new-plasma";
    fs::create_directories(bin);
    const std::string path = g_getenv("PATH");
    g_setenv("PATH", (bin + ":" + path).c_str(), TRUE);
    for (const auto& [version, can] : {std::pair{"plasmashell 6.5.1", true}, std::pair{"plasmashell 5.27.5", false}}) {
        std::ofstream(bin + "/plasmashell") << "#!/bin/sh\necho '" << version << "'\n";
        fs::permissions(bin + "/plasmashell", fs::perms::owner_all);
        EXPECT_EQ(platform("KDE")->wallpaper_road().desktop().can.timed_day_night, can) << version;
    }
    g_setenv("PATH", path.c_str(), TRUE);
    // Where only the portal sets the wallpaper, it asks the person each time: no road.
    auto portal_only = platform("Hyprland");
    EXPECT_FALSE(portal_only->wallpaper_road().desktop().can.timed_day_night);
}

// Each check adds its reason to those before: a Plasma before 6.5 without a
// user manager, whose lock screen shows a slideshow, tells both, as either
// ability may be the one asked for.
TEST_F(SunRoads, EachMissingAbilityKeepsItsReason) {
    StandInService shell("org.kde.plasmashell", "/PlasmaShell", kPlasmaShell,
                         [](const auto&) { return g_variant_new("(s)", ""); });
    const std::string bin = *scratch / "old-plasma";
    fs::create_directories(bin);
    std::ofstream(bin + "/plasmashell") << "#!/bin/sh\necho 'plasmashell 5.27.5'\n";
    fs::permissions(bin + "/plasmashell", fs::perms::owner_all);
    // Lies in the configuration folder shared by the tests, so it is removed again below, before
    // the checks; a lock screen's slideshow left there would show up in later tests.
    const fs::path lockerrc = fs::path(g_get_user_config_dir()) / "kscreenlockerrc";
    fs::create_directories(lockerrc.parent_path());
    std::ofstream(lockerrc) << "[Greeter]\nWallpaperPlugin=org.kde.slideshow\n";
    const std::string path = g_getenv("PATH");
    g_setenv("PATH", (bin + ":" + path).c_str(), TRUE);
    const WallpaperDesktop found = platform("KDE")->wallpaper_road().desktop();
    g_setenv("PATH", path.c_str(), TRUE);
    fs::remove(lockerrc);
    EXPECT_TRUE(found.missing.timed_day_night);
    EXPECT_TRUE(found.missing.lock_screen);
    const auto timers = found.lacking.find("systemd --user");
    const auto lock_screen = found.lacking.find("org.kde.slideshow");
    EXPECT_NE(timers, std::string::npos) << found.lacking;
    EXPECT_NE(lock_screen, std::string::npos) << found.lacking;
    // Searched from the timers' reason onwards, so the separator has to come after it. If that
    // reason is missing, the search starts past the end and fails as well.
    EXPECT_NE(found.lacking.find("; ", timers), std::string::npos) << found.lacking;
}

}  // namespace
}  // namespace kavio

// A private session bus with xfconfd and dconf on it, the settings of a
// scratch home, and a fixed time zone.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Destroyed last, after the services and the bus whose files it holds. The variables come
    // before both, so that everything started from here works in the scratch home and not in the
    // person's own.
    kavio::test_support::TempFolder scratch;
    kavio::scratch = &scratch;
    g_setenv("HOME", scratch.path().c_str(), TRUE);
    g_setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), TRUE);
    g_setenv("XDG_RUNTIME_DIR", scratch.path().c_str(), TRUE);
    g_setenv("GSETTINGS_BACKEND", "dconf", TRUE);
    // The plans are made from local times and the calendars are read in this zone. Its June offset
    // of one hour keeps local time and UTC apart, so mixing them up shows.
    g_setenv("TZ", "Europe/Lisbon", TRUE);
    // Makes the C library take up the new zone before the first local time is converted.
    tzset();
    kavio::test_support::PrivateSessionBus bus;
    const kavio::test_support::SettingsServices services;
    return RUN_ALL_TESTS();
}
