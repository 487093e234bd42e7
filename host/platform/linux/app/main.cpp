// KAVIO on Linux: the platform, the GTK shell and the command line's system,
// handed to the program.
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
    // Ctrl-C or SIGTERM leave no temporary file and no helper program behind.
    kavio::clean_up_on_interrupt();
    // The platform outlives the shell, whose bridge calls may still be waiting
    // on it; it names the main window to the desktop's dialogs while it is open
    // and the monitors to a desktop that sets a picture monitor by monitor.
    const auto platform = kavio::make_linux_platform(kavio::find_main_window, kavio::list_monitors);
    // A command that loses its display ends as a failure of the platform.
    const auto shell = kavio::make_linux_shell(kavio::end_command_when_display_is_lost);
    kavio::LinuxCommandLineSystem system;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return kavio::run_program(args, *shell, *platform, system);
}
