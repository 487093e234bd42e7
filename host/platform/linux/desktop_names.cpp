#include "platform/linux/desktop_names.hpp"

#include <glib.h>

#include <array>
#include <initializer_list>

#include "platform/linux/glib_handles.hpp"

namespace kavio {
namespace {

struct Names {
    std::initializer_list<std::string_view> names;  // lower case
    DesktopKind kind;
};

// GNOME Shell's sessions, then the desktops that keep GNOME's background settings.
const std::array<Names, 7> kNames{{
    {{"gnome", "ubuntu"}, DesktopKind::gnome},
    {{"unity", "budgie", "pantheon"}, DesktopKind::gnome_settings},
    {{"x-cinnamon", "cinnamon"}, DesktopKind::cinnamon},
    {{"mate"}, DesktopKind::mate},
    {{"xfce"}, DesktopKind::xfce},
    {{"kde"}, DesktopKind::plasma},
    {{"lxqt"}, DesktopKind::lxqt},
}};

std::optional<DesktopKind> kind_named(std::string_view name) {
    const std::string lower(GText(g_ascii_strdown(name.data(), static_cast<gssize>(name.size()))).get());
    for (const auto& known : kNames) {
        for (std::string_view spelling : known.names) {
            if (spelling == lower) return known.kind;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<KnownDesktop> known_desktop(std::string_view current_desktop) {
    for (std::string_view rest = current_desktop; !rest.empty();) {
        const auto colon = rest.find(':');
        const std::string_view name = rest.substr(0, colon);
        if (const auto kind = kind_named(name)) return KnownDesktop{*kind, std::string(name)};
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
    return std::nullopt;
}

}  // namespace kavio
