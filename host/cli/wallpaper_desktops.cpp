#include "cli/wallpaper_desktops.hpp"

#include <array>

namespace kavio {
namespace {

struct Row {
    DesktopKind kind;
    std::string_view name;  // empty: the session's own name
    EachScreen each_screen;
    bool follows_theme;
};

// GNOME Shell reads the XML and, since GNOME 42, a dark picture beside the
// light one; MATE's and Cinnamon's background code draws each monitor from
// the XML too, but has no dark picture. Unity, Budgie and Pantheon share
// GNOME's settings but not surely its XML reader or its dark key, so they get
// one picture. Plasma reads a package's images_dark/ since 5.26.
constexpr std::array<Row, 9> kRows{{
    {DesktopKind::gnome, "GNOME", EachScreen::background_xml, true},
    {DesktopKind::gnome_settings, "", EachScreen::none, false},
    {DesktopKind::cinnamon, "Cinnamon", EachScreen::background_xml, false},
    {DesktopKind::mate, "MATE", EachScreen::background_xml, false},
    {DesktopKind::xfce, "Xfce", EachScreen::monitor_settings, false},
    {DesktopKind::plasma, "KDE Plasma", EachScreen::plasma_package, true},
    {DesktopKind::lxqt, "LXQt", EachScreen::none, false},
    {DesktopKind::windows, "Windows", EachScreen::monitor_settings, false},
    {DesktopKind::other, "", EachScreen::none, false},
}};

}  // namespace

WallpaperDesktop wallpaper_desktop(DesktopKind kind, std::string_view name) {
    for (const Row& row : kRows) {
        if (row.kind != kind) continue;
        std::string shown(row.name.empty() ? name : row.name);
        if (shown.empty()) shown = "desconhecido";
        return {kind, shown, row.each_screen, row.follows_theme};
    }
    return {};
}

std::string follow_theme_refusal(const WallpaperDesktop& desktop, std::string_view picture, std::string_view twin) {
    return "o desktop " + desktop.name +
           " não troca o papel de parede entre o tema claro e o escuro sem um programa aberto; defina um só modo (--set " +
           std::string(picture) + " ou --set " + std::string(twin) +
           "), ou um timer que defina um de manhã e o outro à noite (o README e man kavio mostram um)";
}

std::string one_picture_note(const WallpaperDesktop& desktop, PixelSize primary) {
    return "O desktop " + desktop.name +
           " mostra a mesma imagem em todos os monitores: desenhada no tamanho do monitor principal, " +
           size_text(primary) + ".";
}

}  // namespace kavio
