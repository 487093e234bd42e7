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
    LinuxPlatform(GtkWindow* window, UserFolders folders, std::chrono::milliseconds portal_bound)
        : window_(window), folders_(std::move(folders)), portal_bound_(portal_bound) {}

    // A request still waiting for the portal is withdrawn, never answered.
    ~LinuxPlatform() override {
        for (const auto& waiting : portal_requests_) {
            if (auto request = waiting.lock()) request->abandon();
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

    // The portal first; where none answers, GNOME's background settings.
    void set_wallpaper(std::string_view path, std::function<void(Status)> done) override {
        std::erase_if(portal_requests_, [](const auto& request) { return request.expired(); });
        auto request = PortalWallpaperRequest::start(window_, std::string(path), portal_bound_,
                                                     [file = std::string(path), done = std::move(done)](
                                                         const Status& portal) { done(after_portal(portal, file)); });
        if (request) portal_requests_.push_back(request);
    }

private:
    static Status after_portal(const Status& portal, const std::string& file) {
        if (portal || portal.error_kind() != ErrorKind::unavailable) return portal;
        const gchar* desktop = g_getenv("XDG_CURRENT_DESKTOP");
        return set_wallpaper_for_desktop(desktop ? desktop : "", file);
    }

    GtkWindow* window_;
    UserFolders folders_;
    std::chrono::milliseconds portal_bound_;
    std::vector<std::weak_ptr<PortalWallpaperRequest>> portal_requests_;
};

}  // namespace

std::unique_ptr<Platform> make_linux_platform(GtkWindow* window) {
    return make_linux_platform(window, desktop_user_folders());
}

std::unique_ptr<Platform> make_linux_platform(GtkWindow* window, UserFolders folders,
                                              std::chrono::milliseconds portal_bound) {
    return std::make_unique<LinuxPlatform>(window, std::move(folders), portal_bound);
}

}  // namespace kavio
