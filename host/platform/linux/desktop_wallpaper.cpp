#include "platform/linux/desktop_wallpaper.hpp"

#include <array>

#include "platform/linux/background_settings.hpp"
#include "platform/linux/desktop_names.hpp"
#include "platform/linux/lxqt_wallpaper.hpp"
#include "platform/linux/plasma_wallpaper.hpp"
#include "platform/linux/xfce_backdrop.hpp"

namespace kavio {
namespace {

using Wait = std::shared_ptr<DesktopWait>;

struct DesktopRoad {
    DesktopKind kind;
    void (*set)(const std::string& path, const Wait& wait);
};

void set_gnome(const std::string& path, const Wait& wait) { set_wallpaper_with_settings(kGnomeBackground, path, wait); }

const std::array<DesktopRoad, 7> kRoads{{
    {DesktopKind::gnome, set_gnome},
    {DesktopKind::gnome_settings, set_gnome},
    {DesktopKind::cinnamon,
     [](const std::string& path, const Wait& wait) { set_wallpaper_with_settings(kCinnamonBackground, path, wait); }},
    {DesktopKind::mate,
     [](const std::string& path, const Wait& wait) { set_wallpaper_with_settings(kMateBackground, path, wait); }},
    {DesktopKind::xfce, set_xfce_backdrop},
    {DesktopKind::plasma, set_plasma_wallpaper},
    {DesktopKind::lxqt, set_lxqt_wallpaper},
}};

const DesktopRoad* first_known(std::string_view current_desktop) {
    const auto desktop = known_desktop(current_desktop);
    if (!desktop) return nullptr;
    for (const auto& road : kRoads) {
        if (road.kind == desktop->kind) return &road;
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
