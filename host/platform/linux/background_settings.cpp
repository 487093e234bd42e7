#include "platform/linux/background_settings.hpp"

#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gsettingsbackend.h>

#include <cstring>
#include <utility>
#include <vector>

#include "platform/linux/glib_handles.hpp"

namespace kavio {
namespace {

// How the picture is laid over the monitors, in every schema of the family.
constexpr const char* kPlacementKey = "picture-options";
constexpr const char* kSpanned = "spanned";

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
        // A settings string is UTF-8: a path that is not cannot be written.
        if (!g_utf8_validate(path.c_str(), -1, nullptr)) return {};
        const auto slash = path.rfind('/');
        return {path, path.substr(0, slash) + "/." + path.substr(slash)};
    }
    GText uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
    GText localhost_uri(g_filename_to_uri(path.c_str(), "localhost", nullptr));
    if (!uri || !localhost_uri) return {};
    return {uri.get(), localhost_uri.get()};
}

// Keys written and waiting to be stored by the settings service: `values`
// make the set, checked once stored; `placement_back`, where there is one, is
// written in the same change but is no part of the set's outcome.
struct WrittenKeys {
    std::shared_ptr<DesktopWait> wait;
    GObjectHandle<GSettings> settings;
    std::vector<std::pair<const char*, std::string>> values;
    std::string placement_back;
};

// The placement a picture is laid as again after a scene across the
// monitors: the key's default (the schemas' "zoom", or one an administrator
// made the default), where the placement is "spanned" and may be changed.
// Empty where it stays as it is: any placement the person chose, or a lock.
std::string placement_to_put_back(GSettingsSchema* schema, GSettings* settings) {
    if (!g_settings_schema_has_key(schema, kPlacementKey)) return {};
    GText current(g_settings_get_string(settings, kPlacementKey));
    if (std::strcmp(current.get(), kSpanned) != 0 || !g_settings_is_writable(settings, kPlacementKey)) return {};
    GVariantHandle fallback(g_settings_get_default_value(settings, kPlacementKey));
    if (!fallback || !g_variant_is_of_type(fallback.get(), G_VARIANT_TYPE_STRING)) return {};
    const char* value = g_variant_get_string(fallback.get(), nullptr);
    return std::strcmp(value, kSpanned) == 0 ? std::string() : value;
}

// Waits off the main thread for the settings service to store what was
// handed to it, then calls `stored` on the main loop with `written`.
void sync_then(std::unique_ptr<WrittenKeys> written, GAsyncReadyCallback stored) {
    GTask* task = g_task_new(nullptr, nullptr, stored, written.release());
    g_task_run_in_thread(task, [](GTask* done, gpointer, gpointer, GCancellable*) {
        g_settings_sync();
        g_task_return_boolean(done, TRUE);
    });
    g_object_unref(task);
}

// Back on the main loop once every write has been answered. A value the
// service never stored (no session bus, or no service on it) reads back as
// it was before.
void on_stored(GObject*, GAsyncResult*, gpointer data) {
    const std::unique_ptr<WrittenKeys> written(static_cast<WrittenKeys*>(data));
    if (written->wait->finished()) return;
    for (const auto& [key, value] : written->values) {
        GText stored(g_settings_get_string(written->settings.get(), key));
        if (value != stored.get()) {
            written->wait->finish(Error{std::string("a configuração de fundo ") + key +
                                        " não foi guardada: o serviço de configurações não está acessível"});
            return;
        }
    }
    written->wait->finish(ok());
}

}  // namespace

const BackgroundSchema kGnomeBackground{
    "GNOME", "org.gnome.desktop.background", {"picture-uri", "picture-uri-dark"}, true, "picture-uri-dark"};
const BackgroundSchema kCinnamonBackground{
    "Cinnamon", "org.cinnamon.desktop.background", {"picture-uri"}, true, nullptr};
const BackgroundSchema kMateBackground{"MATE", "org.mate.background", {"picture-filename"}, false, nullptr};

bool background_settings_available(const BackgroundSchema& background) {
    return find_schema(background.id) && settings_are_kept();
}

bool background_schema_has_key(const BackgroundSchema& background, const char* key) {
    const GSettingsSchemaHandle schema = find_schema(background.id);
    return schema && g_settings_schema_has_key(schema.get(), key);
}

void set_wallpaper_with_settings(const BackgroundSchema& background, const std::string& path,
                                 const std::shared_ptr<DesktopWait>& wait) {
    BackgroundFiles files;
    for (const char* key : background.keys) files.emplace_back(key, path);
    set_background_files(background, files, wait);
}

void set_background_files(const BackgroundSchema& background, const BackgroundFiles& files,
                          const std::shared_ptr<DesktopWait>& wait, bool spanned) {
    const GSettingsSchemaHandle schema = find_schema(background.id);
    if (!schema || !settings_are_kept()) {
        wait->finish(
            Error{std::string("nenhum portal do ambiente de trabalho respondeu e as configurações de fundo do ") +
                  background.desktop + " não estão disponíveis"});
        return;
    }
    auto written = std::make_unique<WrittenKeys>(
        WrittenKeys{wait, GObjectHandle<GSettings>(g_settings_new_full(schema.get(), nullptr, nullptr)), {}, {}});
    GSettings* settings = written->settings.get();
    // Every key is looked at before any is written, so that one an
    // administrator has locked leaves the others as they were.
    for (const auto& [key, path] : files) {
        if (!g_settings_schema_has_key(schema.get(), key)) continue;
        const auto [value, other_spelling] = spellings(background, path);
        if (value.empty()) {
            wait->finish(Error{(background.uri ? "o nome do arquivo não pode ser escrito como URI: "
                                               : "o nome do arquivo não é UTF-8 válido, e a configuração de fundo "
                                                 "só guarda texto: ") +
                               path});
            return;
        }
        if (!g_settings_is_writable(settings, key)) {
            wait->finish(Error{std::string("a configuração de fundo ") + key +
                               " está bloqueada pelo administrador e não pode ser mudada"});
            return;
        }
        GText current(g_settings_get_string(settings, key));
        written->values.emplace_back(key, value == current.get() ? other_spelling : value);
    }
    if (spanned) {
        if (!g_settings_schema_has_key(schema.get(), kPlacementKey)) {
            wait->finish(Error{std::string("as configurações de fundo do ") + background.desktop + " não têm " +
                               kPlacementKey + ", que estende a imagem pelos monitores"});
            return;
        }
        if (!g_settings_is_writable(settings, kPlacementKey)) {
            wait->finish(Error{std::string("a configuração de fundo ") + kPlacementKey +
                               " está bloqueada pelo administrador e não pode ser mudada"});
            return;
        }
        written->values.emplace_back(kPlacementKey, kSpanned);
    } else {
        // A picture that is not a scene across the monitors would be
        // stretched over all of them by a placement a scene left spanned.
        written->placement_back = placement_to_put_back(schema.get(), settings);
    }
    // Held back and handed over as one change, which the settings service
    // stores whole or not at all (a lock set meanwhile shows in the read-back).
    g_settings_delay(settings);
    for (const auto& [key, value] : written->values) g_settings_set_string(settings, key, value.c_str());
    if (!written->placement_back.empty()) {
        g_settings_set_string(settings, kPlacementKey, written->placement_back.c_str());
    }
    g_settings_apply(settings);
    // A write is only queued for the settings service; waiting for its answer
    // blocks for as long as the service takes, so a worker thread waits.
    wait->set_late(
        not_confirmed(std::string("o serviço de configurações do ") + background.desktop, files.front().second));
    sync_then(std::move(written), &on_stored);
}

void put_back_spanned_placement(const BackgroundSchema& background, const std::shared_ptr<DesktopWait>& wait) {
    const GSettingsSchemaHandle schema = find_schema(background.id);
    if (!schema || !settings_are_kept()) {
        wait->finish(ok());
        return;
    }
    auto written = std::make_unique<WrittenKeys>(
        WrittenKeys{wait, GObjectHandle<GSettings>(g_settings_new_full(schema.get(), nullptr, nullptr)), {}, {}});
    written->placement_back = placement_to_put_back(schema.get(), written->settings.get());
    if (written->placement_back.empty()) {
        wait->finish(ok());
        return;
    }
    g_settings_set_string(written->settings.get(), kPlacementKey, written->placement_back.c_str());
    // Stored or not, the picture is set: the wait only keeps the program
    // from ending before the settings service has the change.
    sync_then(std::move(written), [](GObject*, GAsyncResult*, gpointer data) {
        const std::unique_ptr<WrittenKeys> written(static_cast<WrittenKeys*>(data));
        written->wait->finish(ok());
    });
}

}  // namespace kavio
