// KDE Plasma's wallpaper: a script handed to the Plasma shell over D-Bus.
#pragma once

#include <string>

#include "core/result.hpp"

namespace kavio {

// Gives every desktop of the Plasma shell the picture plugin showing the file.
Status set_plasma_wallpaper(const std::string& path);

}  // namespace kavio
