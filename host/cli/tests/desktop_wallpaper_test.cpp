#include "cli/desktop_wallpaper.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "cli/tests/fake_host.hpp"

namespace kavio {
namespace {

using test_support::FakeHost;
using test_support::Finished;
using test_support::run;

const std::vector<Monitor> kThreeMonitors = {{"DP-1", 0, 0, 3440, 1440, 1, false},
                                             {"HDMI-A-1", 3440, 0, 1080, 1920, 1, true},
                                             {"DP-2", -3440, 0, 3440, 1440, 1, false}};

std::vector<std::string> files(const ModeRenditions& mode) {
    std::vector<std::string> names;
    for (const Rendition& r : mode.renditions) names.push_back(r.file);
    return names;
}

TEST(DesktopWallpaper, ScreensListsEveryMonitorOneALine) {
    FakeHost host;
    host.listed = std::vector<Monitor>{{"DP-1", 0, 0, 3440, 1440, 1, false}, {"", 3440, -200, 1080, 1920, 2, true}};
    const Finished r = run(host, {"--screens"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "DP-1\t3440x1440\t0,0\n-\t1080x1920\t3440,-200\tprincipal\n");
    host.listed = Error{"não foi possível abrir a tela"};
    EXPECT_EQ(run(host, {"--screens"}).status, 2);
}

TEST(DesktopWallpaper, EachDesktopWithARoadGetsEveryDistinctSizeOnce) {
    for (const bool pair : {false, true}) {
        FakeHost host;
        host.listed = kThreeMonitors;
        host.desktop = FakeHost::desktop_that_can("GNOME", true, pair);
        const Finished r = run(host, {"--set", "hills-fire-d", "--size", "screens"});
        ASSERT_EQ(r.status, 0) << host.desktop.name << ": " << r.err;
        EXPECT_EQ(host.drawn_sizes, (std::vector<PixelSize>{{3440, 1440}, {1080, 1920}})) << host.desktop.name;
        ASSERT_TRUE(host.given);
        EXPECT_EQ(host.given->monitors, kThreeMonitors);
        EXPECT_EQ(host.given->shown.stem, "kavio-hills-fire-d");
        EXPECT_EQ(files(host.given->shown),
                  (std::vector<std::string>{"kavio-hills-fire-d-3440x1440.png", "kavio-hills-fire-d-1080x1920.png"}));
        EXPECT_FALSE(host.given->dark);
        EXPECT_EQ(r.out, "Papel de parede definido: /cache/kavio/x.png\n");
    }
}

TEST(DesktopWallpaper, ADesktopWithoutARoadGetsThePrimarysSizeAndSaysSo) {
    for (const char* name : {"LXQt", "Hyprland", "Budgie"}) {
        FakeHost host;
        host.listed = kThreeMonitors;
        host.desktop = FakeHost::desktop_that_can(name, false, false);
        const Finished r = run(host, {"--set", "hills-fire", "--size", "screens"});
        ASSERT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_EQ(host.steps, (std::vector<std::string>{"monitors", "render", "set"}));
        EXPECT_EQ(host.drawn_sizes, (std::vector<PixelSize>{{1080, 1920}}));
        EXPECT_EQ(host.set_file(), "kavio-hills-fire-1080x1920.png");
        EXPECT_EQ(r.out, "O desktop " + std::string(name) +
                             " mostra a mesma imagem em todos os monitores: desenhada no tamanho do monitor principal, "
                             "1080x1920.\nPapel de parede definido: /cache/kavio/x.png\n");
    }
}

TEST(DesktopWallpaper, OneSizeForEveryMonitorTakesTheWindowsOwnRoad) {
    FakeHost host;
    host.listed = std::vector<Monitor>{{"DP-1", 0, 0, 2560, 1440, 1, true}, {"DP-2", 2560, 0, 2560, 1440, 1, false}};
    const Finished r = run(host, {"--set", "wave-toxic", "--size", "screens"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(host.steps, (std::vector<std::string>{"monitors", "render", "set"}));
    EXPECT_EQ(host.set_file(), "kavio-wave-toxic-2560x1440.png");
}

TEST(DesktopWallpaper, FollowThemeDrawsBothModesTheLightOneShownByDay) {
    const struct {
        std::vector<std::string_view> args;
        std::vector<PixelSize> sizes;  // per mode
        std::string light, dark;
    } cases[] = {
        {{"--set", "hills-fire-d", "--follow-theme"}, {{3840, 2160}}, "kavio-hills-fire", "kavio-hills-fire-d"},
        {{"--set", "hills-fire", "--follow-theme", "--size", "screen"},
         {{2560, 1600}},
         "kavio-hills-fire",
         "kavio-hills-fire-d"},
        {{"--set", "3:12:4242", "--follow-theme", "--size", "screens"},
         {{3440, 1440}, {1080, 1920}},
         "kavio-custom-4242-light",
         "kavio-custom-4242"},
    };
    for (const char* name : {"GNOME", "KDE Plasma"}) {
        for (const auto& c : cases) {
            FakeHost host;
            host.listed = kThreeMonitors;
            host.desktop = FakeHost::desktop_that_can(name, true, true);
            const Finished r = run(host, c.args);
            ASSERT_EQ(r.status, 0) << r.err;
            ASSERT_TRUE(host.given && host.given->dark);
            EXPECT_EQ(host.given->shown.stem, c.light);
            EXPECT_EQ(host.given->dark->stem, c.dark);
            std::vector<PixelSize> both = c.sizes;
            both.insert(both.end(), c.sizes.begin(), c.sizes.end());
            EXPECT_EQ(host.drawn_sizes, both) << c.light;
            EXPECT_FALSE(host.drawn->inverted) << "the dark mode is drawn last";
        }
    }
}

TEST(DesktopWallpaper, FollowThemeWhereTheDesktopCannotFailsBeforeDrawing) {
    const struct {
        WallpaperDesktop desktop;
        std::vector<std::string_view> args;
        std::string text;
    } cases[] = {
        {FakeHost::desktop_that_can("Xfce", true, false),
         {"--set", "hills-fire", "--follow-theme"},
         "kavio: o desktop Xfce não troca o papel de parede entre o tema claro e o escuro sem um programa aberto; "
         "defina um só modo (--set hills-fire ou --set hills-fire-d), ou um timer"},
        {FakeHost::desktop_that_can("Windows", true, false),
         {"--set", "3:12:4242:light", "--follow-theme", "--size", "screens"},
         "kavio: o desktop Windows não troca o papel de parede entre o tema claro e o escuro sem um programa aberto; "
         "defina um só modo (--set mountains:ocean-depths:4242:light ou --set mountains:ocean-depths:4242)"},
        {FakeHost::desktop_that_can("Hyprland", false, false),
         {"--set", "random", "--follow-theme"},
         "kavio: o desktop Hyprland não troca"},
        {FakeHost::desktop_that_can("desconhecido", false, false),
         {"--set", "random", "--follow-theme"},
         "kavio: o desktop desconhecido"},
        // A desktop of a kind that can, lacking here what it takes.
        {{"KDE Plasma",
          {},
          {.picture_per_monitor = true, .light_dark_pair = true},
          "o shell do Plasma não está acessível"},
         {"--set", "hills-fire", "--follow-theme"},
         "kavio: o shell do Plasma não está acessível\n"},
    };
    for (const auto& c : cases) {
        FakeHost host;
        host.desktop = c.desktop;
        const Finished r = run(host, c.args);
        EXPECT_EQ(r.status, 2) << c.text;
        EXPECT_EQ(r.err.rfind(c.text, 0), 0u) << r.err;
        EXPECT_TRUE(host.steps.empty()) << c.text;
        EXPECT_EQ(r.out, "");
    }
}

TEST(DesktopWallpaper, EachFailureHasItsStatus) {
    const struct {
        void (*spoil)(FakeHost&);
        int status;
        std::string text;
    } cases[] = {
        {[](FakeHost& h) { h.listed = Error{"sem tela"}; }, 2, "kavio: sem tela\n"},
        {[](FakeHost& h) { h.listed = std::vector<Monitor>{}; }, 2, "kavio: a tela não informa nenhum monitor\n"},
        {[](FakeHost& h) { h.png = Error{"o web view caiu"}; }, 2, "kavio: o web view caiu\n"},
        {[](FakeHost& h) { h.set_ok = Error{"recusado"}; }, 2,
         "kavio: não foi possível definir o papel de parede: recusado\n"},
        // Its monitors need a picture each, which its service is not there to take.
        {[](FakeHost& h) {
             h.desktop = {
                 "Xfce", {}, {.picture_per_monitor = true}, "o serviço de configurações do Xfce não está acessível"};
         },
         2, "kavio: o serviço de configurações do Xfce não está acessível\n"},
    };
    for (const auto& c : cases) {
        FakeHost host;
        host.listed = kThreeMonitors;
        c.spoil(host);
        const Finished r = run(host, {"--set", "hills-fire", "--size", "screens"});
        EXPECT_EQ(r.status, c.status) << c.text;
        EXPECT_EQ(r.err.rfind(c.text, 0), 0u) << r.err;
        if (c.text.find("Xfce") != std::string::npos) {
            EXPECT_EQ(host.drawn_sizes.size(), 0u) << "refused before drawing";
        }
    }
}

// A monitor's size is the system's: one beyond what a picture can be drawn
// at gets the nearest size, the others their own, and the person is told.
TEST(DesktopWallpaper, AMonitorBeyondTheLimitsGetsTheNearestSizeItCanBeDrawnAt) {
    FakeHost host;
    host.listed = std::vector<Monitor>{{"wall", 0, 0, 16400, 1440, 1, true},
                                       {"virtual", 16400, 0, 8, 8, 1, false},
                                       {"DP-1", 16408, 0, 1920, 1080, 1, false}};
    const Finished r = run(host, {"--set", "hills-fire", "--size", "screens"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(host.drawn_sizes, (std::vector<PixelSize>{{16384, 1440}, {16, 16}, {1920, 1080}}));
    ASSERT_TRUE(host.given);
    EXPECT_EQ(host.given->monitors, host.listed.value());
    EXPECT_EQ(files(host.given->shown),
              (std::vector<std::string>{"kavio-hills-fire-16384x1440.png", "kavio-hills-fire-16x16.png",
                                        "kavio-hills-fire-1920x1080.png"}));
    EXPECT_EQ(r.out,
              "O monitor wall tem 16400x1440, fora do que o KAVIO desenha (cada lado de 16 a 16384 pixels): recebe a "
              "imagem em 16384x1440.\nO monitor virtual tem 8x8, fora do que o KAVIO desenha (cada lado de 16 a 16384 "
              "pixels): recebe a imagem em 16x16.\nPapel de parede definido: /cache/kavio/x.png\n");

    // The primary one alone, where the desktop takes one picture, or as --size screen.
    for (const auto& args : {std::vector<std::string_view>{"--set", "hills-fire", "--size", "screens"},
                             std::vector<std::string_view>{"--set", "hills-fire", "--size", "screen"}}) {
        FakeHost one;
        one.desktop = FakeHost::desktop_that_can("LXQt", false, false);
        one.listed = host.listed;
        one.screen = PixelSize{16400, 1440};
        const Finished o = run(one, args);
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(one.drawn_sizes, (std::vector<PixelSize>{{16384, 1440}}));
        EXPECT_NE(o.out.find("recebe a imagem em 16384x1440"), std::string::npos) << o.out;
    }
}

}  // namespace
}  // namespace kavio
