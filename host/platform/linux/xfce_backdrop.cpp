#include "platform/linux/xfce_backdrop.hpp"

#include <regex>
#include <string>
#include <vector>

#include "commands/set_wallpaper.hpp"
#include "platform/linux/session_bus_call.hpp"
#include "wallpaper/desktop_formats.hpp"

namespace kavio {
namespace {

constexpr const char* kService = "org.xfce.Xfconf";
constexpr const char* kObject = "/org/xfce/Xfconf";
constexpr const char* kInterface = "org.xfce.Xfconf";
constexpr const char* kChannel = "xfce4-desktop";
constexpr std::string_view kWho = "o serviço de configurações do Xfce";

Error unreachable(const std::string& why) { return Error{std::string(kWho) + " não está acessível: " + why}; }

// xfconfd answers a question about a tree with nothing in it yet (a user who
// never opened the desktop's settings has no /backdrop) with this error, in
// the text GDBus gives a remote error whose name it has no domain for.
bool names_no_property(const std::string& error) {
    return error.starts_with("GDBus.Error:org.xfce.Xfconf.Error.PropertyNotFound:");
}

std::vector<std::string> last_image_properties(GVariant* all) {
    static const std::regex kLastImage(R"(/backdrop/screen[^/]+/monitor[^/]+/workspace[^/]+/last-image)");
    std::vector<std::string> keys;
    GVariantIter* properties = nullptr;
    g_variant_get(all, "(a{sv})", &properties);
    const gchar* key = nullptr;
    GVariant* value = nullptr;
    while (g_variant_iter_loop(properties, "{&sv}", &key, &value)) {
        if (std::regex_match(key, kLastImage)) keys.emplace_back(key);
    }
    g_variant_iter_free(properties);
    return keys;
}

// `shown` names the pictures in the texts.
void set_properties(const BackdropImages& images, const std::string& shown, const std::shared_ptr<DesktopWait>& wait,
                    std::optional<int> image_style) {
    wait->set_late(not_confirmed(kWho, shown));
    std::vector<std::pair<std::string, GVariant*>> values;
    for (const auto& [property, path] : images) {
        values.emplace_back(property, g_variant_new_string(path.c_str()));
        if (image_style) {
            const std::string style = property.substr(0, property.rfind('/') + 1) + "image-style";
            values.emplace_back(style, g_variant_new_int32(*image_style));
        }
    }
    auto left = std::make_shared<std::size_t>(values.size());
    for (const auto& [property, value] : values) {
        call_session_service(kService, kObject, kInterface, "SetProperty",
                             g_variant_new("(ssv)", kChannel, property.c_str(), value), "()", wait->cancellable(),
                             [wait, left](const Result<GVariantHandle>& set) {
                                 if (!set) {
                                     wait->finish(unreachable(set.error()));
                                 } else if (--*left == 0) {
                                     wait->finish(ok());
                                 }
                             });
    }
}

}  // namespace

Error path_not_text(const std::string& path) {
    return Error{std::string(kWho) +
                 " guarda o caminho da imagem como texto, e o nome da pasta não é UTF-8 válido: " + path};
}

void set_xfce_backdrops(const ChooseBackdrops& choose, const std::string& path,
                        const std::shared_ptr<DesktopWait>& wait, std::optional<int> image_style) {
    wait->set_late(no_answer(kWho, path));
    call_session_service(
        kService, kObject, kInterface, "GetAllProperties", g_variant_new("(ss)", kChannel, "/backdrop"), "(a{sv})",
        wait->cancellable(), [choose, path, wait, image_style](const Result<GVariantHandle>& all) {
            if (!all && !names_no_property(all.error())) {
                wait->finish(unreachable(all.error()));
                return;
            }
            const BackdropImages images = choose(all ? last_image_properties(all->get()) : std::vector<std::string>{});
            if (images.empty()) {
                wait->finish(Error{"o desktop Xfce não tem nenhum fundo a mudar; a imagem foi salva em " + path});
                return;
            }
            set_properties(images, path, wait, image_style);
        });
}

void set_xfce_picture(const std::string& path, std::span<const Monitor> monitors, const Wait& wait) {
    if (!g_utf8_validate(path.c_str(), -1, nullptr)) {
        wait->finish(path_not_text(path));
        return;
    }
    set_xfce_backdrops(
        [path,
         monitors = std::vector<Monitor>(monitors.begin(), monitors.end())](const std::vector<std::string>& existing) {
            BackdropImages images;
            if (monitors.empty()) {
                for (const std::string& property : existing) images.emplace_back(property, path);
                return images;
            }
            for (const auto& owned : xfce_monitor_properties(existing, monitors)) {
                images.emplace_back(owned.first, path);
            }
            return images;
        },
        path, wait);
}

Result<Prepared> prepare_xfce_backdrops(Platform& files, const WallpaperRequest& request) {
    auto written = write_renditions(files, request.shown);
    if (!written) return Error{written.error()};
    Prepared prepared;
    for (const SizedFile& file : *written) {
        if (!g_utf8_validate(file.path.c_str(), -1, nullptr)) return path_not_text(file.path);
        prepared.given.push_back(file.path);
    }
    prepared.ask = [files = *written, monitors = request.monitors, shown = prepared.given.front()](const Wait& wait) {
        set_xfce_backdrops(
            [files, monitors](const std::vector<std::string>& existing) {
                BackdropImages images;
                for (const auto& [property, monitor] : xfce_monitor_properties(existing, monitors)) {
                    images.emplace_back(property, file_for(files, monitors[monitor]));
                }
                return images;
            },
            shown, wait);
    };
    return prepared;
}

void check_xfce(WallpaperDesktop& desktop) {
    if (session_service_running(kService)) return;
    desktop.missing = desktop.can;
    desktop.can = {};
    add_lacking(desktop, std::string(kWho) + " não está acessível: nenhum xfconfd responde no barramento da sessão");
}

}  // namespace kavio
