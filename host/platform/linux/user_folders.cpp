#include "platform/linux/user_folders.hpp"

#include <glib.h>

#include "platform/linux/glib_handles.hpp"

namespace kavio {

void ignore_relative_xdg_variables() {
    for (const char* name :
         {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const gchar* value = g_getenv(name);
        if (value && !g_path_is_absolute(value)) g_unsetenv(name);
    }
}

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
