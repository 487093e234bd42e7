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

Error unreachable(const std::string& why) {
    return Error{"Could not set the wallpaper: Xfce's settings service cannot be reached: " + why};
}

}  // namespace

Status set_xfce_backdrop(const std::string& path) {
    auto all = call_session_service(kService, kObject, kInterface, "GetAllProperties",
                                    g_variant_new("(ss)", kChannel, "/backdrop"), "(a{sv})");
    if (!all) return unreachable(all.error());

    static const std::regex kLastImage(R"(/backdrop/screen[^/]+/monitor[^/]+/workspace[^/]+/last-image)");
    std::vector<std::string> keys;
    GVariantIter* properties = nullptr;
    g_variant_get(all->get(), "(a{sv})", &properties);
    const gchar* key = nullptr;
    GVariant* value = nullptr;
    while (g_variant_iter_loop(properties, "{&sv}", &key, &value)) {
        if (std::regex_match(key, kLastImage)) keys.emplace_back(key);
    }
    g_variant_iter_free(properties);
    if (keys.empty()) {
        return Error{
            "Could not set the wallpaper: Xfce's desktop has no backdrop to change; the picture was saved as " + path};
    }
    for (const std::string& property : keys) {
        auto set = call_session_service(
            kService, kObject, kInterface, "SetProperty",
            g_variant_new("(ssv)", kChannel, property.c_str(), g_variant_new_string(path.c_str())), "()");
        if (!set) return unreachable(set.error());
    }
    return ok();
}

}  // namespace kavio
