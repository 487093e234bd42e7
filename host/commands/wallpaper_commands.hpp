// save_wallpaper and set_wallpaper: write PNG bytes to a file and, for the
// latter, make it the desktop wallpaper. Both return the written file's path.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform.hpp"
#include "result.hpp"

namespace kavio {

// Writes `bytes` as `filename` in the user's Downloads folder.
Result<std::string> save_wallpaper(Platform& platform, std::span<const std::uint8_t> bytes,
                                   std::string_view filename);

// Writes `bytes` as `filename` in the wallpaper folder "kavio" (created when
// missing) and makes that file the desktop wallpaper.
Result<std::string> set_wallpaper(Platform& platform, std::span<const std::uint8_t> bytes,
                                  std::string_view filename);

}  // namespace kavio
