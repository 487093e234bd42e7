#include "platform/linux/linux_platform.hpp"

#include <vector>

#include "core/utf8.hpp"
#include "platform/linux/desktop_wallpaper.hpp"
#include "platform/linux/file_system.hpp"
#include "platform/linux/portal_wallpaper.hpp"

namespace kavio {
namespace {

class LinuxPlatform final : public Platform {
public:
    LinuxPlatform(ParentWindow parent_window, UserFolders folders, WallpaperBounds bounds)
        : parent_window_(std::move(parent_window)), folders_(std::move(folders)), bounds_(bounds) {}

    // A request still waiting for the portal is withdrawn, and one waiting for
    // the desktop given up (its helper program ended), never answered.
    ~LinuxPlatform() override {
        for (const auto& waiting : portal_requests_) {
            if (auto request = waiting.lock()) request->abandon();
        }
        for (const auto& waiting : desktop_waits_) {
            if (auto wait = waiting.lock()) wait->abandon();
        }
    }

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

    // The portal first; where none answers, the desktop's own setting.
    void set_wallpaper(std::string_view path, std::function<void(Status)> done) override {
        std::erase_if(portal_requests_, [](const auto& request) { return request.expired(); });
        auto request = PortalWallpaperRequest::start(
            parent_window_ ? parent_window_() : nullptr, std::string(path), bounds_.portal,
            [this, file = std::string(path), done = std::move(done)](const Status& portal) mutable {
                after_portal(portal, file, std::move(done));
            });
        if (request) portal_requests_.push_back(request);
    }

private:
    void after_portal(const Status& portal, const std::string& file, std::function<void(Status)> done) {
        if (portal || portal.error_kind() != ErrorKind::unavailable) {
            done(portal);
            return;
        }
        std::erase_if(desktop_waits_, [](const auto& wait) { return wait.expired(); });
        const gchar* desktop = g_getenv("XDG_CURRENT_DESKTOP");
        auto wait = set_wallpaper_for_desktop(desktop ? desktop : "", file, bounds_.desktop, std::move(done));
        if (wait) desktop_waits_.push_back(wait);
    }

    ParentWindow parent_window_;
    UserFolders folders_;
    WallpaperBounds bounds_;
    std::vector<std::weak_ptr<PortalWallpaperRequest>> portal_requests_;
    std::vector<std::weak_ptr<DesktopWait>> desktop_waits_;
};

}  // namespace

std::unique_ptr<Platform> make_linux_platform(ParentWindow parent_window) {
    return make_linux_platform(std::move(parent_window), desktop_user_folders());
}

std::unique_ptr<Platform> make_linux_platform(ParentWindow parent_window, UserFolders folders, WallpaperBounds bounds) {
    return std::make_unique<LinuxPlatform>(std::move(parent_window), std::move(folders), bounds);
}

}  // namespace kavio
