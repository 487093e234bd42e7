// Process entry of the Windows host: the commands on the Win32 platform,
// handed to the shell, whose status ends the process.
#include <windows.h>

#include "commands/commands.hpp"
#include "platform/windows/shell/shell.hpp"
#include "platform/windows/windows_platform.hpp"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // The platform outlives the shell, whose bridge calls may still be waiting on it.
    const auto platform = kavio::make_windows_platform();
    return kavio::run_shell(kavio::make_command_dispatcher(*platform));
}
