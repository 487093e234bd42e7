// The Linux platform of the wallpaper commands.
#pragma once

#include <memory>

#include "commands/platform.hpp"
#include "platform/linux/linux_wallpaper_road.hpp"
#include "platform/linux/user_folders.hpp"

namespace kavio {

// The Linux platform with the desktop's folders; `list_monitors`, where
// given, names the connected monitors to a desktop that sets a picture
// monitor by monitor.
std::unique_ptr<Platform> make_linux_platform(ParentWindow parent_window, ListMonitors list_monitors = {});

// The same with the given folders and bounds.
std::unique_ptr<Platform> make_linux_platform(ParentWindow parent_window, UserFolders folders,
                                              WallpaperBounds bounds = {}, ListMonitors list_monitors = {});

}  // namespace kavio
