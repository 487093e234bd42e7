// The Linux platform of the wallpaper commands.
#pragma once

#include <gtk/gtk.h>

#include <chrono>
#include <memory>

#include "commands/platform.hpp"
#include "platform/linux/portal_wallpaper.hpp"
#include "platform/linux/user_folders.hpp"

namespace kavio {

// The Linux platform with the desktop's folders; `window` (may be null) is the
// parent named to the desktop's dialogs.
std::unique_ptr<Platform> make_linux_platform(GtkWindow* window);

// The same with the given folders, and how long a wallpaper request may wait
// for the desktop portal's answer.
std::unique_ptr<Platform> make_linux_platform(GtkWindow* window, UserFolders folders,
                                              std::chrono::milliseconds portal_bound = kPortalAnswerBound);

}  // namespace kavio
