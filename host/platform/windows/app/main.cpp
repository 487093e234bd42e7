// KAVIO on Windows: the Win32 platform, the WebView2 shell and the command
// line's system, handed to the program.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/program.hpp"
#include "platform/windows/cli/command_line_system.hpp"
#include "platform/windows/shell/shell.hpp"
#include "platform/windows/windows_platform.hpp"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const std::vector<std::string> texts = kavio::command_line_arguments();
    const std::vector<std::string_view> args(texts.begin(), texts.end());
    // The platform outlives the shell, whose bridge calls may still be waiting on it.
    const auto platform = kavio::make_windows_platform();
    const auto shell = kavio::make_windows_shell();
    kavio::WindowsCommandLineSystem system;
    return kavio::run_program(args, *shell, *platform, system);
}
