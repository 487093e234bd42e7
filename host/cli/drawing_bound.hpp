// How long the command line waits for the hidden drawing of one picture: a
// web process that stalls (stopped, or stuck in a fault) must not hold the
// command forever, while the largest picture still has time to draw on a
// loaded machine.
#pragma once

#include <chrono>
#include <string>

#include "cli/picture_size.hpp"

namespace kavio {

// Twenty seconds for the web view to start and small pictures to draw, plus
// up to a minute in proportion to the picture's pixels: 80 s for the largest,
// 16384 × 16384, which draws in 15 to 36 s on the project's two-core
// machines, so a stalled drawing still ends the command within 90 s.
std::chrono::milliseconds drawing_bound(PixelSize size);

// The bound a command line draws under (the tests give a short one).
using DrawingBound = std::chrono::milliseconds (*)(PixelSize size);

// The error once the bound has passed.
std::string drawing_too_long_text(std::chrono::milliseconds bound);

}  // namespace kavio
