// LXQt's wallpaper: its desktop's own command for it.
#pragma once

#include <memory>
#include <string>

#include "platform/linux/desktop_wait.hpp"

namespace kavio {

// Runs `pcmanfm-qt --set-wallpaper <path>` (found on PATH, no shell between)
// and ends `wait` when it exits. The command runs in a process group of its
// own, which is killed should the wait end first.
void set_lxqt_wallpaper(const std::string& path, const std::shared_ptr<DesktopWait>& wait);

}  // namespace kavio
