// set_wallpaper {bytes, filename}: writes the PNG bytes as `filename` in the
// wallpaper folder "kavio" (created when missing), makes that file the desktop
// wallpaper and resolves with the written file's path.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "commands/command.hpp"

namespace kavio {

void run_set_wallpaper(Platform& platform, CommandCall call, CommandDone done);

// The command once its arguments are read: the bytes are written before this
// returns; done when the desktop has answered.
void set_wallpaper(Platform& platform, std::span<const std::uint8_t> bytes, std::string_view filename,
                   CommandDone done);

// Writes `bytes` as `filename` (a bare name) in the wallpaper folder, made
// where missing; the file's path.
Result<std::string> write_wallpaper_file(Platform& platform, std::span<const std::uint8_t> bytes,
                                         std::string_view filename);

}  // namespace kavio
