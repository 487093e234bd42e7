// kavio with --screens, --size screens and --follow-theme on an X server with
// two monitors of different shapes (Xorg's dummy driver, whose outputs RandR
// can place side by side, unlike Xvfb's): the monitors listed, each distinct
// size drawn once, and each desktop's own road given the right keys and files,
// on a session bus and settings services of the run's own.
#include <dlfcn.h>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/host_fixture.hpp"
#include "e2e/private_desktop_main.hpp"
#include "e2e/program_run.hpp"
#include "e2e/two_monitors.hpp"
#include "platform/linux/tests/stand_in_service.hpp"
#include "wallpaper/desktop_formats.hpp"

namespace kavio::e2e {
namespace {

namespace fs = std::filesystem;

class ScreensTest : public TwoMonitorTest {
protected:
    // One server for the whole run: it takes a second or two to start.
    static void SetUpTestSuite() { screens = new TwoMonitorX(); }
};

TEST_F(ScreensTest, ScreensListsBothMonitorsInPhysicalPixelsAtEachScale) {
    for (const char* scale : {"GDK_SCALE=1", "GDK_SCALE=2"}) {
        const ProgramRun run = kavio({"--screens"}, {scale});
        ASSERT_EQ(exit_status(run), 0) << scale << ": " << run.err;
        EXPECT_EQ(run.out, "DUMMY0\t3440x1440\t0,0\tprincipal\nDUMMY1\t1080x1920\t3440,0\n") << scale;
    }
}

TEST_F(ScreensTest, GnomeGetsForEachModeAnXmlNamingEachSizeDrawnOnce) {
    const ProgramRun run = kavio({"--set", "hills-fire-d", "--size", "screens", "--follow-theme"},
                                 {"XDG_CURRENT_DESKTOP=ubuntu:GNOME", "GDK_SCALE=2"});
    ASSERT_EQ(exit_status(run), 0) << run.err;
    EXPECT_EQ(run.out, "Papel de parede definido: " + folder_ +
                           "/kavio-hills-fire.xml\nPapel de parede definido: " + folder_ + "/kavio-hills-fire-d.xml\n");
    EXPECT_EQ(written(),
              (std::vector<std::string>{"kavio-hills-fire-1080x1920.png", "kavio-hills-fire-3440x1440.png",
                                        "kavio-hills-fire-d-1080x1920.png", "kavio-hills-fire-d-3440x1440.png",
                                        "kavio-hills-fire-d.xml", "kavio-hills-fire.xml"}));
    for (const char* stem : {"kavio-hills-fire", "kavio-hills-fire-d"}) {
        const std::string wide = folder_ + "/" + stem + "-3440x1440.png",
                          tall = folder_ + "/" + stem + "-1080x1920.png";
        EXPECT_EQ(png_size(wide), std::pair(3440, 1440));
        EXPECT_EQ(png_size(tall), std::pair(1080, 1920));
        const std::vector<SizedFile> files = {{{3440, 1440}, wide}, {{1080, 1920}, tall}};
        EXPECT_EQ(read_text(folder_ + "/" + stem + ".xml"), background_xml(files));
    }
    EXPECT_EQ(setting("org.gnome.desktop.background", "picture-uri"), uri_of(folder_ + "/kavio-hills-fire.xml"));
    EXPECT_EQ(setting("org.gnome.desktop.background", "picture-uri-dark"), uri_of(folder_ + "/kavio-hills-fire-d.xml"));
}

// A dconf profile for kavio alone in which an administrator's database locks
// GNOME's dark picture, as a lockdown does; dconf refuses the locked key's
// writes in the writing process, so the test's own process may still write.
class DarkPictureLocked {
public:
    DarkPictureLocked() {
        const std::string keyfiles = dir_.path() + "/keyfiles";
        fs::create_directories(keyfiles + "/locks");
        std::ofstream(keyfiles + "/00-lock") << "[org/gnome/desktop/background]\n"
                                                "picture-uri-dark='file:///usr/share/backgrounds/company.png'\n";
        std::ofstream(keyfiles + "/locks/00-lock") << "/org/gnome/desktop/background/picture-uri-dark\n";
        const std::string db = dir_.path() + "/lockdown";
        const GText dconf(g_find_program_in_path("dconf"));
        if (!dconf) {
            failure_ = "no dconf program";
            return;
        }
        if (const ProgramRun run = run_program({dconf.get(), "compile", db, keyfiles}, {}); exit_status(run) != 0) {
            failure_ = "dconf compile failed: " + run.err;
            return;
        }
        std::ofstream(dir_.path() + "/profile") << "user-db:user\nfile-db:" << db << "\n";
    }
    DarkPictureLocked(const DarkPictureLocked&) = delete;
    DarkPictureLocked& operator=(const DarkPictureLocked&) = delete;
    std::string environment() const { return "DCONF_PROFILE=" + dir_.path() + "/profile"; }
    // Why there is no profile, when there is none.
    const std::string& failure() const { return failure_; }

private:
    ScratchDir dir_;
    std::string failure_;
};

// Where the dark picture is locked nothing is changed: the light picture, set
// first, must not be left pointing at a picture whose twin could not be set.
TEST_F(ScreensTest, GnomesLockedDarkPictureLeavesTheLightOneAsItWas) {
    const DarkPictureLocked locked;
    ASSERT_EQ(locked.failure(), "") << "dconf compile comes with dconf-cli (scripts/deps.sh)";
    const struct {
        std::vector<std::string> args;
        const char* desktop;
    } cases[] = {
        {{"--set", "hills-fire-d", "--size", "screens", "--follow-theme"}, "ubuntu:GNOME"},
        {{"--set", "hills-fire-d", "--size", "640x360", "--follow-theme"}, "ubuntu:GNOME"},
        // One picture for both keys, as the window's own button sets it.
        {{"--set", "hills-fire", "--size", "640x360"}, "GNOME"},
    };
    const std::string before = "file:///usr/share/backgrounds/before.png";
    for (const auto& c : cases) {
        GObjectHandle<GSettings> settings(g_settings_new("org.gnome.desktop.background"));
        ASSERT_TRUE(g_settings_set_string(settings.get(), "picture-uri", before.c_str()));
        g_settings_sync();
        const ProgramRun run = kavio(c.args, {std::string("XDG_CURRENT_DESKTOP=") + c.desktop, locked.environment()});
        const std::string asked = c.args[1] + " " + c.args[3];
        EXPECT_EQ(exit_status(run), 2) << asked << ": " << run.err;
        EXPECT_NE(run.err.find("não foi possível definir o papel de parede: a configuração de fundo picture-uri-dark "
                               "está bloqueada pelo administrador e não pode ser mudada"),
                  std::string::npos)
            << asked << ": " << run.err;
        EXPECT_EQ(setting("org.gnome.desktop.background", "picture-uri"), before) << asked;
    }
}

TEST_F(ScreensTest, EachDesktopsOwnRoadGetsEveryMonitorsSize) {
    const XfconfService xfce;
    // Xfce has made the primary's backdrops under its connector and the
    // other's under its number, as versions of it do.
    const std::string wide = folder_ + "/kavio-wave-toxic-3440x1440.png",
                      tall = folder_ + "/kavio-wave-toxic-1080x1920.png";
    for (const char* property : {"/backdrop/screen0/monitorDUMMY0/workspace0/last-image",
                                 "/backdrop/screen0/monitorDUMMY0/workspace1/last-image",
                                 "/backdrop/screen0/monitor1/workspace0/last-image"}) {
        g_variant_unref(
            xfconf("SetProperty", g_variant_new("(ssv)", "xfce4-desktop", property, g_variant_new_string("/old.png"))));
    }
    test_support::StandInService plasma = plasma_shell();
    const std::string package = folder_ + "/kavio-wave-toxic";
    const std::vector<SizedFile> sizes = {{{3440, 1440}, wide}, {{1080, 1920}, tall}};
    const struct {
        const char* desktop;
        std::vector<std::string> files;
        std::string given;
        std::function<void()> check;
    } cases[] = {
        {"MATE",
         {"kavio-wave-toxic-1080x1920.png", "kavio-wave-toxic-3440x1440.png", "kavio-wave-toxic.xml"},
         folder_ + "/kavio-wave-toxic.xml",
         [&] {
             EXPECT_EQ(setting("org.mate.background", "picture-filename"), folder_ + "/kavio-wave-toxic.xml");
             EXPECT_EQ(read_text(folder_ + "/kavio-wave-toxic.xml"), background_xml(sizes));
         }},
        {"X-Cinnamon",
         {"kavio-wave-toxic-1080x1920.png", "kavio-wave-toxic-3440x1440.png", "kavio-wave-toxic.xml"},
         folder_ + "/kavio-wave-toxic.xml",
         [&] {
             EXPECT_EQ(setting("org.cinnamon.desktop.background", "picture-uri"),
                       uri_of(folder_ + "/kavio-wave-toxic.xml"));
         }},
        {"XFCE",
         {"kavio-wave-toxic-1080x1920.png", "kavio-wave-toxic-3440x1440.png"},
         wide,
         [&] {
             EXPECT_EQ(xfce_property("/backdrop/screen0/monitorDUMMY0/workspace0/last-image"), wide);
             EXPECT_EQ(xfce_property("/backdrop/screen0/monitorDUMMY0/workspace1/last-image"), wide);
             EXPECT_EQ(xfce_property("/backdrop/screen0/monitor1/workspace0/last-image"), tall);
         }},
        {"KDE",
         {"kavio-wave-toxic/contents/images/1080x1920.png", "kavio-wave-toxic/contents/images/3440x1440.png",
          "kavio-wave-toxic/metadata.json"},
         package,
         [&] {
             EXPECT_EQ(png_size(package + "/contents/images/1080x1920.png"), std::pair(1080, 1920));
             EXPECT_EQ(read_text(package + "/metadata.json"), plasma_package_metadata("kavio-wave-toxic"));
             // One mode: no dark folder for Plasma to take under the dark theme.
             EXPECT_FALSE(fs::exists(package + "/contents/images_dark"));
             ASSERT_EQ(plasma.calls().size(), 1u);
             EXPECT_NE(plasma.calls()[0].find(uri_of(package)), std::string::npos) << plasma.calls()[0];
         }},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder_);
        const ProgramRun run = kavio({"--set", "wave-toxic", "--size", "screens"},
                                     {std::string("XDG_CURRENT_DESKTOP=") + c.desktop});
        ASSERT_EQ(exit_status(run), 0) << c.desktop << ": " << run.err;
        EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "Papel de parede definido: " + c.given) << c.desktop;
        EXPECT_EQ(written(), c.files) << c.desktop;
        c.check();
    }
}

// A user who never opened Xfce's desktop settings has no backdrop properties,
// and xfconfd answers the question for them with an error.
TEST_F(ScreensTest, XfceWithoutBackdropsYetGetsOneForEachMonitor) {
    const XfconfService xfce;
    const GVariantHandle none(xfconf("GetAllProperties", g_variant_new("(ss)", "xfce4-desktop", "/backdrop")));
    ASSERT_FALSE(none) << "xfconfd answered properties below /backdrop";
    const ProgramRun run = kavio({"--set", "wave-toxic", "--size", "screens"}, {"XDG_CURRENT_DESKTOP=XFCE"});
    ASSERT_EQ(exit_status(run), 0) << run.err;
    EXPECT_EQ(xfce_property("/backdrop/screen0/monitorDUMMY0/workspace0/last-image"),
              folder_ + "/kavio-wave-toxic-3440x1440.png");
    EXPECT_EQ(xfce_property("/backdrop/screen0/monitorDUMMY1/workspace0/last-image"),
              folder_ + "/kavio-wave-toxic-1080x1920.png");
}

TEST_F(ScreensTest, PlasmasPackageHoldsBothModesForTheTheme) {
    test_support::StandInService plasma = plasma_shell();
    const ProgramRun run = kavio({"--set", "3:12:4242", "--follow-theme"}, {"XDG_CURRENT_DESKTOP=KDE"});
    ASSERT_EQ(exit_status(run), 0) << run.err;
    // The light mode names the package: it is the picture shown by day.
    const std::string package = folder_ + "/kavio-custom-4242-light";
    EXPECT_EQ(run.out, "Papel de parede definido: " + package + "\n");
    EXPECT_EQ(written(), (std::vector<std::string>{"kavio-custom-4242-light/contents/images/3840x2160.png",
                                                   "kavio-custom-4242-light/contents/images_dark/3840x2160.png",
                                                   "kavio-custom-4242-light/metadata.json"}));
    EXPECT_NE(read_text(package + "/contents/images/3840x2160.png"),
              read_text(package + "/contents/images_dark/3840x2160.png"));
    ASSERT_EQ(plasma.calls().size(), 1u);
}

// The package holds exactly the pictures of the last set: Plasma shows any
// image it finds there, so a dark folder of an earlier pair, an image of a
// size no monitor has any more, or a file put in by hand would be shown.
TEST_F(ScreensTest, PlasmasPackageHoldsOnlyThePicturesOfTheLastSet) {
    test_support::StandInService plasma = plasma_shell();
    const std::string package = folder_ + "/kavio-hills-fire";
    const ProgramRun pair = kavio({"--set", "hills-fire", "--size", "screens", "--follow-theme"},
                                  {"XDG_CURRENT_DESKTOP=KDE"});
    ASSERT_EQ(exit_status(pair), 0) << pair.err;
    ASSERT_TRUE(fs::exists(package + "/contents/images_dark/3440x1440.png"));
    // A monitor that has since changed size, and a picture put there by hand.
    for (const char* stale : {"/contents/images/2560x1440.png", "/contents/images/holiday.jpg"}) {
        std::ofstream(package + stale) << "old";
    }
    const ProgramRun one = kavio({"--set", "hills-fire", "--size", "screens"}, {"XDG_CURRENT_DESKTOP=KDE"});
    ASSERT_EQ(exit_status(one), 0) << one.err;
    EXPECT_EQ(written(), (std::vector<std::string>{"kavio-hills-fire/contents/images/1080x1920.png",
                                                   "kavio-hills-fire/contents/images/3440x1440.png",
                                                   "kavio-hills-fire/metadata.json"}));
    EXPECT_FALSE(fs::exists(package + "/contents/images_dark"));
}

// A folder whose name is not UTF-8 cannot be named in a background XML, which
// GNOME's reader takes as UTF-8 text: refused before anything is drawn.
TEST_F(ScreensTest, AWallpaperFolderNotNamedInUtf8IsRefusedBeforeDrawingWhereTheDesktopNamesFilesAsText) {
    const std::string cache = std::string(g_get_home_dir()) + "/caf\xe9";
    for (const char* desktop : {"GNOME", "MATE"}) {
        fs::remove_all(cache);
        const ProgramRun run = kavio({"--set", "hills-fire", "--size", "screens"},
                                     {"XDG_CURRENT_DESKTOP=" + std::string(desktop), "XDG_CACHE_HOME=" + cache});
        EXPECT_EQ(exit_status(run), 2) << desktop << ": " << run.out;
        EXPECT_NE(run.err.find("tem um nome que não é UTF-8 válido"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << desktop;
        EXPECT_FALSE(fs::exists(cache + "/kavio")) << desktop << ": nothing drawn or written";
    }
    // One picture goes to GNOME as a URI, which can name any file.
    fs::remove_all(cache);
    const ProgramRun one = kavio({"--set", "hills-fire", "--size", "640x360"},
                                 {"XDG_CURRENT_DESKTOP=GNOME", "XDG_CACHE_HOME=" + cache});
    EXPECT_EQ(exit_status(one), 0) << one.err;
    EXPECT_EQ(setting("org.gnome.desktop.background", "picture-uri"), uri_of(cache + "/kavio/kavio-hills-fire.png"));
    fs::remove_all(cache);
}

// GNOME before 42 has no dark picture's key: it cannot follow the theme, and
// says so before anything is drawn, as MATE and Cinnamon do.
TEST_F(ScreensTest, AGnomeWithoutTheDarkPicturesKeyCannotFollowTheTheme) {
    const ScratchDir schemas;
    std::ofstream(schemas.path() + "/org.gnome.desktop.background.gschema.xml")
        << "<schemalist><schema id='org.gnome.desktop.background' path='/org/gnome/desktop/background/'>"
           "<key name='picture-uri' type='s'><default>''</default></key>"
           "<key name='picture-options' type='s'><default>'zoom'</default></key>"
           "</schema></schemalist>\n";
    const GText compile(g_find_program_in_path("glib-compile-schemas"));
    ASSERT_TRUE(compile) << "glib-compile-schemas comes with libglib2.0-bin";
    ASSERT_EQ(exit_status(run_program({compile.get(), schemas.path()}, {})), 0);
    const ProgramRun run = kavio({"--set", "hills-fire", "--follow-theme"},
                                 {"XDG_CURRENT_DESKTOP=GNOME", "GSETTINGS_SCHEMA_DIR=" + schemas.path()});
    EXPECT_EQ(exit_status(run), 2) << run.out;
    EXPECT_EQ(run.err.rfind("kavio: o desktop GNOME não troca o papel de parede entre o tema claro e o escuro", 0), 0u)
        << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(written(), std::vector<std::string>{});
}

TEST_F(ScreensTest, ADesktopWithoutARoadGetsThePrimarysSizeAndSaysSo) {
    const std::string bin = std::string(g_get_home_dir()) + "/bin";
    fs::create_directories(bin);
    std::ofstream(bin + "/pcmanfm-qt") << "#!/bin/sh\nexit 0\n";
    fs::permissions(bin + "/pcmanfm-qt", fs::perms::owner_all);
    const ProgramRun run = kavio({"--set", "hills-fire", "--size", "screens"},
                                 {"XDG_CURRENT_DESKTOP=LXQt", "PATH=" + bin + ":" + g_getenv("PATH")});
    ASSERT_EQ(exit_status(run), 0) << run.err;
    EXPECT_EQ(run.out,
              "O desktop LXQt mostra a mesma imagem em todos os monitores: desenhada no tamanho do monitor "
              "principal, 3440x1440.\nPapel de parede definido: " +
                  folder_ + "/kavio-hills-fire-3440x1440.png\n");
    EXPECT_EQ(written(), std::vector<std::string>{"kavio-hills-fire-3440x1440.png"});
}

TEST_F(ScreensTest, FollowThemeWhereTheDesktopCannotDrawsAndWritesNothing) {
    for (const char* desktop : {"XFCE", "MATE", "Hyprland"}) {
        const ProgramRun run = kavio({"--set", "hills-fire", "--size", "screens", "--follow-theme"},
                                     {std::string("XDG_CURRENT_DESKTOP=") + desktop});
        EXPECT_EQ(exit_status(run), 2) << desktop;
        EXPECT_EQ(run.err.rfind("kavio: o desktop ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("--set hills-fire ou --set hills-fire-d"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(written(), std::vector<std::string>{}) << desktop;
    }
}

// MATE's and Cinnamon's own background code (libmate-desktop's MateBG and
// libcinnamon-desktop's GnomeBG, what their desktops draw the background
// with) given the XML as their setting would give it, at the placement each
// takes by default (zoom): each monitor of the two drawn from its own size.
// The libraries are loaded at run time; the program never links them.
TEST_F(ScreensTest, MateAndCinnamonDrawEachMonitorFromTheXmlsSizeOfIt) {
    GdkDisplay* display = gdk_display_open(screens->display().c_str());
    ASSERT_TRUE(display);
    GdkWindow* root = gdk_screen_get_root_window(gdk_display_get_default_screen(display));
    const int width = gdk_window_get_width(root), height = gdk_window_get_height(root);
    ASSERT_EQ(std::pair(width, height), std::pair(4520, 1920));
    // A red picture for the ultrawide, a blue one for the portrait monitor.
    fs::create_directories(folder_);
    const std::vector<SizedFile> files = {{{3440, 1440}, folder_ + "/red.png"}, {{1080, 1920}, folder_ + "/blue.png"}};
    for (const auto& [file, colour] : {std::pair{files[0], 0xff0000ffu}, std::pair{files[1], 0x0000ffffu}}) {
        GObjectHandle<GdkPixbuf> picture(
            gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, file.size.width, file.size.height));
        gdk_pixbuf_fill(picture.get(), colour);
        ASSERT_TRUE(gdk_pixbuf_save(picture.get(), file.path.c_str(), "png", nullptr, nullptr));
    }
    const std::string xml = folder_ + "/kavio-x.xml";
    std::ofstream(xml) << background_xml(files);

    const struct {
        const char* library;
        const char* prefix;
        int zoom;  // MateBGPlacement's ZOOMED; GDesktopBackgroundStyle's ZOOM
    } desktops[] = {{"libmate-desktop-2.so.17", "mate_bg", 1}, {"libcinnamon-desktop.so.4", "gnome_bg", 5}};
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
        set_file(background, xml.c_str());
        set_placement(background, desktop.zoom);
        cairo_surface_t* surface = draw(background, root, width, height, TRUE);
        GObjectHandle<GdkPixbuf> drawn(gdk_pixbuf_get_from_surface(surface, 0, 0, width, height));
        auto colour = [&drawn](int x, int y) {
            const std::ptrdiff_t at = std::ptrdiff_t{y} * gdk_pixbuf_get_rowstride(drawn.get()) +
                                      std::ptrdiff_t{x} * gdk_pixbuf_get_n_channels(drawn.get());
            const guchar* pixel = gdk_pixbuf_get_pixels(drawn.get()) + at;
            return (pixel[0] << 16) | (pixel[1] << 8) | pixel[2];
        };
        EXPECT_EQ(colour(1720, 720), 0xff0000) << desktop.library << ": the ultrawide's middle";
        EXPECT_EQ(colour(3440 + 540, 960), 0x0000ff) << desktop.library << ": the portrait monitor's middle";
        cairo_surface_destroy(surface);
        g_object_unref(background);
        dlclose(library);
    }
    gdk_display_close(display);
}

}  // namespace
}  // namespace kavio::e2e

// The run's own home, session bus and dconf-service.
int main(int argc, char** argv) { return kavio::e2e::run_in_private_desktop(argc, argv); }
