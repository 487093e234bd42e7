#include "gnome_background.hpp"

#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gsettingsbackend.h>

#include <cstring>
#include <utility>
#include <vector>

#include "glib_handles.hpp"

namespace kavio {
namespace {

constexpr const char* kSchema = "org.gnome.desktop.background";

// Settings kept only in this process's memory (GLib's fallback when no
// settings service is installed) would report a wallpaper that never shows.
bool settings_are_kept() {
    GObjectHandle<GSettingsBackend> backend(g_settings_backend_get_default());
    const char* type = G_OBJECT_TYPE_NAME(backend.get());
    return std::strcmp(type, "GMemorySettingsBackend") != 0 && std::strcmp(type, "GNullSettingsBackend") != 0;
}

GSettingsSchemaHandle find_schema() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();  // not owned
    if (!source) return nullptr;
    return GSettingsSchemaHandle(g_settings_schema_source_lookup(source, kSchema, TRUE));
}

}  // namespace

BackgroundOutcome set_wallpaper_with_gnome_settings(const std::string& path) {
    using Kind = BackgroundOutcome::Kind;
    const GSettingsSchemaHandle schema = find_schema();
    if (!schema || !settings_are_kept()) return {Kind::unavailable, {}};

    GError* error = nullptr;
    GText uri(g_filename_to_uri(path.c_str(), nullptr, &error));
    if (!uri) return {Kind::failed, error_message(GErrorHandle(error))};
    GText localhost_uri(g_filename_to_uri(path.c_str(), "localhost", nullptr));

    GObjectHandle<GSettings> settings(g_settings_new_full(schema.get(), nullptr, nullptr));
    std::vector<std::pair<const char*, const char*>> written;
    for (const char* key : {"picture-uri", "picture-uri-dark"}) {
        if (!g_settings_schema_has_key(schema.get(), key)) continue;
        GText current(g_settings_get_string(settings.get(), key));
        const char* value = std::strcmp(current.get(), uri.get()) == 0 ? localhost_uri.get() : uri.get();
        if (!g_settings_set_string(settings.get(), key, value)) {
            return {Kind::failed, std::string("The desktop background setting ") + key + " cannot be changed"};
        }
        written.emplace_back(key, value);
    }
    // A write is only queued for the settings service; once it has been sent,
    // a value the service never stored (no session bus, or no service on it)
    // reads back as it was before.
    g_settings_sync();
    for (const auto& [key, value] : written) {
        GText stored(g_settings_get_string(settings.get(), key));
        if (std::strcmp(stored.get(), value) != 0) {
            return {Kind::failed, std::string("The desktop background setting ") + key +
                                      " was not stored: the settings service cannot be reached"};
        }
    }
    return {Kind::set, {}};
}

}  // namespace kavio
