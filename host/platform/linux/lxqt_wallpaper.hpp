// LXQt's wallpaper: its desktop's own command for it.
#pragma once

#include <string>

#include "core/result.hpp"

namespace kavio {

// Runs `pcmanfm-qt --set-wallpaper <path>` (found on PATH, no shell between).
Status set_lxqt_wallpaper(const std::string& path);

}  // namespace kavio
