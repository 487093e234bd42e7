#include "platform/linux/spanning_scenes.hpp"

#include <optional>

#include "commands/set_wallpaper.hpp"
#include "core/json_text.hpp"
#include "platform/linux/glib_handles.hpp"
#include "platform/linux/monitor_parts.hpp"
#include "platform/linux/plasma_wallpaper.hpp"
#include "platform/linux/xfce_backdrop.hpp"
#include "wallpaper/desktop_formats.hpp"

namespace kavio {
namespace {

// xfdesktop's XFCE_BACKDROP_IMAGE_ZOOMED.
constexpr int kXfceZoomed = 5;

Rendition whole_part(const MonitorPart& part) { return {part.part.size(), part.file, part.png}; }

std::string without_png(const std::string& file) { return file.substr(0, file.size() - 4); }

}  // namespace

Result<Prepared> prepare_xfce_scene(Platform& files, const WallpaperRequest& request) {
    auto parts = cut_into_parts(request.shown, request.monitors);
    if (!parts) return Error{parts.error()};
    std::vector<std::string> paths;
    for (const MonitorPart& part : *parts) {
        auto path = write_wallpaper_file(files, part.png, part.file);
        if (!path) return Error{path.error()};
        if (!g_utf8_validate(path->c_str(), -1, nullptr)) return path_not_text(*path);
        paths.push_back(std::move(*path));
    }
    Prepared prepared{paths, {}};
    prepared.ask = [paths, monitors = request.monitors](const Wait& wait) {
        set_xfce_backdrops(
            [paths, monitors](const std::vector<std::string>& existing) {
                BackdropImages images;
                for (const auto& [property, monitor] : xfce_monitor_properties(existing, monitors)) {
                    images.emplace_back(property, paths[monitor]);
                }
                return images;
            },
            paths.front(), wait, kXfceZoomed);
    };
    return prepared;
}

Result<Prepared> prepare_plasma_scene(Platform& files, const WallpaperRequest& request) {
    auto light = cut_into_parts(request.shown, request.monitors);
    if (!light) return Error{light.error()};
    std::optional<std::vector<MonitorPart>> dark;
    if (request.dark) {
        auto cut = cut_into_parts(*request.dark, request.monitors);
        if (!cut) return Error{cut.error()};
        dark = std::move(*cut);
    }
    std::vector<std::string> packages, uris;
    for (std::size_t i = 0; i < light->size(); ++i) {
        WallpaperRequest screen{.shown = {without_png((*light)[i].file), {whole_part((*light)[i])}}};
        if (dark) screen.dark = ModeRenditions{without_png((*dark)[i].file), {whole_part((*dark)[i])}};
        auto package = prepare_plasma_package(files, screen);
        if (!package) return Error{package.error()};
        const std::string& path = package->given.front();
        GText uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
        if (!uri) return Error{"o nome do arquivo não pode ser escrito como URI: " + path};
        packages.push_back(path);
        uris.emplace_back(uri.get());
    }
    const std::string script = plasma_scene_script(request.monitors, uris);
    return Prepared{packages,
                    [script, shown = packages.front()](const Wait& wait) { send_plasma_script(script, shown, wait); }};
}

std::string plasma_scene_script(std::span<const Monitor> monitors, std::span<const std::string> packages) {
    // Every name and address goes in as a quoted JSON string, so none can
    // change what the script does.
    std::string script = "var monitors = [\n";
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const Monitor& m = monitors[i];
        script += "  {connector: " + json_quote(m.name) + ", x: " + std::to_string(m.x) +
                  ", y: " + std::to_string(m.y) + ", width: " + std::to_string(m.width) +
                  ", height: " + std::to_string(m.height) + ", image: " + json_quote(packages[i]) + "},\n";
    }
    // Plasma numbers its screens its own way: a desktop's screen is the one
    // whose connector is the monitor's, or, where the shell cannot say, the
    // one of the monitor's geometry. Desktops of no screen now are left.
    return script +
           "];\n"
           "function imageFor(screen) {\n"
           "  if (screen < 0) return null;\n"
           "  var i;\n"
           "  if (typeof screenForConnector === 'function') {\n"
           "    for (i = 0; i < monitors.length; ++i) {\n"
           "      if (monitors[i].connector && screenForConnector(monitors[i].connector) === screen) {\n"
           "        return monitors[i].image;\n"
           "      }\n"
           "    }\n"
           "  }\n"
           "  var area = screenGeometry(screen);\n"
           "  for (i = 0; i < monitors.length; ++i) {\n"
           "    var m = monitors[i];\n"
           "    if (area.x === m.x && area.y === m.y && area.width === m.width && area.height === m.height) {\n"
           "      return m.image;\n"
           "    }\n"
           "  }\n"
           "  return null;\n"
           "}\n"
           "var given = 0;\n"
           "desktops().forEach(function (desktop) {\n"
           "  var image = imageFor(desktop.screen);\n"
           "  if (!image) return;\n"
           "  desktop.wallpaperPlugin = 'org.kde.image';\n"
           "  desktop.currentConfigGroup = ['Wallpaper', 'org.kde.image', 'General'];\n"
           "  desktop.writeConfig('Image', image);\n"
           "  ++given;\n"
           "});\n"
           "if (given === 0) throw new Error('nenhuma tela do Plasma é um dos monitores');\n";
}

}  // namespace kavio
