// The Linux platform of the wallpaper commands.
#pragma once

#include <gtk/gtk.h>

#include <memory>

#include "platform.hpp"
#include "user_folders.hpp"

namespace kavio {

// The Linux platform with the desktop's folders; `window` (may be null) is the
// parent named to the desktop's dialogs.
std::unique_ptr<Platform> make_linux_platform(GtkWindow* window);

// The same with the given folders.
std::unique_ptr<Platform> make_linux_platform(GtkWindow* window, UserFolders folders);

}  // namespace kavio
