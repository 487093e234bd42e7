#include "user_folders.hpp"

#include <glib.h>

#include "glib_handles.hpp"

namespace kavio {

UserFolders desktop_user_folders() {
    UserFolders folders;
    if (const gchar* configured = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD)) {
        folders.downloads = configured;
    } else {
        folders.downloads = GText(g_build_filename(g_get_home_dir(), "Downloads", nullptr)).get();
    }
    folders.cache = g_get_user_cache_dir();
    return folders;
}

}  // namespace kavio
