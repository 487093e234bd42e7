#include "platform/windows/windows_platform.hpp"

#include "platform/windows/file_writing.hpp"
#include "platform/windows/system_folders.hpp"
#include "platform/windows/wide_text.hpp"
#include "platform/windows/windows_wallpaper_road.hpp"

namespace kavio {
namespace {

// Paths cross the Platform interface as WTF-8 and become UTF-16 again for
// every Win32 call, so a folder whose name is not valid Unicode still works.
class WindowsPlatform final : public Platform {
public:
    std::optional<std::string> downloads_folder() override {
        auto folder = kavio::downloads_folder();
        if (!folder) return std::nullopt;
        return to_wtf8(*folder);
    }

    Result<std::string> temp_folder() override {
        auto folder = temp_directory();
        if (!folder) return Error{folder.error()};
        return to_wtf8(*folder);
    }

    std::string join(std::string_view folder, std::string_view name) const override {
        std::string path(folder);
        if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
        path += name;
        return path;
    }

    std::string display(std::string_view path) const override { return to_utf8(to_utf16(path)); }

    Status create_folders(std::string_view path) override { return kavio::create_folders(to_utf16(path)); }

    Status write_file(std::string_view path, std::span<const std::uint8_t> bytes) override {
        return write_whole_file(to_utf16(path), bytes);
    }

    WallpaperRoad& wallpaper_road() override { return *road_; }

private:
    std::unique_ptr<WallpaperRoad> road_ = make_windows_wallpaper_road(*this);
};

}  // namespace

std::unique_ptr<Platform> make_windows_platform() { return std::make_unique<WindowsPlatform>(); }

}  // namespace kavio
