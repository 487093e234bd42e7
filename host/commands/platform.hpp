// What the commands need of the operating system. Each platform layer
// (Linux, Windows) implements this; the commands themselves make no OS calls.
//
// Paths are UTF-8-compatible byte strings in the platform's own form: "/"
// separated on Linux, "\" separated on Windows (where a path that is not valid
// UTF-16 is carried losslessly as WTF-8). `display` turns one into the valid
// UTF-8 text handed back to the pages.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "wallpaper/wallpaper_road.hpp"

namespace kavio {

class Platform {
public:
    virtual ~Platform() = default;

    // The user's Downloads folder, only when it exists; never created here.
    virtual std::optional<std::string> downloads_folder() = 0;

    // The per-user folder that holds the wallpaper folder "kavio": the
    // temporary directory on Windows, the cache directory on Linux (which
    // outlives a restart and is not shared with other users). Not created here.
    virtual Result<std::string> temp_folder() = 0;

    // `folder` and one bare `name` joined by exactly one separator (none is
    // added when `folder` already ends in one).
    virtual std::string join(std::string_view folder, std::string_view name) const = 0;

    // The path as valid UTF-8 in the platform's own form; anything that is not
    // valid Unicode becomes U+FFFD.
    virtual std::string display(std::string_view path) const = 0;

    // Creates `path` and every missing folder above it; an existing folder is
    // accepted. A file in the way or a refusal fails with the OS error text.
    virtual Status create_folders(std::string_view path) = 0;

    // Writes `bytes` as the whole content of the file at `path`, created or
    // replaced. The bytes go to a temporary file in the same folder that is
    // renamed over `path` only once all of them are written, so on any failure
    // the temporary file is removed and an earlier file at `path` stays whole.
    // Fails with the OS error text or "failed to write whole buffer".
    virtual Status write_file(std::string_view path, std::span<const std::uint8_t> bytes) = 0;

    // The road to the desktop's wallpaper, which writes its files through
    // this platform; it lives as long as the platform.
    virtual WallpaperRoad& wallpaper_road() = 0;
};

}  // namespace kavio
