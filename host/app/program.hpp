// The program from its arguments to its exit status, the same on every
// platform: with options, the command line (host/cli/) drawing through the
// shell; without, the main window with the start document and the commands.
// Each platform's main() only makes its platform, shell and system and hands
// them here.
#pragma once

#include <span>
#include <string_view>

#include "app/command_line_system.hpp"
#include "commands/platform.hpp"
#include "shell/shell.hpp"

namespace kavio {

// The exit status when the shell cannot be built or run.
inline constexpr int kExitShellFailed = 101;

// `args` are the arguments after the program's name, as UTF-8. The platform
// outlives the shell's documents, whose bridge calls may still be waiting on it.
int run_program(std::span<const std::string_view> args, Shell& shell, Platform& platform, CommandLineSystem& system);

}  // namespace kavio
