#include "platform/linux/xfce_backdrop.hpp"

#include <regex>
#include <string>
#include <vector>

#include "platform/linux/session_bus_call.hpp"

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
void set_properties(const BackdropImages& images, const std::string& shown, const std::shared_ptr<DesktopWait>& wait) {
    wait->set_late(not_confirmed(kWho, shown));
    auto left = std::make_shared<std::size_t>(images.size());
    for (const auto& [property, path] : images) {
        call_session_service(kService, kObject, kInterface, "SetProperty",
                             g_variant_new("(ssv)", kChannel, property.c_str(), g_variant_new_string(path.c_str())),
                             "()", wait->cancellable(), [wait, left](const Result<GVariantHandle>& set) {
                                 if (!set) {
                                     wait->finish(unreachable(set.error()));
                                 } else if (--*left == 0) {
                                     wait->finish(ok());
                                 }
                             });
    }
}

}  // namespace

void set_xfce_backdrop(const std::string& path, const std::shared_ptr<DesktopWait>& wait) {
    set_xfce_backdrops(
        [path](const std::vector<std::string>& existing) {
            BackdropImages images;
            for (const std::string& property : existing) images.emplace_back(property, path);
            return images;
        },
        path, wait);
}

void set_xfce_backdrops(const ChooseBackdrops& choose, const std::string& path,
                        const std::shared_ptr<DesktopWait>& wait) {
    wait->set_late(no_answer(kWho, path));
    call_session_service(
        kService, kObject, kInterface, "GetAllProperties", g_variant_new("(ss)", kChannel, "/backdrop"), "(a{sv})",
        wait->cancellable(), [choose, path, wait](const Result<GVariantHandle>& all) {
            if (!all && !names_no_property(all.error())) {
                wait->finish(unreachable(all.error()));
                return;
            }
            const BackdropImages images = choose(all ? last_image_properties(all->get()) : std::vector<std::string>{});
            if (images.empty()) {
                wait->finish(
                    Error{"a área de trabalho do Xfce não tem nenhum fundo a mudar; a imagem foi salva em " + path});
                return;
            }
            set_properties(images, path, wait);
        });
}

}  // namespace kavio
