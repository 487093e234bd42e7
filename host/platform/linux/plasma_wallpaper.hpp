// KDE Plasma's wallpaper: a script handed to the Plasma shell over D-Bus.
#pragma once

#include <memory>
#include <string>

#include "platform/linux/desktop_wait.hpp"

namespace kavio {

// Gives every desktop of the Plasma shell the picture plugin showing the file;
// `wait` ends when the shell has run the script.
void set_plasma_wallpaper(const std::string& path, const std::shared_ptr<DesktopWait>& wait);

}  // namespace kavio
