// What each desktop can do with a wallpaper beyond one picture: a picture for
// each monitor at its own size, and a pair that follows the light and dark
// theme, each through the desktop's own mechanism with no program left running.
#pragma once

#include <string>
#include <string_view>

#include "cli/picture_size.hpp"

namespace kavio {

enum class DesktopKind { gnome, gnome_settings, cinnamon, mate, xfce, plasma, lxqt, windows, other };

// How each monitor gets the rendition of its own size.
enum class EachScreen {
    none,              // one picture for every monitor, at the primary monitor's size
    background_xml,    // a background XML naming one file per size (GNOME, MATE, Cinnamon)
    monitor_settings,  // each monitor's own setting (Xfce's backdrops, Windows' IDesktopWallpaper)
    plasma_package,    // a wallpaper package with one image per size
};

struct WallpaperDesktop {
    DesktopKind kind = DesktopKind::other;
    std::string name;  // as the texts name it: "GNOME", "KDE Plasma", or the session's own name
    EachScreen each_screen = EachScreen::none;
    bool follows_theme = false;  // takes a light and a dark picture and shows the theme's
};

// The row of the table for a desktop; `name` names an unknown or a
// GNOME-like desktop in the texts ("Budgie"), the others have their own.
WallpaperDesktop wallpaper_desktop(DesktopKind kind, std::string_view name = {});

// Why --follow-theme cannot be done here and what can: `picture` and `twin`
// are the two modes as the command line names them.
std::string follow_theme_refusal(const WallpaperDesktop& desktop, std::string_view picture, std::string_view twin);

// Told on the standard output when a desktop takes one picture for all monitors.
std::string one_picture_note(const WallpaperDesktop& desktop, PixelSize primary);

}  // namespace kavio
