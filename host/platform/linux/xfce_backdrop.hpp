// Xfce's wallpaper: the desktop's backdrop properties in its settings
// service (xfconf, over D-Bus).
#pragma once

#include <string>

#include "core/result.hpp"

namespace kavio {

// Sets every /backdrop/screen*/monitor*/workspace*/last-image property of the
// "xfce4-desktop" channel to the file, so every monitor and workspace shows it.
Status set_xfce_backdrop(const std::string& path);

}  // namespace kavio
