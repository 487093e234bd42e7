// The Linux platform of the wallpaper commands.
#pragma once

#include <gtk/gtk.h>

#include <chrono>
#include <functional>
#include <memory>

#include "commands/platform.hpp"
#include "platform/linux/desktop_wait.hpp"
#include "platform/linux/portal_wallpaper.hpp"
#include "platform/linux/user_folders.hpp"

namespace kavio {

// The window the desktop's dialogs name as their parent, asked for when one
// opens; it, or what it returns, may be null.
using ParentWindow = std::function<GtkWindow*()>;

// The Linux platform with the desktop's folders.
std::unique_ptr<Platform> make_linux_platform(ParentWindow parent_window);

// How long a wallpaper request may wait: for the desktop portal's answer, and
// then for the desktop's own setting where no portal answered.
struct WallpaperBounds {
    std::chrono::milliseconds portal = kPortalAnswerBound;
    std::chrono::milliseconds desktop = kDesktopAnswerBound;
};

// The same with the given folders and bounds.
std::unique_ptr<Platform> make_linux_platform(ParentWindow parent_window, UserFolders folders,
                                              WallpaperBounds bounds = {});

}  // namespace kavio
