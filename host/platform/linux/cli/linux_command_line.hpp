// `kavio` with options on Linux: the drawing in a hidden window of the shell,
// the screen's size from GDK, files and the wallpaper through the Linux platform.
#pragma once

#include "cli/drawing_bound.hpp"

namespace kavio {

// Runs the options in argv[1...] and returns the exit status. The display is
// opened only once something must be drawn or measured. A drawing that takes
// longer than `bound` fails (the tests give a short one).
int run_linux_command_line(int argc, char** argv, DrawingBound bound = drawing_bound);

}  // namespace kavio
