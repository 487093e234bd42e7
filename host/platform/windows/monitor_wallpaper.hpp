// Each monitor's own desktop wallpaper, through the shell's IDesktopWallpaper
// (Windows 8 and later), which names each monitor by its device path.
#pragma once

#include <windows.h>

#include <shobjidl.h>

#include <span>
#include <string>
#include <vector>

#include "core/result.hpp"
#include "core/unique_handle.hpp"
// host/shell/, found on the include path: a quoted name would find this
// platform's own shell/shell.hpp beside this file first.
#include <shell/shell.hpp>

namespace kavio {

inline void release_desktop_wallpaper(IDesktopWallpaper* wallpaper) noexcept { wallpaper->Release(); }
using DesktopWallpaper = UniqueHandle<IDesktopWallpaper*, release_desktop_wallpaper>;

// The shell's wallpaper object, in the COM apartment the caller has started;
// an error in the command line's words where the system has none.
Result<DesktopWallpaper> create_desktop_wallpaper();

// The monitors of a new wallpaper object (wallpaper_monitors()).
Result<std::vector<Monitor>> desktop_monitors();

// The monitors the wallpaper knows, named by their device path, in physical
// pixels (the program is aware of each monitor's scale); the one at the
// desktop's origin is the primary.
Result<std::vector<Monitor>> wallpaper_monitors(IDesktopWallpaper& wallpaper);

struct MonitorFile {
    std::string monitor;  // its device path, as wallpaper_monitors names it
    std::wstring path;
};

// Gives each monitor its file, then sets the placement to fill, which covers
// a monitor whole (a rendition of the monitor's own shape fills it exactly).
Status set_monitor_wallpapers(IDesktopWallpaper& wallpaper, std::span<const MonitorFile> files);

}  // namespace kavio
