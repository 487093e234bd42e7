#include "platform/linux/background_desktops.hpp"

#include "commands/set_wallpaper.hpp"
#include "platform/linux/background_settings.hpp"
#include "wallpaper/desktop_formats.hpp"

namespace kavio {
namespace {

std::span<const std::uint8_t> text_bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// What a background setting names for one mode: its one file, or an XML
// naming a file per size.
Result<std::string> background_picture(Platform& files, const ModeRenditions& mode) {
    auto written = write_renditions(files, mode);
    if (!written) return Error{written.error()};
    if (written->size() == 1) return written->front().path;
    return write_wallpaper_file(files, text_bytes(background_xml(*written)), mode.stem + ".xml");
}

// The light mode (or the one picture) as every key but the dark one, the
// dark mode as that, where the schema has such a key.
Result<Prepared> prepare_background(const BackgroundSchema& schema, Platform& files, const WallpaperRequest& request) {
    auto shown = background_picture(files, request.shown);
    if (!shown) return Error{shown.error()};
    Prepared prepared{{*shown}, {}};
    BackgroundFiles keys;
    for (const char* key : schema.keys) keys.emplace_back(key, *shown);
    if (request.dark) {
        auto dark = background_picture(files, *request.dark);
        if (!dark) return Error{dark.error()};
        prepared.given.push_back(*dark);
        for (auto& [key, file] : keys) {
            if (std::string_view(key) == schema.dark_key) file = *dark;
        }
    }
    prepared.ask = [&schema, keys](const Wait& wait) { set_background_files(schema, keys, wait); };
    return prepared;
}

// A GNOME before 42 has no dark picture's key: it cannot follow the theme,
// as MATE and Cinnamon cannot.
void check_background(const BackgroundSchema& schema, WallpaperDesktop& desktop) {
    if (!background_settings_available(schema)) {
        desktop.missing = desktop.can;
        desktop.can = {};
        desktop.lacking = std::string("as configurações de fundo do ") + schema.desktop + " não estão disponíveis";
        return;
    }
    if (!schema.dark_key || !background_schema_has_key(schema, schema.dark_key)) desktop.can.light_dark_pair = false;
}

}  // namespace

void set_gnome_picture(const std::string& path, std::span<const Monitor>, const Wait& wait) {
    set_wallpaper_with_settings(kGnomeBackground, path, wait);
}
void set_mate_picture(const std::string& path, std::span<const Monitor>, const Wait& wait) {
    set_wallpaper_with_settings(kMateBackground, path, wait);
}
void set_cinnamon_picture(const std::string& path, std::span<const Monitor>, const Wait& wait) {
    set_wallpaper_with_settings(kCinnamonBackground, path, wait);
}

Result<Prepared> prepare_gnome_background(Platform& files, const WallpaperRequest& request) {
    return prepare_background(kGnomeBackground, files, request);
}
Result<Prepared> prepare_mate_background(Platform& files, const WallpaperRequest& request) {
    return prepare_background(kMateBackground, files, request);
}
Result<Prepared> prepare_cinnamon_background(Platform& files, const WallpaperRequest& request) {
    return prepare_background(kCinnamonBackground, files, request);
}

void check_gnome_background(WallpaperDesktop& desktop) { check_background(kGnomeBackground, desktop); }
void check_mate_background(WallpaperDesktop& desktop) { check_background(kMateBackground, desktop); }
void check_cinnamon_background(WallpaperDesktop& desktop) { check_background(kCinnamonBackground, desktop); }

}  // namespace kavio
