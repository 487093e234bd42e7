// save_wallpaper {bytes, filename}: writes the PNG bytes as `filename` in the
// user's Downloads folder and resolves with the written file's path.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "commands/command.hpp"

namespace kavio {

void run_save_wallpaper(Platform& platform, CommandCall call, CommandDone done);

// The command once its arguments are read; done at once.
void save_wallpaper(Platform& platform, std::span<const std::uint8_t> bytes, std::string_view filename,
                    const CommandDone& done);

}  // namespace kavio
