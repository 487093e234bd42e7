#include "linux_platform.hpp"

namespace kavio {
namespace {

// Placeholder until the XDG folders and the wallpaper calls are in.
class UnavailablePlatform final : public Platform {
public:
    std::optional<std::string> downloads_folder() override { return std::nullopt; }
    Result<std::string> temp_folder() override { return Error{"not available yet"}; }
    std::string join(std::string_view folder, std::string_view name) const override {
        return std::string(folder) + "/" + std::string(name);
    }
    std::string display(std::string_view path) const override { return std::string(path); }
    Status create_folders(std::string_view) override { return Error{"not available yet"}; }
    Status write_file(std::string_view, std::span<const std::uint8_t>) override { return Error{"not available yet"}; }
    Status set_wallpaper(std::string_view) override { return Error{"not available yet"}; }
};

}  // namespace

std::unique_ptr<Platform> make_linux_platform(GtkWindow*) { return std::make_unique<UnavailablePlatform>(); }

}  // namespace kavio
