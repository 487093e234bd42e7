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

using Wait = std::shared_ptr<DesktopWait>;

struct DesktopRoad {
    std::initializer_list<std::string_view> names;  // lower case
    void (*set)(const std::string& path, const Wait& wait);
};

const std::array<DesktopRoad, 6> kRoads{{
    {{"gnome", "ubuntu", "unity", "budgie", "pantheon"},
     [](const std::string& path, const Wait& wait) { set_wallpaper_with_settings(kGnomeBackground, path, wait); }},
    {{"x-cinnamon", "cinnamon"},
     [](const std::string& path, const Wait& wait) { set_wallpaper_with_settings(kCinnamonBackground, path, wait); }},
    {{"mate"},
     [](const std::string& path, const Wait& wait) { set_wallpaper_with_settings(kMateBackground, path, wait); }},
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

const DesktopRoad* first_known(std::string_view current_desktop) {
    for (std::string_view rest = current_desktop; !rest.empty();) {
        const auto colon = rest.find(':');
        if (const DesktopRoad* road = road_for(rest.substr(0, colon))) return road;
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<DesktopWait> set_wallpaper_for_desktop(std::string_view current_desktop, const std::string& path,
                                                       std::chrono::milliseconds bound, DesktopWait::Done done) {
    const DesktopRoad* road = first_known(current_desktop);
    if (!road) {
        const std::string shown = current_desktop.empty() ? "desconhecido" : std::string(current_desktop);
        done(Error{"este ambiente de trabalho (" + shown +
                   ") não oferece ao KAVIO um jeito de mudar o papel de parede; a imagem foi salva em " + path});
        return nullptr;
    }
    Wait wait = DesktopWait::start(bound, no_answer("o ambiente de trabalho", path), std::move(done));
    road->set(path, wait);
    if (wait->finished()) return nullptr;
    return wait;
}

}  // namespace kavio
