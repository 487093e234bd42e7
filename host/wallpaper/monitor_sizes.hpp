// Each monitor at its own size: the size drawn for a monitor, the distinct
// sizes of a layout, the primary monitor, and which written file is a
// monitor's.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/pixel_size.hpp"
#include "shell/shell.hpp"

namespace kavio {

PixelSize monitor_size(const Monitor& monitor);

// The size nearest `size` that a picture can be drawn at: each side brought
// into kMinSide to kMaxSide. A monitor's size is the system's, not the
// person's, so one beyond the limits still gets a picture.
PixelSize drawable_size(PixelSize size);

// The size drawn for the monitor: its own, where it can be drawn.
PixelSize drawn_size(const Monitor& monitor);

// Each size drawn for the monitors once, in the order the monitors come.
std::vector<PixelSize> distinct_sizes(std::span<const Monitor> monitors);

// The primary monitor, or the first where the system names none; `monitors`
// is not empty.
const Monitor& primary_monitor(std::span<const Monitor> monitors);

// A rendition's file once written, and the size it was drawn at.
struct SizedFile {
    PixelSize size;
    std::string path;
};

// The file drawn for the monitor, or the first where none was; `files` is
// not empty.
const std::string& file_for(std::span<const SizedFile> files, const Monitor& monitor);

}  // namespace kavio
