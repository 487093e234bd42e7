// A picture's size in pixels, and its text "WIDTHxHEIGHT".
#pragma once

#include <string>

namespace kavio {

// The sides a picture can be drawn at.
inline constexpr int kMinSide = 16;
inline constexpr int kMaxSide = 16384;

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// "WIDTHxHEIGHT", as --size reads it and the monitors' files are named.
inline std::string size_text(PixelSize size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

}  // namespace kavio
