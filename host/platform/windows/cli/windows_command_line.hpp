// `kavio.exe` with options: the drawing in a shell window that is never shown,
// the screen's size from the primary monitor, files and the wallpaper through
// the Windows platform.
#pragma once

#include <chrono>

namespace kavio {

// Time enough for the hidden drawing of the largest picture, 16384 × 16384,
// which takes 16 to 36 s on a busy 2-core machine, so that only a stalled
// drawing runs out of it, and the command ends within 90 s.
inline constexpr std::chrono::milliseconds kDrawingTimeLimit{80000};

// Runs the options of the process's command line and returns the exit status.
// Its text goes to the standard handles it was given, else to the console of
// the program that started it. A drawing that takes longer than
// `drawing_limit` fails (the tests give a short one).
int run_windows_command_line(std::chrono::milliseconds drawing_limit = kDrawingTimeLimit);

}  // namespace kavio
