#include "platform/linux/linux_platform.hpp"

#include "core/utf8.hpp"
#include "platform/linux/file_system.hpp"

namespace kavio {
namespace {

class LinuxPlatform final : public Platform {
public:
    // The session's desktop is read once, here.
    LinuxPlatform(ParentWindow parent_window, UserFolders folders, WallpaperBounds bounds, ListMonitors list_monitors)
        : folders_(std::move(folders)),
          road_(*this, current_desktop(), std::move(parent_window), std::move(list_monitors), bounds) {}

    std::optional<std::string> downloads_folder() override {
        if (folders_.downloads.empty() || !is_directory(folders_.downloads)) return std::nullopt;
        return folders_.downloads;
    }

    // The cache folder rather than /tmp: it belongs to the user alone (a
    // fixed name in the shared /tmp could be taken over by another user) and
    // it survives a restart, so the desktop keeps finding its picture.
    Result<std::string> temp_folder() override {
        if (folders_.cache.empty()) return Error{"a pasta de cache do usuário não foi encontrada"};
        return folders_.cache;
    }

    std::string join(std::string_view folder, std::string_view name) const override {
        std::string path(folder);
        if (path.empty() || path.back() != '/') path += '/';
        return path.append(name);
    }

    std::string display(std::string_view path) const override { return to_valid_utf8(path); }

    Status create_folders(std::string_view path) override { return kavio::create_folders(std::string(path)); }

    Status write_file(std::string_view path, std::span<const std::uint8_t> bytes) override {
        return write_file_atomically(std::string(path), bytes);
    }

    WallpaperRoad& wallpaper_road() override { return road_; }

private:
    static std::string_view current_desktop() {
        const gchar* desktop = g_getenv("XDG_CURRENT_DESKTOP");
        return desktop ? desktop : "";
    }

    UserFolders folders_;
    LinuxWallpaperRoad road_;  // last: it writes through the platform and ends before it
};

}  // namespace

std::unique_ptr<Platform> make_linux_platform(ParentWindow parent_window, ListMonitors list_monitors) {
    return make_linux_platform(std::move(parent_window), desktop_user_folders(), {}, std::move(list_monitors));
}

std::unique_ptr<Platform> make_linux_platform(ParentWindow parent_window, UserFolders folders, WallpaperBounds bounds,
                                              ListMonitors list_monitors) {
    return std::make_unique<LinuxPlatform>(std::move(parent_window), std::move(folders), bounds,
                                           std::move(list_monitors));
}

}  // namespace kavio
