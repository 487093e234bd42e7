// The user's desktop wallpaper setting.
#pragma once

#include <string>

#include "core/result.hpp"

namespace kavio {

// Makes the picture at `path` the desktop wallpaper, stores the setting in the
// user profile and tells every top-level window; the placement is left alone.
Status set_desktop_wallpaper(const std::wstring& path);

}  // namespace kavio
