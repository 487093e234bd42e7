#include "platform/linux/background_settings.hpp"

#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gsettingsbackend.h>

#include <cstring>
#include <utility>
#include <vector>

#include "platform/linux/glib_handles.hpp"

namespace kavio {
namespace {

// Settings kept only in this process's memory (GLib's fallback when no
// settings service is installed) would report a wallpaper that never shows.
bool settings_are_kept() {
    GObjectHandle<GSettingsBackend> backend(g_settings_backend_get_default());
    const char* type = G_OBJECT_TYPE_NAME(backend.get());
    return std::strcmp(type, "GMemorySettingsBackend") != 0 && std::strcmp(type, "GNullSettingsBackend") != 0;
}

GSettingsSchemaHandle find_schema(const char* id) {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();  // not owned
    if (!source) return {};
    return GSettingsSchemaHandle(g_settings_schema_source_lookup(source, id, TRUE));
}

// The file in the keys' own form, and another spelling of the same file.
std::pair<std::string, std::string> spellings(const BackgroundSchema& schema, const std::string& path) {
    if (!schema.uri) {
        const auto slash = path.rfind('/');
        return {path, path.substr(0, slash) + "/." + path.substr(slash)};
    }
    GText uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
    GText localhost_uri(g_filename_to_uri(path.c_str(), "localhost", nullptr));
    if (!uri || !localhost_uri) return {};
    return {uri.get(), localhost_uri.get()};
}

}  // namespace

const BackgroundSchema kGnomeBackground{"org.gnome.desktop.background", {"picture-uri", "picture-uri-dark"}, true};
const BackgroundSchema kCinnamonBackground{"org.cinnamon.desktop.background", {"picture-uri"}, true};
const BackgroundSchema kMateBackground{"org.mate.background", {"picture-filename"}, false};

Status set_wallpaper_with_settings(const BackgroundSchema& background, const std::string& path) {
    const GSettingsSchemaHandle schema = find_schema(background.id);
    if (!schema || !settings_are_kept()) return Error{.kind = ErrorKind::unavailable};
    const auto [value, other_spelling] = spellings(background, path);
    if (value.empty()) return Error{"The file name cannot be written as a URI: " + path};

    GObjectHandle<GSettings> settings(g_settings_new_full(schema.get(), nullptr, nullptr));
    std::vector<std::pair<const char*, std::string>> written;
    for (const char* key : background.keys) {
        if (!g_settings_schema_has_key(schema.get(), key)) continue;
        GText current(g_settings_get_string(settings.get(), key));
        const std::string& next = value == current.get() ? other_spelling : value;
        if (!g_settings_set_string(settings.get(), key, next.c_str())) {
            return Error{std::string("The desktop background setting ") + key + " cannot be changed"};
        }
        written.emplace_back(key, next);
    }
    // A write is only queued for the settings service; once it has been sent,
    // a value the service never stored (no session bus, or no service on it)
    // reads back as it was before.
    g_settings_sync();
    for (const auto& [key, stored_value] : written) {
        GText stored(g_settings_get_string(settings.get(), key));
        if (stored_value != stored.get()) {
            return Error{std::string("The desktop background setting ") + key +
                         " was not stored: the settings service cannot be reached"};
        }
    }
    return ok();
}

}  // namespace kavio
