// set_wallpaper {bytes, filename}: writes the PNG bytes as `filename` in the
// wallpaper folder "kavio" (created when missing), makes that file the desktop
// wallpaper and resolves with the written file's path.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/command.hpp"
#include "wallpaper/monitor_sizes.hpp"

namespace kavio {

void run_set_wallpaper(Platform& platform, CommandCall call, CommandDone done);

// The window's one picture through the platform's wallpaper road: the bytes
// are written before this returns; done when the desktop has answered.
void set_wallpaper(Platform& platform, std::span<const std::uint8_t> bytes, std::string_view filename,
                   CommandDone done);

// The wallpaper folder, "kavio" in the platform's temporary folder; not made here.
Result<std::string> wallpaper_folder(Platform& platform);

// Writes `bytes` as `filename` (a bare name) in the wallpaper folder, made
// where missing; the file's path.
Result<std::string> write_wallpaper_file(Platform& platform, std::span<const std::uint8_t> bytes,
                                         std::string_view filename);

// Each rendition as its own file in the wallpaper folder; the files in the
// renditions' order.
Result<std::vector<SizedFile>> write_renditions(Platform& platform, const ModeRenditions& mode);

}  // namespace kavio
