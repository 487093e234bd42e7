// The desktop's monitors as Windows reports them.
#pragma once

#include <vector>

#include "core/result.hpp"
#include "shell/shell.hpp"

namespace kavio {

// The monitors the desktop wallpaper knows (IDesktopWallpaper), named by the
// device paths its SetWallpaper takes, where the system has that object
// (Windows 8 and later); elsewhere (Wine) every display monitor, named by
// its display device ("\\.\DISPLAY1"). Rectangles in physical pixels, as the
// program is aware of each monitor's scale (its manifest); the scale is the
// monitor's DPI over 96.
Result<std::vector<Monitor>> list_monitors();

}  // namespace kavio
