// The two arguments both wallpaper commands take, read from the bridge call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "json_text.hpp"
#include "result.hpp"

namespace kavio {

struct WallpaperArgs {
    std::vector<std::uint8_t> bytes;
    std::string filename;
};

// Reads `bytes`, then `filename`; the first one missing or of the wrong type
// gives the bridge's argument error text for `command`.
Result<WallpaperArgs> read_wallpaper_args(std::string_view command, const JsonObject& args);

}  // namespace kavio
