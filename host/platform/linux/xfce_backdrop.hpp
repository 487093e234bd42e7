// Xfce's wallpaper: the desktop's backdrop properties in its settings
// service (xfconf, over D-Bus).
#pragma once

#include <memory>
#include <string>

#include "platform/linux/desktop_wait.hpp"

namespace kavio {

// Sets every /backdrop/screen*/monitor*/workspace*/last-image property of the
// "xfce4-desktop" channel to the file, so every monitor and workspace shows
// it; the properties are set all at once and `wait` ends when all are stored.
void set_xfce_backdrop(const std::string& path, const std::shared_ptr<DesktopWait>& wait);

}  // namespace kavio
