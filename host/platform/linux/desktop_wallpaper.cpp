#include "platform/linux/desktop_wallpaper.hpp"

#include <glib.h>

#include <array>
#include <initializer_list>

#include "platform/linux/background_settings.hpp"
#include "platform/linux/glib_handles.hpp"
#include "platform/linux/lxqt_wallpaper.hpp"
#include "platform/linux/plasma_wallpaper.hpp"
#include "platform/linux/xfce_backdrop.hpp"

namespace kavio {
namespace {

Status with_settings(const BackgroundSchema& schema, const char* desktop, const std::string& path) {
    Status set = set_wallpaper_with_settings(schema, path);
    if (set || set.error_kind() != ErrorKind::unavailable) return set;
    return Error{std::string("Could not set the wallpaper: no desktop portal answered and no ") + desktop +
                 " background settings are available"};
}

struct DesktopRoad {
    std::initializer_list<std::string_view> names;  // lower case
    Status (*set)(const std::string& path);
};

const std::array<DesktopRoad, 6> kRoads{{
    {{"gnome", "ubuntu", "unity", "budgie", "pantheon"},
     [](const std::string& path) { return with_settings(kGnomeBackground, "GNOME", path); }},
    {{"x-cinnamon", "cinnamon"},
     [](const std::string& path) { return with_settings(kCinnamonBackground, "Cinnamon", path); }},
    {{"mate"}, [](const std::string& path) { return with_settings(kMateBackground, "MATE", path); }},
    {{"xfce"}, set_xfce_backdrop},
    {{"kde"}, set_plasma_wallpaper},
    {{"lxqt"}, set_lxqt_wallpaper},
}};

const DesktopRoad* road_for(std::string_view name) {
    const std::string lower(GText(g_ascii_strdown(name.data(), static_cast<gssize>(name.size()))).get());
    for (const auto& road : kRoads) {
        for (std::string_view known : road.names) {
            if (known == lower) return &road;
        }
    }
    return nullptr;
}

}  // namespace

Status set_wallpaper_for_desktop(std::string_view current_desktop, const std::string& path) {
    for (std::string_view rest = current_desktop; !rest.empty();) {
        const auto colon = rest.find(':');
        const std::string_view name = rest.substr(0, colon);
        if (const DesktopRoad* road = road_for(name)) return road->set(path);
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
    const std::string shown = current_desktop.empty() ? "unknown" : std::string(current_desktop);
    return Error{"This desktop (" + shown + ") offers KAVIO no way to set its wallpaper; the picture was saved as " +
                 path};
}

}  // namespace kavio
