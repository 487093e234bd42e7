#include "linux_platform.hpp"

#include "file_system.hpp"
#include "gnome_background.hpp"
#include "portal_wallpaper.hpp"
#include "utf8.hpp"

namespace kavio {
namespace {

constexpr const char* kNoWallpaperService =
    "Could not set the wallpaper: no desktop portal answered and no GNOME background settings are available";

class LinuxPlatform final : public Platform {
public:
    LinuxPlatform(GtkWindow* window, UserFolders folders) : window_(window), folders_(std::move(folders)) {}

    std::optional<std::string> downloads_folder() override {
        if (folders_.downloads.empty() || !is_directory(folders_.downloads)) return std::nullopt;
        return folders_.downloads;
    }

    // The cache folder rather than /tmp: it belongs to the user alone (a
    // fixed name in the shared /tmp could be taken over by another user) and
    // it survives a restart, so the desktop keeps finding its picture.
    Result<std::string> temp_folder() override {
        if (folders_.cache.empty()) return Error{"Could not find the cache folder"};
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

    Status set_wallpaper(std::string_view path) override {
        const std::string file(path);
        const PortalOutcome portal = set_wallpaper_with_portal(window_, file);
        if (portal.kind == PortalOutcome::Kind::set) return ok();
        if (portal.kind == PortalOutcome::Kind::refused) return Error{portal.text};

        const BackgroundOutcome settings = set_wallpaper_with_gnome_settings(file);
        if (settings.kind == BackgroundOutcome::Kind::set) return ok();
        if (settings.kind == BackgroundOutcome::Kind::failed) return Error{settings.text};
        return Error{kNoWallpaperService};
    }

private:
    GtkWindow* window_;
    UserFolders folders_;
};

}  // namespace

std::unique_ptr<Platform> make_linux_platform(GtkWindow* window) {
    return make_linux_platform(window, desktop_user_folders());
}

std::unique_ptr<Platform> make_linux_platform(GtkWindow* window, UserFolders folders) {
    return std::make_unique<LinuxPlatform>(window, std::move(folders));
}

}  // namespace kavio
