// `kavio.exe` with options: the drawing in a shell window that is never shown,
// the screen's size from the primary monitor, files and the wallpaper through
// the Windows platform.
#pragma once

namespace kavio {

// Runs the options of the process's command line and returns the exit status.
// Its text goes to the standard handles it was given, else to the console of
// the program that started it.
int run_windows_command_line();

}  // namespace kavio
