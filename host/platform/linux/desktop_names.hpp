// Which desktop the session runs, from $XDG_CURRENT_DESKTOP.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/wallpaper_desktops.hpp"

namespace kavio {

struct KnownDesktop {
    DesktopKind kind;
    std::string name;  // the session's own spelling of it ("Budgie")
};

// `current_desktop` is colon-separated names, matched without regard to case;
// the first name KAVIO knows counts. Nothing for a desktop it does not know.
std::optional<KnownDesktop> known_desktop(std::string_view current_desktop);

}  // namespace kavio
