// The commands' platform on Windows: Win32 folders, files and wallpaper.
#pragma once

#include <memory>

#include "commands/platform.hpp"

namespace kavio {

std::unique_ptr<Platform> make_windows_platform();

}  // namespace kavio
