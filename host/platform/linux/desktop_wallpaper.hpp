// Setting the wallpaper through the current desktop's own setting, for
// sessions where no desktop portal answered.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "platform/linux/desktop_wait.hpp"

namespace kavio {

// `current_desktop` is $XDG_CURRENT_DESKTOP: colon-separated names, matched
// without regard to case; the first name KAVIO knows chooses the road. A
// desktop it does not know fails with a text that says where the picture is.
// `done` is called once, from the main loop or at once, within `bound`; the
// returned wait (none where it ended at once) can be abandoned, and then
// `done` is never called.
std::shared_ptr<DesktopWait> set_wallpaper_for_desktop(std::string_view current_desktop, const std::string& path,
                                                       std::chrono::milliseconds bound, DesktopWait::Done done);

}  // namespace kavio
