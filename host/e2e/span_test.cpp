// kavio --set --span on an X server with two monitors of different shapes,
// the portrait one placed lower than the ultrawide's top: the picture drawn
// once at the box of the layout, each monitor's part of it pixel for pixel
// that region of one drawing of the whole box, and each desktop's own road
// (dconf, xfconfd, the Plasma shell's stand-in) given the scene, also by the
// sun at a faked morning and evening.
#include <dlfcn.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "e2e/private_desktop_main.hpp"
#include "e2e/two_monitors.hpp"
#include "platform/linux/tests/user_manager.hpp"
#include "wallpaper/layout_box.hpp"

namespace kavio::e2e {
namespace {

namespace fs = std::filesystem;

// The layout: the ultrawide at the origin, the portrait monitor right of it
// and 480 pixels lower, so the box is 4520 × 2400 and its corner below the
// ultrawide is on no monitor.
constexpr int kPortraitTop = 480;
constexpr PixelRect kWide{0, 0, 3440, 1440};
constexpr PixelRect kTall{3440, kPortraitTop, 1080, 1920};
constexpr PixelSize kBox{4520, 2400};

// The file a setting names, however it spells it (a URI with or without a
// host, a path with "/./" in it: kavio spells a file anew where the same
// file is set again).
std::string file_named(const std::string& value) {
    GObjectHandle<GFile> file(value.starts_with("file:") ? g_file_new_for_uri(value.c_str())
                                                         : g_file_new_for_path(value.c_str()));
    return GText(g_file_get_path(file.get())).get();
}

GObjectHandle<GdkPixbuf> load_png(const std::string& path) {
    return GObjectHandle<GdkPixbuf>(gdk_pixbuf_new_from_file(path.c_str(), nullptr));
}

// Where `part` differs from `region` of `whole`, in words; empty where every
// pixel is the same.
std::string difference(GdkPixbuf* whole, const PixelRect& region, GdkPixbuf* part) {
    if (!whole || !part) return "a picture could not be read";
    if (gdk_pixbuf_get_width(part) != region.width || gdk_pixbuf_get_height(part) != region.height) {
        return "the part is " + std::to_string(gdk_pixbuf_get_width(part)) + "x" +
               std::to_string(gdk_pixbuf_get_height(part));
    }
    const int whole_channels = gdk_pixbuf_get_n_channels(whole), part_channels = gdk_pixbuf_get_n_channels(part);
    const guchar* whole_pixels = gdk_pixbuf_read_pixels(whole);
    const guchar* part_pixels = gdk_pixbuf_read_pixels(part);
    for (int y = 0; y < region.height; ++y) {
        for (int x = 0; x < region.width; ++x) {
            const guchar* a = whole_pixels + std::ptrdiff_t{region.y + y} * gdk_pixbuf_get_rowstride(whole) +
                              std::ptrdiff_t{region.x + x} * whole_channels;
            const guchar* b = part_pixels + std::ptrdiff_t{y} * gdk_pixbuf_get_rowstride(part) +
                              std::ptrdiff_t{x} * part_channels;
            if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) {
                return "the pixel at " + std::to_string(x) + "," + std::to_string(y) + " differs";
            }
        }
    }
    return "";
}

class SpanTest : public TwoMonitorTest {
protected:
    // One server and one drawing of each mode's box for the whole run.
    static void SetUpTestSuite() {
        // Wide enough for the portrait monitor to be moved beyond what a
        // picture's box can be.
        screens = new TwoMonitorX(kPortraitTop, 16520);
        drawings = new ScratchDir();
        if (screens->display().empty()) return;
        for (const char* picture : {"hills-fire", "hills-fire-d"}) {
            const std::string path = drawings->path() + "/" + picture + ".png";
            run_program({KAVIO_EXECUTABLE, "--export", picture, "--out", path, "--size", size_text(kBox)},
                        {"DISPLAY=" + screens->display()});
        }
    }
    static void TearDownTestSuite() {
        TwoMonitorTest::TearDownTestSuite();
        delete drawings;
        drawings = nullptr;
    }

    // The one drawing of the whole box the parts are held to.
    static std::string drawing(const std::string& picture) { return drawings->path() + "/" + picture + ".png"; }

    static inline ScratchDir* drawings = nullptr;
};

constexpr const char* kSceneNote =
    "A paisagem atravessa os 2 monitores: desenhada uma vez em 4520x2400, o retângulo que eles ocupam juntos.\n";

TEST_F(SpanTest, TheDesktopsThatLayAPictureOverTheLayoutGetItsBoxSpanned) {
    ASSERT_EQ(kavio({"--screens"}).out, "DUMMY0\t3440x1440\t0,0\tprincipal\nDUMMY1\t1080x1920\t3440,480\n");
    const std::string picture = folder_ + "/kavio-hills-fire-4520x2400.png";
    const struct {
        const char* desktop;
        const char* schema;
        std::vector<const char*> keys;
    } cases[] = {
        {"ubuntu:GNOME", "org.gnome.desktop.background", {"picture-uri", "picture-uri-dark"}},
        {"MATE", "org.mate.background", {"picture-filename"}},
        {"X-Cinnamon", "org.cinnamon.desktop.background", {"picture-uri"}},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder_);
        GObjectHandle<GSettings> settings(g_settings_new(c.schema));
        ASSERT_TRUE(g_settings_set_string(settings.get(), "picture-options", "zoom"));
        g_settings_sync();
        const ProgramRun run = kavio({"--set", "hills-fire", "--span"},
                                     {std::string("XDG_CURRENT_DESKTOP=") + c.desktop});
        ASSERT_EQ(exit_status(run), 0) << c.desktop << ": " << run.err;
        EXPECT_EQ(run.out, kSceneNote + std::string("Papel de parede definido: ") + picture + "\n") << c.desktop;
        EXPECT_EQ(written(), std::vector<std::string>{"kavio-hills-fire-4520x2400.png"}) << c.desktop;
        // The very file of one drawing of the box, byte for byte.
        EXPECT_EQ(read_text(picture), read_text(drawing("hills-fire"))) << c.desktop;
        for (const char* key : c.keys)
            EXPECT_EQ(file_named(setting(c.schema, key)), picture) << c.desktop << " " << key;
        EXPECT_EQ(setting(c.schema, "picture-options"), "spanned") << c.desktop;
    }
}

// After a scene, every set of a picture that is not one lays it as the
// desktop's default again (GNOME's, MATE's and Cinnamon's schemas: zoom), so a
// monitor's picture is not stretched over both monitors; a placement the
// person chose stays as it is.
TEST_F(SpanTest, EverySetThatIsNoSceneTakesTheSpanBackAndLeavesAChosenPlacement) {
    const std::vector<std::string> one_picture = {"--set", "hills-fire", "--size", "640x360"};
    const std::vector<std::vector<std::string>> plain_sets = {
        one_picture,
        {"--set", "hills-fire", "--size", "screens"},
        {"--set", "hills-fire", "--follow-theme", "--size", "640x360"},
    };
    const struct {
        const char* desktop;
        const char* schema;
        bool pair;
    } cases[] = {
        {"GNOME", "org.gnome.desktop.background", true},
        {"MATE", "org.mate.background", false},
        {"X-Cinnamon", "org.cinnamon.desktop.background", false},
    };
    for (const auto& c : cases) {
        const std::string desktop = std::string("XDG_CURRENT_DESKTOP=") + c.desktop;
        for (const auto& args : plain_sets) {
            if (!c.pair && args[2] == "--follow-theme") continue;
            const std::string trace = std::string(c.desktop) + ": " + args[2] + " " + args.back();
            const ProgramRun scene = kavio({"--set", "hills-fire", "--span"}, {desktop});
            ASSERT_EQ(exit_status(scene), 0) << trace << ": " << scene.err;
            ASSERT_EQ(setting(c.schema, "picture-options"), "spanned") << trace;
            const ProgramRun run = kavio(args, {desktop});
            ASSERT_EQ(exit_status(run), 0) << trace << ": " << run.err;
            EXPECT_EQ(setting(c.schema, "picture-options"), "zoom") << trace;
        }
        GObjectHandle<GSettings> settings(g_settings_new(c.schema));
        ASSERT_TRUE(g_settings_set_string(settings.get(), "picture-options", "centered"));
        g_settings_sync();
        const ProgramRun run = kavio(one_picture, {desktop});
        ASSERT_EQ(exit_status(run), 0) << c.desktop << ": " << run.err;
        EXPECT_EQ(setting(c.schema, "picture-options"), "centered") << c.desktop;
    }
}

// Where an administrator's dconf database locks the placement spanned, it
// stays so and the picture is set all the same: the put-back is no part of
// the set, and a locked key in the change would make the service refuse it.
TEST_F(SpanTest, APlacementLockedSpannedStaysAndThePictureIsSet) {
    const ScratchDir lockdown;
    const std::string keyfiles = lockdown.path() + "/keyfiles", db = lockdown.path() + "/lockdown";
    fs::create_directories(keyfiles + "/locks");
    std::ofstream(keyfiles + "/00-lock") << "[org/gnome/desktop/background]\npicture-options='spanned'\n";
    std::ofstream(keyfiles + "/locks/00-lock") << "/org/gnome/desktop/background/picture-options\n";
    const GText dconf(g_find_program_in_path("dconf"));
    ASSERT_TRUE(dconf) << "dconf comes with dconf-cli (scripts/deps.sh)";
    ASSERT_EQ(exit_status(run_program({dconf.get(), "compile", db, keyfiles}, {})), 0);
    std::ofstream(lockdown.path() + "/profile") << "user-db:user\nfile-db:" << db << "\n";
    const ProgramRun run = kavio({"--set", "hills-fire", "--size", "640x360"},
                                 {"XDG_CURRENT_DESKTOP=GNOME", "DCONF_PROFILE=" + lockdown.path() + "/profile"});
    ASSERT_EQ(exit_status(run), 0) << run.err;
    EXPECT_EQ(run.out, "Papel de parede definido: " + folder_ + "/kavio-hills-fire.png\n");
    EXPECT_EQ(file_named(setting("org.gnome.desktop.background", "picture-uri")), folder_ + "/kavio-hills-fire.png");
}

TEST_F(SpanTest, GnomeFollowsTheThemeWithASpannedPair) {
    const ProgramRun run = kavio({"--set", "hills-fire", "--span", "--follow-theme"}, {"XDG_CURRENT_DESKTOP=GNOME"});
    ASSERT_EQ(exit_status(run), 0) << run.err;
    const std::string light = folder_ + "/kavio-hills-fire-4520x2400.png",
                      dark = folder_ + "/kavio-hills-fire-d-4520x2400.png";
    EXPECT_EQ(written(),
              (std::vector<std::string>{"kavio-hills-fire-4520x2400.png", "kavio-hills-fire-d-4520x2400.png"}));
    EXPECT_EQ(read_text(dark), read_text(drawing("hills-fire-d")));
    EXPECT_EQ(file_named(setting("org.gnome.desktop.background", "picture-uri")), light);
    EXPECT_EQ(file_named(setting("org.gnome.desktop.background", "picture-uri-dark")), dark);
    EXPECT_EQ(setting("org.gnome.desktop.background", "picture-options"), "spanned");
}

// MATE's and Cinnamon's own background code (what their desktops draw the
// background with), given the picture spanned on this server: each monitor
// shows its own region of the picture, pixel for pixel.
TEST_F(SpanTest, MateAndCinnamonDrawEachMonitorsRegionOfTheSpannedPicture) {
    GdkDisplay* display = gdk_display_open(screens->display().c_str());
    ASSERT_TRUE(display);
    GdkWindow* root = gdk_screen_get_root_window(gdk_display_get_default_screen(display));
    const int width = gdk_window_get_width(root), height = gdk_window_get_height(root);
    ASSERT_EQ(std::pair(width, height), std::pair(kBox.width, kBox.height));
    const GObjectHandle<GdkPixbuf> picture = load_png(drawing("hills-fire"));
    const struct {
        const char* library;
        const char* prefix;
        int spanned;  // MateBGPlacement's SPANNED; CDesktopBackgroundStyle's SPANNED
    } desktops[] = {{"libmate-desktop-2.so.17", "mate_bg", 5}, {"libcinnamon-desktop.so.4", "gnome_bg", 6}};
    for (const auto& desktop : desktops) {
        void* library = dlopen(desktop.library, RTLD_NOW | RTLD_LOCAL);
        ASSERT_TRUE(library) << dlerror();
        auto symbol = [&](const char* name) { return dlsym(library, (desktop.prefix + std::string(name)).c_str()); };
        const auto make = reinterpret_cast<GObject* (*)()>(symbol("_new"));
        const auto set_file = reinterpret_cast<void (*)(GObject*, const char*)>(symbol("_set_filename"));
        const auto set_placement = reinterpret_cast<void (*)(GObject*, int)>(symbol("_set_placement"));
        const auto draw = reinterpret_cast<cairo_surface_t* (*)(GObject*, GdkWindow*, int, int, gboolean)>(
            symbol("_create_surface"));
        ASSERT_TRUE(make && set_file && set_placement && draw) << desktop.library;
        GObject* background = make();
        set_file(background, drawing("hills-fire").c_str());
        set_placement(background, desktop.spanned);
        cairo_surface_t* surface = draw(background, root, width, height, TRUE);
        const GObjectHandle<GdkPixbuf> drawn(gdk_pixbuf_get_from_surface(surface, 0, 0, width, height));
        for (const PixelRect& monitor : {kWide, kTall}) {
            const GObjectHandle<GdkPixbuf> shown(
                gdk_pixbuf_new_subpixbuf(drawn.get(), monitor.x, monitor.y, monitor.width, monitor.height));
            EXPECT_EQ(difference(picture.get(), monitor, shown.get()), "")
                << desktop.library << ": the monitor at " << monitor.x << "," << monitor.y;
        }
        cairo_surface_destroy(surface);
        g_object_unref(background);
        dlclose(library);
    }
    gdk_display_close(display);
}

TEST_F(SpanTest, XfceGivesEachMonitorsBackdropsItsPartShownAsItIs) {
    const XfconfService xfce;
    // The ultrawide's backdrops under its connector, the portrait monitor's
    // under its number, as versions of Xfce name them; the first spanning
    // the screens, which would stretch its picture over the whole screen.
    const std::string wide_backdrop = "/backdrop/screen0/monitorDUMMY0/workspace0/",
                      tall_backdrop = "/backdrop/screen0/monitor1/workspace0/";
    for (const std::string& backdrop : {wide_backdrop, tall_backdrop}) {
        g_variant_unref(xfconf("SetProperty", g_variant_new("(ssv)", "xfce4-desktop", (backdrop + "last-image").c_str(),
                                                            g_variant_new_string("/old.png"))));
    }
    g_variant_unref(xfconf(
        "SetProperty",
        g_variant_new("(ssv)", "xfce4-desktop", (wide_backdrop + "image-style").c_str(), g_variant_new_int32(6))));
    const ProgramRun run = kavio({"--set", "hills-fire", "--span"}, {"XDG_CURRENT_DESKTOP=XFCE"});
    ASSERT_EQ(exit_status(run), 0) << run.err;
    const std::string wide = folder_ + "/kavio-hills-fire-4520x2400-3440x1440+0+0.png",
                      tall = folder_ + "/kavio-hills-fire-4520x2400-1080x1920+3440+480.png";
    EXPECT_EQ(run.out, kSceneNote + std::string("Papel de parede definido: ") + wide +
                           "\nPapel de parede definido: " + tall + "\n");
    EXPECT_EQ(written(), (std::vector<std::string>{"kavio-hills-fire-4520x2400-1080x1920+3440+480.png",
                                                   "kavio-hills-fire-4520x2400-3440x1440+0+0.png"}));
    const GObjectHandle<GdkPixbuf> picture = load_png(drawing("hills-fire"));
    EXPECT_EQ(difference(picture.get(), kWide, load_png(wide).get()), "");
    EXPECT_EQ(difference(picture.get(), kTall, load_png(tall).get()), "");
    EXPECT_EQ(xfce_property(wide_backdrop + "last-image"), wide);
    EXPECT_EQ(xfce_property(tall_backdrop + "last-image"), tall);
    for (const std::string& backdrop : {wide_backdrop, tall_backdrop}) {
        GVariantHandle reply(
            xfconf("GetProperty", g_variant_new("(ss)", "xfce4-desktop", (backdrop + "image-style").c_str())));
        ASSERT_TRUE(reply) << backdrop;
        GVariantHandle style(g_variant_get_child_value(reply.get(), 0));
        GVariantHandle number(g_variant_get_variant(style.get()));
        EXPECT_EQ(g_variant_get_int32(number.get()), 5) << backdrop << ": zoomed";
    }
}

// The script the Plasma shell was given, run in Node against a stand-in of
// the shell's scripting: each desktop's screen and what it was given. The
// shell numbers its screens its own way (here the portrait monitor first);
// an older shell has no screenForConnector and is matched by geometry.
std::string run_plasma_script(const std::string& script, bool connectors) {
    const ScratchDir dir;
    std::ofstream(dir.path() + "/scene.js") << script;
    const std::string shell = std::string(R"(
const shown = [0, 1, -1, 1].map((screen) => ({
  screen,
  writeConfig(key, value) { this.given = this.currentConfigGroup.join('/') + '/' + key + '=' + value; },
}));
globalThis.desktops = () => shown;
globalThis.screenGeometry = (screen) => [
  {x: 3440, y: 480, width: 1080, height: 1920}, {x: 0, y: 0, width: 3440, height: 1440}][screen];
)") + (connectors ? "globalThis.screenForConnector = (name) => ({DUMMY1: 0, DUMMY0: 1})[name] ?? -1;\n" : "") +
                              R"(
(0, eval)(require('fs').readFileSync(process.argv[1], 'utf8'));
for (const d of shown) console.log(d.screen + ' ' + d.wallpaperPlugin + ' ' + d.given);
)";
    const GText node(g_find_program_in_path("node"));
    if (!node) return "no node";
    const ProgramRun run = run_program({node.get(), "-e", shell, dir.path() + "/scene.js"}, {});
    return run.out + run.err;
}

TEST_F(SpanTest, PlasmaGivesEachScreenAPackageOfItsPart) {
    test_support::StandInService plasma = plasma_shell();
    const std::string wide = folder_ + "/kavio-hills-fire-4520x2400-3440x1440+0+0",
                      tall = folder_ + "/kavio-hills-fire-4520x2400-1080x1920+3440+480";
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> files;
    } cases[] = {
        {{"--set", "hills-fire", "--span"},
         {"kavio-hills-fire-4520x2400-1080x1920+3440+480/contents/images/1080x1920.png",
          "kavio-hills-fire-4520x2400-1080x1920+3440+480/metadata.json",
          "kavio-hills-fire-4520x2400-3440x1440+0+0/contents/images/3440x1440.png",
          "kavio-hills-fire-4520x2400-3440x1440+0+0/metadata.json"}},
        // A pair: each screen's package holds its dark part too.
        {{"--set", "hills-fire", "--span", "--follow-theme"},
         {"kavio-hills-fire-4520x2400-1080x1920+3440+480/contents/images/1080x1920.png",
          "kavio-hills-fire-4520x2400-1080x1920+3440+480/contents/images_dark/1080x1920.png",
          "kavio-hills-fire-4520x2400-1080x1920+3440+480/metadata.json",
          "kavio-hills-fire-4520x2400-3440x1440+0+0/contents/images/3440x1440.png",
          "kavio-hills-fire-4520x2400-3440x1440+0+0/contents/images_dark/3440x1440.png",
          "kavio-hills-fire-4520x2400-3440x1440+0+0/metadata.json"}},
    };
    for (const auto& c : cases) {
        const std::size_t before = plasma.calls().size();
        fs::remove_all(folder_);
        const ProgramRun run = kavio(c.args, {"XDG_CURRENT_DESKTOP=KDE"});
        ASSERT_EQ(exit_status(run), 0) << run.err;
        EXPECT_EQ(run.out, kSceneNote + std::string("Papel de parede definido: ") + wide +
                               "\nPapel de parede definido: " + tall + "\n");
        EXPECT_EQ(written(), c.files);
        const GObjectHandle<GdkPixbuf> light = load_png(drawing("hills-fire"));
        EXPECT_EQ(difference(light.get(), kWide, load_png(wide + "/contents/images/3440x1440.png").get()), "");
        EXPECT_EQ(difference(light.get(), kTall, load_png(tall + "/contents/images/1080x1920.png").get()), "");
        if (c.args.size() == 4) {
            const GObjectHandle<GdkPixbuf> dark = load_png(drawing("hills-fire-d"));
            EXPECT_EQ(difference(dark.get(), kTall, load_png(tall + "/contents/images_dark/1080x1920.png").get()), "");
        }
        ASSERT_EQ(plasma.calls().size(), before + 1);
        // The call as the stand-in printed it: the method and its one string.
        const std::string call = plasma.calls().back();
        GVariantHandle parameters(
            g_variant_parse(nullptr, call.substr(call.find(' ') + 1).c_str(), nullptr, nullptr, nullptr));
        ASSERT_TRUE(parameters) << call;
        const std::string script = g_variant_get_string(g_variant_get_child_value(parameters.get(), 0), nullptr);
        const std::string image = " org.kde.image Wallpaper/org.kde.image/General/Image=";
        const std::string expected = "0" + image + uri_of(tall) + "\n1" + image + uri_of(wide) +
                                     "\n-1 undefined undefined\n1" + image + uri_of(wide) + "\n";
        EXPECT_EQ(run_plasma_script(script, true), expected) << script;
        EXPECT_EQ(run_plasma_script(script, false), expected) << "by geometry";
    }
}

TEST_F(SpanTest, ADesktopWithoutARoadIsRefusedBeforeDrawingAndNothingIsWritten) {
    for (const char* desktop : {"LXQt", "Hyprland"}) {
        const ProgramRun run = kavio({"--set", "hills-fire", "--span"},
                                     {std::string("XDG_CURRENT_DESKTOP=") + desktop});
        EXPECT_EQ(exit_status(run), 2) << desktop;
        EXPECT_TRUE(run.err.ends_with("\nkavio: o desktop " + std::string(desktop) +
                                      " não estende uma só imagem por vários monitores; use --size screens, que "
                                      "desenha a imagem no tamanho do monitor principal\n"))
            << run.err;
        EXPECT_EQ(run.out, "") << desktop;
        EXPECT_EQ(written(), std::vector<std::string>{}) << desktop;
    }
}

// Following the sun, at a faked morning or evening (libfaketime) in Lisbon's
// zone, with a stand-in of the user manager on the run's bus recording the
// timers it is asked to start.
class SpanBySunTest : public SpanTest {
protected:
    static constexpr const char* kFakeTime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";
    static constexpr const char* kMorning = "2027-06-21 08:00:00";  // sunrise about 06:12, sunset 21:05
    static constexpr const char* kEvening = "2027-06-21 22:30:00";

    void SetUp() override {
        SpanTest::SetUp();
        if (!fs::exists(kFakeTime)) GTEST_SKIP() << kFakeTime << " is missing: bash scripts/deps.sh";
        fs::remove_all(units_);
    }
    void TearDown() override { fs::remove_all(units_); }

    ProgramRun kavio_at(const char* when, const std::string& desktop, const char* picture) {
        return kavio({"--set", picture, "--span", "--follow-sun"},
                     {"XDG_CURRENT_DESKTOP=" + desktop, "TZ=Europe/Lisbon", std::string("LD_PRELOAD=") + kFakeTime,
                      std::string("FAKETIME=@") + when});
    }

    std::string service_unit() const { return read_text(units_ / "kavio-sun.service"); }

    const fs::path units_ = fs::path(g_get_user_config_dir()) / "systemd/user";
};

// GNOME fades a timed XML by itself: each mode named once, at the layout's
// box, and the XML laid over the whole layout in the same change.
TEST_F(SpanBySunTest, GnomeGetsTheTimedXmlOfTheBoxSpanned) {
    const auto manager = test_support::user_manager();
    GObjectHandle<GSettings> settings(g_settings_new("org.gnome.desktop.background"));
    ASSERT_TRUE(g_settings_set_string(settings.get(), "picture-options", "zoom"));
    g_settings_sync();
    const ProgramRun run = kavio_at(kMorning, "GNOME", "hills-fire-d");
    ASSERT_EQ(exit_status(run), 0) << run.err;
    const std::string xml = folder_ + "/kavio-hills-fire-sun.xml";
    EXPECT_TRUE(run.out.starts_with(kSceneNote + std::string("Papel de parede definido: ") + xml + "\n")) << run.out;
    for (const char* key : {"picture-uri", "picture-uri-dark"})
        EXPECT_EQ(file_named(setting("org.gnome.desktop.background", key)), xml) << key;
    EXPECT_EQ(setting("org.gnome.desktop.background", "picture-options"), "spanned");
    EXPECT_EQ(written(), (std::vector<std::string>{"kavio-hills-fire-4520x2400.png", "kavio-hills-fire-d-4520x2400.png",
                                                   "kavio-hills-fire-sun.xml"}));
    EXPECT_EQ(read_text(folder_ + "/kavio-hills-fire-4520x2400.png"), read_text(drawing("hills-fire")));
    // Every size the XML names is the box's.
    const std::string text = read_text(xml);
    const std::string box_size = "<size width=\"4520\" height=\"2400\">";
    for (std::size_t at = text.find("<size "); at != std::string::npos; at = text.find("<size ", at + 1)) {
        EXPECT_EQ(text.compare(at, box_size.size(), box_size), 0) << text.substr(at, 40);
    }
    EXPECT_NE(text.find("<size "), std::string::npos) << text;
    // GNOME's own reader, asked for the screen's box at that hour, shows the
    // light picture, no fade under way.
    const ProgramRun shown = run_program(
        {KAVIO_SLIDE_PROBE, xml, "4520", "2400"},
        {"TZ=Europe/Lisbon", std::string("LD_PRELOAD=") + kFakeTime, std::string("FAKETIME=@") + kMorning});
    const std::string stays = folder_ + "/kavio-hills-fire-4520x2400.png - ";
    EXPECT_TRUE(shown.out.starts_with(stays) && shown.out.ends_with(" 1\n")) << shown.out << shown.err;
    EXPECT_NE(service_unit().find("\"--set\" \"hills-fire-d\" \"--follow-sun\" \"--span\"\n"), std::string::npos)
        << service_unit();
}

// Xfce shows each monitor a picture of its own: the mode due given as each
// monitor's part of it, and the timers run it again with --span.
TEST_F(SpanBySunTest, XfceGivesEachMonitorItsPartOfTheModeDue) {
    const XfconfService xfce;
    const auto manager = test_support::user_manager();
    const std::string wide_backdrop = "/backdrop/screen0/monitorDUMMY0/workspace0/last-image",
                      tall_backdrop = "/backdrop/screen0/monitorDUMMY1/workspace0/last-image";
    for (const auto& [when, picture] : {std::pair{kMorning, "hills-fire"}, {kEvening, "hills-fire-d"}}) {
        SCOPED_TRACE(when);
        fs::remove_all(folder_);
        const ProgramRun run = kavio_at(when, "XFCE", "hills-fire");
        ASSERT_EQ(exit_status(run), 0) << run.err;
        const std::string stem = folder_ + "/kavio-" + picture + "-4520x2400-";
        const std::string wide = stem + "3440x1440+0+0.png", tall = stem + "1080x1920+3440+480.png";
        EXPECT_TRUE(run.out.starts_with(kSceneNote + std::string("Papel de parede definido: ") + wide +
                                        "\nPapel de parede definido: " + tall + "\n"))
            << run.out;
        EXPECT_EQ(xfce_property(wide_backdrop), wide);
        EXPECT_EQ(xfce_property(tall_backdrop), tall);
        const GObjectHandle<GdkPixbuf> whole = load_png(drawing(picture));
        EXPECT_EQ(difference(whole.get(), kWide, load_png(wide).get()), "");
        EXPECT_EQ(difference(whole.get(), kTall, load_png(tall).get()), "");
        EXPECT_NE(service_unit().find("\"--set\" \"hills-fire\" \"--follow-sun\" \"--span\"\n"), std::string::npos)
            << service_unit();
    }
}

// The portrait monitor moved far right for a moment: the box is then wider
// than a picture can be.
TEST_F(SpanTest, ALayoutBeyondWhatAPictureCanBeIsRefusedBeforeDrawing) {
    const GText xrandr(g_find_program_in_path("xrandr"));
    ASSERT_TRUE(xrandr);
    auto place = [&](const std::string& position) {
        return exit_status(
            run_program({xrandr.get(), "--output", "DUMMY1", "--pos", position}, {"DISPLAY=" + screens->display()}));
    };
    ASSERT_EQ(place("15400x480"), 0);
    const ProgramRun run = kavio({"--set", "hills-fire", "--span"}, {"XDG_CURRENT_DESKTOP=GNOME"});
    ASSERT_EQ(place("3440x480"), 0);
    EXPECT_EQ(exit_status(run), 2);
    EXPECT_TRUE(run.err.ends_with(
        "\nkavio: os monitores juntos ocupam 16480x2400, fora do que uma só imagem pode ter (cada lado de 16 a "
        "16384 pixels); use --size screens, que dá a cada monitor a imagem no tamanho dele\n"))
        << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(written(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kavio::e2e

// The run's own home, session bus and dconf-service.
int main(int argc, char** argv) { return kavio::e2e::run_in_private_desktop(argc, argv); }
