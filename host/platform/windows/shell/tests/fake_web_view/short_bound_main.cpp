// kavio.exe's command line as the program runs it, with a drawing limit of
// three seconds in place of the program's own (80 s), for the test of a
// drawing that stalls. Built only with the tests, beside the fake web-view
// loader: the program itself reads no setting for it.
#include <windows.h>

#include <chrono>

#include "platform/windows/cli/windows_command_line.hpp"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return kavio::run_windows_command_line(std::chrono::seconds(3));
}
