#include "platform/linux/xfce_backdrop.hpp"

#include <regex>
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

void set_properties(const std::vector<std::string>& keys, const std::string& path,
                    const std::shared_ptr<DesktopWait>& wait) {
    wait->set_late(not_confirmed(kWho, path));
    auto left = std::make_shared<std::size_t>(keys.size());
    for (const std::string& property : keys) {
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
    wait->set_late(no_answer(kWho, path));
    call_session_service(
        kService, kObject, kInterface, "GetAllProperties", g_variant_new("(ss)", kChannel, "/backdrop"), "(a{sv})",
        wait->cancellable(), [path, wait](const Result<GVariantHandle>& all) {
            if (!all) {
                wait->finish(unreachable(all.error()));
                return;
            }
            const std::vector<std::string> keys = last_image_properties(all->get());
            if (keys.empty()) {
                wait->finish(
                    Error{"a área de trabalho do Xfce não tem nenhum fundo a mudar; a imagem foi salva em " + path});
                return;
            }
            set_properties(keys, path, wait);
        });
}

}  // namespace kavio
