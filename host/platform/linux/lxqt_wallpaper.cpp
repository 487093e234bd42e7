#include "platform/linux/lxqt_wallpaper.hpp"

#include "platform/linux/glib_handles.hpp"

namespace kavio {

Status set_lxqt_wallpaper(const std::string& path) {
    const gchar* argv[] = {"pcmanfm-qt", "--set-wallpaper", path.c_str(), nullptr};
    gint status = 0;
    GErrorHandle error;
    if (!g_spawn_sync(
            nullptr, const_cast<gchar**>(argv), nullptr,
            static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL),
            nullptr, nullptr, nullptr, nullptr, &status, error.put())) {
        return Error{"Could not set the wallpaper: LXQt's desktop (pcmanfm-qt) cannot be started: " +
                     error_message(error)};
    }
    if (!g_spawn_check_wait_status(status, error.put())) {
        return Error{"Could not set the wallpaper: pcmanfm-qt refused it: " + error_message(error)};
    }
    return ok();
}

}  // namespace kavio
