// Every screen its own size, and both theme modes, on the Linux desktops that
// take them: the files in the wallpaper folder and the desktop's own setting
// (GNOME's, MATE's and Cinnamon's background XML in GSettings, Xfce's
// backdrops per monitor, a Plasma wallpaper package). The portal takes one
// file and no monitor, so these roads never go through it.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/screen_renditions.hpp"
#include "cli/wallpaper_desktops.hpp"
#include "commands/platform.hpp"
#include "platform/linux/desktop_wait.hpp"

namespace kavio {

// What the desktop was given (each path as the person reads it), or why not.
using ScreenWallpaperDone = std::function<void(Result<std::vector<std::string>>)>;

// Writes the renditions (and the XML or package that names them) into the
// wallpaper folder below the platform's cache folder and points the desktop
// of `kind` at them; `done` is called once, at once or from the main loop
// within `bound`. The wait returned (none where it ended at once) can be
// abandoned, and then `done` is never called.
std::shared_ptr<DesktopWait> set_screen_wallpaper(DesktopKind kind, Platform& platform,
                                                  const ScreenWallpaper& wallpaper, std::chrono::milliseconds bound,
                                                  ScreenWallpaperDone done);

}  // namespace kavio
