// Every screen at its own size: the monitors' distinct sizes, the picture
// drawn once for each, and the files those renditions are written to.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/catalogue.hpp"
#include "cli/picture_size.hpp"
#include "commands/platform.hpp"
#include "core/result.hpp"
#include "shell/shell.hpp"

namespace kavio {

// One mode of the picture at one size, and its file in the wallpaper folder.
struct Rendition {
    PixelSize size;
    std::string file;  // "kavio-hills-fire-3440x1440.png"
    std::vector<std::uint8_t> png;
};

// One mode of the picture at every distinct monitor size.
struct ModeRenditions {
    std::string stem;                   // "kavio-hills-fire": its files', and its XML's or package's, name
    std::vector<Rendition> renditions;  // one per distinct size
};

// What the desktop is given: each monitor its own size, and for a pair the
// picture in both modes.
struct ScreenWallpaper {
    std::vector<Monitor> monitors;
    ModeRenditions shown;                // the picture; in a pair, its light mode
    std::optional<ModeRenditions> dark;  // a pair's dark mode
};

PixelSize monitor_size(const Monitor& monitor);

// Each monitor size once, in the order the monitors come.
std::vector<PixelSize> distinct_sizes(std::span<const Monitor> monitors);

// The primary monitor, or the first where the system names none; `monitors`
// is not empty.
const Monitor& primary_monitor(std::span<const Monitor> monitors);

// The picture as the command line names it: the catalogue entry's id where
// it is an entry's picture, else its composition.
std::string picture_argument(const Catalogue& catalogue, const Picture& picture);

// The name a picture's files start with: "kavio-ID" for a catalogue entry's
// picture, else "kavio-custom-SEED", with "-light" for the light mode.
std::string picture_stem(const Catalogue& catalogue, const Picture& picture);

// The same picture in the other mode: same pattern, palette and seed.
Picture twin_picture(const Picture& picture);

// "STEM-WIDTHxHEIGHT.png": each size its own file beside the others.
std::string rendition_file(std::string_view stem, PixelSize size);

// A rendition's file once written, and its size.
struct SizedFile {
    PixelSize size;
    std::string path;
};

// Each rendition as its own file in the wallpaper folder, made where
// missing; the files in the renditions' order.
Result<std::vector<SizedFile>> write_renditions(Platform& platform, const ModeRenditions& mode);

// The file drawn at the monitor's size, or the first where none was;
// `files` is not empty.
const std::string& file_for(std::span<const SizedFile> files, const Monitor& monitor);

}  // namespace kavio
