// The names of the files a picture is set as the wallpaper with, in one
// place: the window's own ("kavio-ID.png", "kavio-custom-SEED.png", the names
// its pages give), and those of renditions drawn for each size and mode.
#pragma once

#include <string>
#include <string_view>

#include "cli/catalogue.hpp"
#include "core/pixel_size.hpp"

namespace kavio {

// "kavio-ID" for a catalogue entry's picture, else "kavio-custom-SEED". A
// composition's two modes share a seed, so where each mode has files of its
// own (`each_mode`), the light one adds "-light"; the window gives both modes
// of a composition the one name.
std::string wallpaper_stem(const Catalogue& catalogue, const Picture& picture, bool each_mode);

// The file of the picture as the window sets it: its stem shared by both modes and ".png".
std::string wallpaper_file(const Catalogue& catalogue, const Picture& picture);

// "STEM-WIDTHxHEIGHT.png": each size its own file beside the others.
std::string rendition_file(std::string_view stem, PixelSize size);

}  // namespace kavio
