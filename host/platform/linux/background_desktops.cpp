#include "platform/linux/background_desktops.hpp"

#include "commands/set_wallpaper.hpp"
#include "wallpaper/desktop_formats.hpp"

namespace kavio {
namespace {

// What a background setting names for one mode: its one file, or an XML
// naming a file per size.
Result<std::string> background_picture(Platform& files, const ModeRenditions& mode) {
    auto written = write_renditions(files, mode);
    if (!written) return Error{written.error()};
    if (written->size() == 1) return written->front().path;
    return write_wallpaper_file(files, text_bytes(background_xml(*written)), mode.stem + ".xml");
}

}  // namespace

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
    // A scene across the monitors is the one picture laid over their whole
    // layout: the one change of placement a road makes.
    prepared.ask = [&schema, keys, spanned = request.span](const Wait& wait) {
        set_background_files(schema, keys, wait, spanned);
    };
    return prepared;
}

// A GNOME before 42 has no dark picture's key: it cannot follow the theme,
// as MATE and Cinnamon cannot.
void check_background(const BackgroundSchema& schema, WallpaperDesktop& desktop) {
    if (!background_settings_available(schema)) {
        desktop.missing = desktop.can;
        desktop.can = {};
        add_lacking(desktop, std::string("as configurações de fundo do ") + schema.desktop + " não estão disponíveis");
        return;
    }
    if (!schema.dark_key || !background_schema_has_key(schema, schema.dark_key)) desktop.can.light_dark_pair = false;
}

}  // namespace kavio
