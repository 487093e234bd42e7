// Process entry of the Windows host: the commands on the Win32 platform,
// handed to the shell, whose status ends the process.
#include <windows.h>

#include "commands/commands.hpp"
#include "platform/windows/cli/windows_command_line.hpp"
#include "platform/windows/shell/shell.hpp"
#include "platform/windows/windows_platform.hpp"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR command_line, int) {
    // Options draw without a window and answer on the console.
    if (command_line && *command_line) return kavio::run_windows_command_line();
    // The platform outlives the shell, whose bridge calls may still be waiting on it.
    const auto platform = kavio::make_windows_platform();
    return kavio::run_shell(kavio::make_command_dispatcher(*platform));
}
