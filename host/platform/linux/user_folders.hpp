// Where the Linux platform finds the user's folders.
#pragma once

#include <string>

namespace kavio {

struct UserFolders {
    // The Downloads folder the user configured; it may not exist.
    std::string downloads;
    // The per-user cache folder, which holds the wallpaper folder.
    std::string cache;
};

// The folders as the desktop defines them: the XDG download directory
// (user-dirs.dirs) or else ~/Downloads, and $XDG_CACHE_HOME or else ~/.cache.
UserFolders desktop_user_folders();

// Removes the XDG base-directory variables ($XDG_CACHE_HOME and the like) that
// hold a relative path: such values are invalid and to be ignored, and GLib,
// which reads them once and caches them, would take them as they are (a
// picture written below whatever folder the program was started in). Call
// first thing in main(), before GLib or GTK read any of them.
void ignore_relative_xdg_variables();

}  // namespace kavio
