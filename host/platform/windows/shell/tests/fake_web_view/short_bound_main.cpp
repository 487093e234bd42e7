// kavio.exe as the program runs it, with a drawing limit of three seconds in
// place of the program's own (80 s), for the test of a drawing that stalls.
// Built only with the tests, beside the fake web-view loader: the program
// itself reads no setting for it.
#include <windows.h>

#include <chrono>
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
    const auto platform = kavio::make_windows_platform();
    const auto shell = kavio::make_windows_shell();
    kavio::WindowsCommandLineSystem system(std::chrono::seconds(3));
    return kavio::run_program(args, *shell, *platform, system);
}
