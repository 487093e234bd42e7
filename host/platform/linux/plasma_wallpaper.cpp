#include "platform/linux/plasma_wallpaper.hpp"

#include <filesystem>
#include <set>
#include <system_error>

#include "commands/set_wallpaper.hpp"
#include "core/json_text.hpp"
#include "platform/linux/glib_handles.hpp"
#include "platform/linux/session_bus_call.hpp"
#include "wallpaper/desktop_formats.hpp"

namespace kavio {
namespace {

constexpr const char* kPlasmaShell = "org.kde.plasmashell";

// Removes from the package's image folders whatever this set did not write:
// Plasma picks among every image there, so an earlier size, the dark mode of
// an earlier pair or a file put there by hand would be shown instead.
Status keep_only(const std::string& package, const std::set<std::string>& written) {
    namespace fs = std::filesystem;
    for (const char* images : {"contents/images", "contents/images_dark"}) {
        const fs::path folder = fs::path(package) / images;
        std::error_code error;
        if (!written.count(images)) {
            fs::remove_all(folder, error);
        } else {
            for (const auto& entry : fs::directory_iterator(folder, error)) {
                const std::string relative = std::string(images) + "/" + entry.path().filename().string();
                if (!written.count(relative)) fs::remove_all(entry.path(), error);
                if (error) break;
            }
        }
        if (error && error != std::errc::no_such_file_or_directory) {
            return Error{"a pasta do pacote de papel de parede " + folder.string() +
                         " não pôde ser arrumada: " + error.message()};
        }
    }
    return ok();
}

}  // namespace

void set_plasma_wallpaper(const std::string& path, const std::shared_ptr<DesktopWait>& wait) {
    GText uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
    if (!uri) {
        wait->finish(Error{"o nome do arquivo não pode ser escrito como URI: " + path});
        return;
    }
    // The address goes into the script as a quoted JSON string, so no file
    // name can change what the script does.
    const std::string script =
        "desktops().forEach((desktop) => {\n"
        "  desktop.wallpaperPlugin = 'org.kde.image';\n"
        "  desktop.currentConfigGroup = ['Wallpaper', 'org.kde.image', 'General'];\n"
        "  desktop.writeConfig('Image', " +
        json_quote(uri.get()) +
        ");\n"
        "});\n";
    send_plasma_script(script, path, wait);
}

void send_plasma_script(const std::string& script, const std::string& path, const std::shared_ptr<DesktopWait>& wait) {
    // Sent at once: from here on the shell may apply it whether or not it answers.
    wait->set_late(not_confirmed("o shell do Plasma", path));
    call_session_service(kPlasmaShell, "/PlasmaShell", "org.kde.PlasmaShell", "evaluateScript",
                         g_variant_new("(s)", script.c_str()), "(s)", wait->cancellable(),
                         [wait](const Result<GVariantHandle>& answered) {
                             if (answered) {
                                 wait->finish(ok());
                             } else {
                                 wait->finish(Error{"o shell do Plasma não está acessível: " + answered.error()});
                             }
                         });
}

void set_plasma_picture(const std::string& path, std::span<const Monitor>, const Wait& wait) {
    set_plasma_wallpaper(path, wait);
}

Result<Prepared> prepare_plasma_package(Platform& files, const WallpaperRequest& request) {
    const auto folder = wallpaper_folder(files);
    if (!folder) return Error{folder.error()};
    const std::string package = files.join(*folder, request.shown.stem);
    std::set<std::string> written;
    for (const bool dark : {false, true}) {
        const ModeRenditions* mode = dark ? (request.dark ? &*request.dark : nullptr) : &request.shown;
        if (!mode) continue;
        const std::string images = dark ? "contents/images_dark" : "contents/images";
        if (auto made = files.create_folders(files.join(package, images)); !made) return Error{made.error()};
        written.insert(images);
        for (const Rendition& rendition : mode->renditions) {
            const std::string image = plasma_package_image(rendition.size, dark);
            if (auto done = files.write_file(files.join(package, image), rendition.png); !done) {
                return Error{done.error()};
            }
            written.insert(image);
        }
    }
    if (auto done = files.write_file(files.join(package, "metadata.json"),
                                     text_bytes(plasma_package_metadata(request.shown.stem)));
        !done) {
        return Error{done.error()};
    }
    if (auto kept = keep_only(package, written); !kept) return Error{kept.error()};
    return Prepared{{package}, [package](const Wait& wait) { set_plasma_wallpaper(package, wait); }};
}

void check_plasma(WallpaperDesktop& desktop) {
    if (session_service_running(kPlasmaShell)) return;
    desktop.missing = desktop.can;
    desktop.can = {};
    add_lacking(desktop, "o shell do Plasma não está acessível: nenhum plasmashell responde no barramento da sessão");
}

}  // namespace kavio
