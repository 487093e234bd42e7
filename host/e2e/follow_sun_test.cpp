// kavio --set --follow-sun run as a user runs it, at a faked morning and
// evening (libfaketime) in a fixed zone: on GNOME (dconf on the run's own
// bus) the timed XML under both keys, read back by GNOME's own reader at
// that time, and the daily timer; on Xfce (its xfconfd) the mode due on the
// monitor and the timers still to come; any other picture ending them; and,
// with no user manager, a refusal before anything is drawn; and the timed XML
// as MATE's and Cinnamon's own background code draws it, winter and summer.
// The user manager is a stand-in on the run's bus recording what it is asked.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/desktop_services.hpp"
#include "e2e/file_text.hpp"
#include "e2e/host_fixture.hpp"
#include "e2e/private_desktop_main.hpp"
#include "e2e/program_run.hpp"
#include "platform/linux/day_night_desktops.hpp"
#include "platform/linux/glib_handles.hpp"
#include "platform/linux/tests/local_clock.hpp"
#include "platform/linux/tests/user_manager.hpp"

namespace kavio::e2e {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using test_support::user_manager;

constexpr const char* kFakeTime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";
constexpr const char* kZone = "Europe/Lisbon";  // 21 June 2027: sunrise about 06:12, sunset 21:05
constexpr const char* kMorning = "2027-06-21 08:00:00";
constexpr const char* kEvening = "2027-06-21 22:30:00";

class FollowSunTest : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kFakeTime)) GTEST_SKIP() << kFakeTime << " is missing: bash scripts/deps.sh";
        fs::remove_all(folder_);
        fs::remove_all(units_);
    }

    // kavio at `when`, local time in the zone, as libfaketime reads it.
    ProgramRun kavio(std::vector<std::string> args, const std::string& desktop, const std::string& when) {
        args.insert(args.begin(), KAVIO_EXECUTABLE);
        return run_program(args, {"XDG_CURRENT_DESKTOP=" + desktop, std::string("TZ=") + kZone,
                                  std::string("LD_PRELOAD=") + kFakeTime, "FAKETIME=@" + when});
    }

    // What GNOME's own reader shows a monitor of this size at `when`.
    std::string gnome_shows(const std::string& xml, const std::string& when, int width, int height) {
        const ProgramRun run = run_program(
            {KAVIO_SLIDE_PROBE, xml, std::to_string(width), std::to_string(height)},
            {std::string("TZ=") + kZone, std::string("LD_PRELOAD=") + kFakeTime, "FAKETIME=@" + when});
        return run.out;
    }

    Names timers() const {
        Names names;
        if (!fs::exists(units_)) return names;
        for (const auto& entry : fs::directory_iterator(units_)) {
            if (entry.path().extension() == ".timer") names.push_back(entry.path().filename());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    const std::string folder_ = std::string(g_get_home_dir()) + "/.cache/kavio";
    const fs::path units_ = fs::path(g_get_user_config_dir()) / "systemd/user";
};

TEST_F(FollowSunTest, GnomeShowsTheTimedXmlWhichItsReaderFollowsMorningAndEvening) {
    const auto manager = user_manager();
    const std::string xml = folder_ + "/kavio-hills-fire-sun.xml";
    const std::string light = folder_ + "/kavio-hills-fire-640x360.png",
                      dark = folder_ + "/kavio-hills-fire-d-640x360.png";
    for (const char* when : {kMorning, kEvening}) {
        SCOPED_TRACE(when);
        const ProgramRun run = kavio({"--set", "hills-fire-d", "--follow-sun", "--size", "640x360"}, "GNOME", when);
        ASSERT_EQ(exit_status(run), 0) << run.err;
        EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), "Papel de parede definido: " + xml + "\n");
        for (const char* key : {"picture-uri", "picture-uri-dark"}) {
            const std::string value = setting("org.gnome.desktop.background", key);
            EXPECT_EQ(GText(g_filename_from_uri(value.c_str(), nullptr, nullptr)).get(), xml) << key;
        }
        const std::string text = read_text(xml);
        EXPECT_NE(text.find("<year>2027</year>\n    <month>6</month>\n    <day>21</day>\n    <hour>0</hour>"),
                  std::string::npos)
            << text;
        const bool morning = when == kMorning;
        // The picture that stays at that hour: no fade under way.
        const std::string shown = gnome_shows(xml, when, 640, 360);
        EXPECT_EQ(shown.substr(0, shown.find(' ')), morning ? light : dark) << shown;
        EXPECT_EQ(shown.substr(shown.rfind(' ')), " 1\n") << shown;
        EXPECT_EQ(timers(), Names{"kavio-sun-daily.timer"});
        const std::string service = read_text(units_ / "kavio-sun.service");
        EXPECT_NE(service.find("ExecStart=\"" + fs::canonical(KAVIO_EXECUTABLE).string() +
                               "\" \"--set\" \"hills-fire-d\" \"--follow-sun\" \"--size\" \"640x360\"\n"),
                  std::string::npos)
            << service;
    }
}

TEST_F(FollowSunTest, XfceGetsTheModeDueAtOnceAndTheTimersStillToComeAndAnotherPictureEndsThem) {
    const XfconfService xfce;
    const auto manager = user_manager();
    const struct {
        const char* when;
        const char* file;
        Names timers;
    } cases[] = {
        {kMorning, "kavio-hills-fire-1920x1080.png", {"kavio-sun-daily.timer", "kavio-sun-sunset.timer"}},
        {kEvening, "kavio-hills-fire-d-1920x1080.png", {"kavio-sun-daily.timer"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        const ProgramRun run = kavio({"--set", "hills-fire", "--follow-sun", "--size", "screens"}, "XFCE", c.when);
        ASSERT_EQ(exit_status(run), 0) << run.err;
        EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1),
                  "Papel de parede definido: " + folder_ + "/" + c.file + "\n");
        // Xvfb's one screen, which Xfce names by its connector.
        GVariantHandle all(xfconf("GetAllProperties", g_variant_new("(ss)", "xfce4-desktop", "/backdrop")));
        ASSERT_TRUE(all);
        GVariantIter* properties = nullptr;
        g_variant_get(all.get(), "(a{sv})", &properties);
        const gchar* key = nullptr;
        GVariant* value = nullptr;
        int images = 0;
        while (g_variant_iter_loop(properties, "{&sv}", &key, &value)) {
            if (std::string(key).ends_with("/last-image")) {
                ++images;
                EXPECT_EQ(std::string(g_variant_get_string(value, nullptr)), folder_ + "/" + c.file) << key;
            }
        }
        g_variant_iter_free(properties);
        EXPECT_GE(images, 1);
        EXPECT_EQ(timers(), c.timers);
        // Both modes are written for the timers to come.
        for (const char* mode : {"kavio-hills-fire-1920x1080.png", "kavio-hills-fire-d-1920x1080.png"}) {
            EXPECT_TRUE(fs::exists(folder_ + "/" + mode)) << mode;
        }
    }
    const ProgramRun plain = kavio({"--set", "wave-toxic", "--size", "640x360"}, "XFCE", kEvening);
    ASSERT_EQ(exit_status(plain), 0) << plain.err;
    EXPECT_EQ(timers(), Names{});
    EXPECT_FALSE(fs::exists(units_ / "kavio-sun.service"));
    const Names calls = manager->calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "StopUnit ('kavio-sun-daily.timer', 'replace')"), calls.end());
}

TEST_F(FollowSunTest, WithoutAUserManagerItIsRefusedBeforeDrawing) {
    const XfconfService xfce;
    for (const char* desktop : {"XFCE", "GNOME"}) {
        const ProgramRun run = kavio({"--set", "hills-fire", "--follow-sun"}, desktop, kMorning);
        EXPECT_EQ(exit_status(run), 2) << desktop;
        EXPECT_NE(run.err.find("systemd --user"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(fs::exists(folder_)) << desktop << ": nothing drawn or written";
        EXPECT_EQ(timers(), Names{});
    }
}

// An instant of the test's day in `month`.
std::int64_t local(int month, int hour, int minute) {
    return test_support::local_instant(2027, month, 3, hour, minute);
}

std::string faked(std::int64_t at) {
    char text[32];
    const std::time_t t = at;
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", std::localtime(&t));
    return text;
}

// Their readers take the XML's start their own way (the epoch's summer-time
// flag kept, MATE's hour read one less): on summer time and off it, each
// draws night, the middle of dawn, noon, a quarter into dusk and 23:59.
TEST_F(FollowSunTest, MateAndCinnamonDrawTheTimedXmlAtItsTimesInWinterAndSummer) {
    fs::create_directories(folder_);
    const std::vector<SizedFile> light = {{{64, 64}, folder_ + "/white.png"}},
                                 dark = {{{64, 64}, folder_ + "/black.png"}};
    for (const auto& [file, colour] : {std::pair{light[0], 0xffffffffu}, std::pair{dark[0], 0x000000ffu}}) {
        GObjectHandle<GdkPixbuf> picture(gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 64, 64));
        gdk_pixbuf_fill(picture.get(), colour);
        ASSERT_TRUE(gdk_pixbuf_save(picture.get(), file.path.c_str(), "png", nullptr, nullptr));
    }
    const struct {
        const char* desktop;
        const BackgroundSchema& schema;
        const char* library;
        const char* prefix;
        const char* zoom;  // MateBGPlacement's ZOOMED; GDesktopBackgroundStyle's ZOOM
    } desktops[] = {{"MATE", kMateBackground, "libmate-desktop-2.so.17", "mate_bg", "1"},
                    {"Cinnamon", kCinnamonBackground, "libcinnamon-desktop.so.4", "gnome_bg", "5"}};
    for (const char* zone : {"Europe/Berlin", "Australia/Sydney", "America/Sao_Paulo"}) {
        const test_support::TimeZone in_zone(zone);
        for (const int month : {1, 7}) {
            // Dawn 06:00, sunrise 07:00, sunset 18:00, dusk 19:00.
            const SunDay day{SunDay::Light::rises_and_sets,
                             local(month, 0, 0),
                             local(month, 24, 0),
                             local(month, 6, 0),
                             local(month, 7, 0),
                             local(month, 18, 0),
                             local(month, 19, 0)};
            const struct {
                int hour, minute, red;
            } times[] = {{3, 0, 0}, {6, 30, 128}, {12, 0, 255}, {18, 15, 191}, {23, 59, 0}};
            for (const auto& desktop : desktops) {
                const std::string xml = folder_ + "/" + desktop.prefix + ".xml";
                std::ofstream(xml) << timed_background_for(desktop.schema, day, light, dark);
                for (const auto& time : times) {
                    const std::string when = faked(local(month, time.hour, time.minute));
                    const ProgramRun drawn = run_program(
                        {KAVIO_DRAW_PROBE, desktop.library, desktop.prefix, desktop.zoom, xml},
                        {std::string("TZ=") + zone, std::string("LD_PRELOAD=") + kFakeTime, "FAKETIME=@" + when});
                    ASSERT_EQ(exit_status(drawn), 0) << desktop.library << ": " << drawn.err;
                    EXPECT_NEAR(std::atoi(drawn.out.c_str()), time.red, 3)
                        << desktop.desktop << " in " << zone << " at " << when;
                }
            }
        }
    }
}

}  // namespace
}  // namespace kavio::e2e

// The run's own home, session bus and dconf-service.
int main(int argc, char** argv) { return kavio::e2e::run_in_private_desktop(argc, argv); }
