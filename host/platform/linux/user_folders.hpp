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

}  // namespace kavio
