// Setting the wallpaper through the current desktop's own setting, for
// sessions where no desktop portal answered.
#pragma once

#include <string>
#include <string_view>

#include "core/result.hpp"

namespace kavio {

// `current_desktop` is $XDG_CURRENT_DESKTOP: colon-separated names, matched
// without regard to case; the first name KAVIO knows chooses the road. A
// desktop it does not know fails with a text that says where the picture is.
Status set_wallpaper_for_desktop(std::string_view current_desktop, const std::string& path);

}  // namespace kavio
