#include "cli/each_screen.hpp"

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

TEST(EachScreen, ScreensListsEveryMonitorOneALine) {
    FakeHost host;
    host.listed = std::vector<Monitor>{{"DP-1", 0, 0, 3440, 1440, 1, false}, {"", 3440, -200, 1080, 1920, 2, true}};
    const Finished r = run(host, {"--screens"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "DP-1\t3440x1440\t0,0\n-\t1080x1920\t3440,-200\tprincipal\n");
    host.listed = Error{"não foi possível abrir a tela"};
    EXPECT_EQ(run(host, {"--screens"}).status, 2);
}

TEST(EachScreen, EachDesktopWithARoadGetsEveryDistinctSizeOnce) {
    for (const DesktopKind kind : {DesktopKind::gnome, DesktopKind::mate, DesktopKind::cinnamon, DesktopKind::xfce,
                                   DesktopKind::plasma, DesktopKind::windows}) {
        FakeHost host;
        host.listed = kThreeMonitors;
        host.desktop = wallpaper_desktop(kind);
        const Finished r = run(host, {"--set", "hills-fire-d", "--size", "screens"});
        ASSERT_EQ(r.status, 0) << host.desktop.name << ": " << r.err;
        EXPECT_EQ(host.drawn_sizes, (std::vector<PixelSize>{{3440, 1440}, {1080, 1920}})) << host.desktop.name;
        ASSERT_TRUE(host.given);
        EXPECT_EQ(host.given->monitors, kThreeMonitors);
        EXPECT_EQ(host.given->shown.stem, "kavio-hills-fire-d");
        EXPECT_EQ(files(host.given->shown),
                  (std::vector<std::string>{"kavio-hills-fire-d-3440x1440.png", "kavio-hills-fire-d-1080x1920.png"}));
        EXPECT_FALSE(host.given->dark);
        EXPECT_EQ(r.out, "Papel de parede definido: /cache/kavio/x.xml\n");
    }
}

TEST(EachScreen, ADesktopWithoutARoadGetsThePrimarysSizeAndSaysSo) {
    for (const auto& [kind, name] : {std::pair{DesktopKind::lxqt, "LXQt"}, std::pair{DesktopKind::other, "Hyprland"},
                                     std::pair{DesktopKind::gnome_settings, "Budgie"}}) {
        FakeHost host;
        host.listed = kThreeMonitors;
        host.desktop = wallpaper_desktop(kind, name);
        const Finished r = run(host, {"--set", "hills-fire", "--size", "screens"});
        ASSERT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_EQ(host.steps, (std::vector<std::string>{"monitors", "render", "set"}));
        EXPECT_EQ(host.drawn_sizes, (std::vector<PixelSize>{{1080, 1920}}));
        EXPECT_EQ(host.set_file, "kavio-hills-fire-1080x1920.png");
        EXPECT_EQ(r.out, "O desktop " + std::string(name) +
                             " mostra a mesma imagem em todos os monitores: desenhada no tamanho do monitor principal, "
                             "1080x1920.\nPapel de parede definido: /cache/kavio/x.png\n");
    }
}

TEST(EachScreen, OneSizeForEveryMonitorTakesTheWindowsOwnRoad) {
    FakeHost host;
    host.listed = std::vector<Monitor>{{"DP-1", 0, 0, 2560, 1440, 1, true}, {"DP-2", 2560, 0, 2560, 1440, 1, false}};
    const Finished r = run(host, {"--set", "wave-toxic", "--size", "screens"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(host.steps, (std::vector<std::string>{"monitors", "render", "set"}));
    EXPECT_EQ(host.set_file, "kavio-wave-toxic-2560x1440.png");
}

TEST(EachScreen, FollowThemeDrawsBothModesTheLightOneShownByDay) {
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
    for (const DesktopKind kind : {DesktopKind::gnome, DesktopKind::plasma}) {
        for (const auto& c : cases) {
            FakeHost host;
            host.listed = kThreeMonitors;
            host.desktop = wallpaper_desktop(kind);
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

TEST(EachScreen, FollowThemeWhereTheDesktopCannotFailsBeforeDrawing) {
    const struct {
        WallpaperDesktop desktop;
        std::vector<std::string_view> args;
        std::string text;
    } cases[] = {
        {wallpaper_desktop(DesktopKind::xfce),
         {"--set", "hills-fire", "--follow-theme"},
         "kavio: o desktop Xfce não troca o papel de parede entre o tema claro e o escuro sem um programa aberto; "
         "defina um só modo (--set hills-fire ou --set hills-fire-d), ou um timer"},
        {wallpaper_desktop(DesktopKind::windows),
         {"--set", "3:12:4242:light", "--follow-theme", "--size", "screens"},
         "kavio: o desktop Windows não troca o papel de parede entre o tema claro e o escuro sem um programa aberto; "
         "defina um só modo (--set mountains:ocean-depths:4242:light ou --set mountains:ocean-depths:4242)"},
        {wallpaper_desktop(DesktopKind::other, "Hyprland"),
         {"--set", "random", "--follow-theme"},
         "kavio: o desktop Hyprland não troca"},
        {wallpaper_desktop(DesktopKind::other), {"--set", "random", "--follow-theme"}, "kavio: o desktop desconhecido"},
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

TEST(EachScreen, EachFailureHasItsStatus) {
    const struct {
        void (*spoil)(FakeHost&);
        int status;
        std::string text;
    } cases[] = {
        {[](FakeHost& h) { h.listed = Error{"sem tela"}; }, 2, "kavio: sem tela\n"},
        {[](FakeHost& h) { h.listed = std::vector<Monitor>{}; }, 2, "kavio: a tela não informa nenhum monitor\n"},
        {[](FakeHost& h) {
             h.listed = std::vector<Monitor>{{"big", 0, 0, 20000, 1000, 1, true}};
         },
         1, "kavio: a tela: tamanho fora dos limites: 20000x1000"},
        {[](FakeHost& h) { h.png = Error{"o web view caiu"}; }, 2, "kavio: o web view caiu\n"},
        {[](FakeHost& h) { h.set_screens_ok = Error{"recusado"}; }, 2,
         "kavio: não foi possível definir o papel de parede: recusado\n"},
    };
    for (const auto& c : cases) {
        FakeHost host;
        host.listed = kThreeMonitors;
        c.spoil(host);
        const Finished r = run(host, {"--set", "hills-fire", "--size", "screens"});
        EXPECT_EQ(r.status, c.status) << c.text;
        EXPECT_EQ(r.err.rfind(c.text, 0), 0u) << r.err;
    }
}

}  // namespace
}  // namespace kavio
