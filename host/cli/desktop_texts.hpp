// What the command line tells a person about their desktop's wallpaper:
// why a pair cannot follow the theme there, that every monitor shows one
// picture, and that a monitor's size is beyond what a picture can be drawn at.
#pragma once

#include <string>
#include <string_view>

#include "core/pixel_size.hpp"
#include "wallpaper/wallpaper_road.hpp"

namespace kavio {

// Why --follow-theme cannot be done here and what can: `picture` and `twin`
// are the two modes as the command line names them.
std::string follow_theme_refusal(const WallpaperDesktop& desktop, std::string_view picture, std::string_view twin);

// Told on the standard output when a desktop takes one picture for all monitors.
std::string one_picture_note(const WallpaperDesktop& desktop, PixelSize primary);

// Told on the standard output when a monitor is given the nearest size a
// picture can be drawn at instead of its own; `monitor` names it ("DP-1",
// "principal"), empty where the system names none.
std::string nearest_size_note(std::string_view monitor, PixelSize own, PixelSize drawn);

}  // namespace kavio
