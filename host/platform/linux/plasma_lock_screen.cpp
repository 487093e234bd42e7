#include "platform/linux/plasma_lock_screen.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "commands/set_wallpaper.hpp"
#include "platform/linux/file_system.hpp"
#include "platform/linux/glib_handles.hpp"
#include "wallpaper/desktop_formats.hpp"
#include "wallpaper/kconfig_text.hpp"

namespace kavio {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kImagePlugin = "org.kde.image";
constexpr std::string_view kPrefix = "kavio-lock-screen-";
const KConfigGroup kGreeter = {"Greeter"};
const KConfigGroup kImageGroup = {"Greeter", "Wallpaper", "org.kde.image", "General"};

std::string lockerrc_path() { return std::string(g_get_user_config_dir()) + "/kscreenlockerrc"; }

// The file as it is; empty where there is none yet.
Result<std::string> read_lockerrc(const std::string& path) {
    auto text = read_text_file(path);
    if (!text && text.error_kind() == ErrorKind::unavailable) return std::string();
    if (!text) return Error{"as configurações da tela de bloqueio do Plasma não puderam ser lidas: " + text.error()};
    return text;
}

// The number of an earlier lock-screen file of KAVIO's ("kavio-lock-screen-7-…"),
// or none for any other file, one whose number no unsigned long holds (or
// leaves none above it) among them: KAVIO never gave it.
std::optional<unsigned long> lock_file_number(std::string_view name) {
    if (!name.starts_with(kPrefix) || !name.ends_with(".png")) return std::nullopt;
    const std::string_view rest = name.substr(kPrefix.size());
    const auto digits = rest.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string_view::npos || (rest[digits] != '-' && rest[digits] != '.')) {
        return std::nullopt;
    }
    unsigned long number = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + digits, number);
    if (error != std::errc{} || end != rest.data() + digits) return std::nullopt;
    if (number == std::numeric_limits<unsigned long>::max()) return std::nullopt;
    return number;
}

// The rendition's file without "kavio-" and ".png": "hills-fire".
std::string picture_part(const std::string& file) {
    std::string part = file;
    if (part.starts_with("kavio-")) part.erase(0, 6);
    if (part.ends_with(".png")) part.erase(part.size() - 4);
    return part;
}

}  // namespace

void check_plasma_lock_screen(WallpaperDesktop& desktop) {
    auto text = read_lockerrc(lockerrc_path());
    std::string lacking;
    if (!text) {
        lacking = text.error();
    } else if (const auto plugin = KConfigText(*text).value(kGreeter, "WallpaperPlugin");
               plugin && *plugin != kImagePlugin) {
        lacking = "a tela de bloqueio do Plasma mostra o papel de parede do plugin " + *plugin +
                  ", não uma imagem; escolha \"Imagem\" como papel de parede da tela de bloqueio nas "
                  "configurações do sistema e tente de novo";
    } else {
        return;
    }
    desktop.can.lock_screen = false;
    desktop.missing.lock_screen = true;
    add_lacking(desktop, lacking);
}

Result<Prepared> prepare_plasma_lock_screen(Platform& files, const WallpaperRequest& request) {
    const Rendition& picture = request.shown.renditions.front();
    const auto folder = wallpaper_folder(files);
    if (!folder) return Error{folder.error()};
    if (auto made = files.create_folders(*folder); !made) return Error{made.error()};
    // A number above every earlier file's, so no name is ever given twice.
    unsigned long number = 1;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(*folder, error)) {
        if (const auto earlier = lock_file_number(entry.path().filename().string())) {
            number = std::max(number, *earlier + 1);
        }
    }
    const std::string name = std::string(kPrefix) + std::to_string(number) + "-" + picture_part(picture.file) + ".png";
    const std::string path = files.join(*folder, name);
    if (auto written = files.write_file(path, picture.png); !written) return Error{written.error()};
    GText uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
    if (!uri) return Error{"o nome do arquivo não pode ser escrito como URI: " + path};

    const std::string config = lockerrc_path();
    auto text = read_lockerrc(config);
    if (!text) return Error{text.error()};
    KConfigText lockerrc(*text);
    lockerrc.set(kImageGroup, "Image", uri.get());
    lockerrc.set(kImageGroup, "PreviewImage", uri.get());
    if (auto made = files.create_folders(g_get_user_config_dir()); !made) return Error{made.error()};
    if (auto written = files.write_file(config, text_bytes(lockerrc.text())); !written) {
        return Error{"as configurações da tela de bloqueio do Plasma não puderam ser escritas: " + written.error()};
    }
    // Only once the file names the new picture do the earlier ones go.
    for (const auto& entry : fs::directory_iterator(*folder, error)) {
        const std::string earlier = entry.path().filename().string();
        if (earlier != name && lock_file_number(earlier)) fs::remove(entry.path(), error);
    }
    return Prepared{{path}, [](const Wait& wait) { wait->finish(ok()); }};
}

}  // namespace kavio
