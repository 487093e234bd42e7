// save_wallpaper and set_wallpaper: write PNG bytes to a file and, for the
// latter, make it the desktop wallpaper. Both return the written file's path.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "commands/platform.hpp"
#include "core/result.hpp"

namespace kavio {

// Called once with a command's outcome: the written file's path or the error text.
using CommandDone = std::function<void(Result<std::string>)>;

// Writes `bytes` as `filename` in the user's Downloads folder; done at once.
void save_wallpaper(Platform& platform, std::span<const std::uint8_t> bytes, std::string_view filename,
                    CommandDone done);

// Writes `bytes` as `filename` in the wallpaper folder "kavio" (created when
// missing) and makes that file the desktop wallpaper; done when the desktop
// has answered. The bytes are written before this returns.
void set_wallpaper(Platform& platform, std::span<const std::uint8_t> bytes, std::string_view filename,
                   CommandDone done);

}  // namespace kavio
