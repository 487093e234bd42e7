// kavio as the program runs it, with a drawing bound of five seconds in
// place of the program's own (80 s for the largest picture), for the test of
// a drawing that stalls. Built only with the tests: the program itself reads
// no setting for it.
#include <chrono>
#include <string_view>
#include <vector>

#include "app/program.hpp"
#include "platform/linux/cli/command_line_system.hpp"
#include "platform/linux/cli/lost_display.hpp"
#include "platform/linux/interrupt_cleanup.hpp"
#include "platform/linux/linux_platform.hpp"
#include "platform/linux/shell/main_window.hpp"
#include "platform/linux/shell/monitors.hpp"
#include "platform/linux/shell/shell.hpp"
#include "platform/linux/user_folders.hpp"

int main(int argc, char** argv) {
    kavio::ignore_relative_xdg_variables();
    kavio::clean_up_on_interrupt();
    const auto platform = kavio::make_linux_platform(kavio::find_main_window, kavio::list_monitors);
    const auto shell = kavio::make_linux_shell(kavio::end_command_when_display_is_lost);
    kavio::LinuxCommandLineSystem system([](kavio::PixelSize) { return std::chrono::milliseconds(5000); });
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return kavio::run_program(args, *shell, *platform, system);
}
