// The two arguments both wallpaper commands take, read from the bridge call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"

namespace kavio {

struct WallpaperArgs {
    std::vector<std::uint8_t> bytes;
    std::string filename;
};

// Reads `bytes` and `filename` from the argument object's JSON text in one
// pass. The first of them (`bytes` first) that is missing, of the wrong type or
// unreadable gives the bridge's argument error text for `command`.
Result<WallpaperArgs> read_wallpaper_args(std::string_view command, std::string_view args_json);

}  // namespace kavio
