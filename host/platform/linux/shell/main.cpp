// KAVIO: one window holding the system web view, showing the embedded pages.
#include "commands/commands.hpp"
#include "platform/linux/cli/linux_command_line.hpp"
#include "platform/linux/interrupt_cleanup.hpp"
#include "platform/linux/linux_platform.hpp"
#include "platform/linux/shell/main_window.hpp"
#include "platform/linux/shell/shell.hpp"
#include "platform/linux/user_folders.hpp"

int main(int argc, char** argv) {
    kavio::ignore_relative_xdg_variables();
    // Ctrl-C or SIGTERM leave no temporary file and no helper program behind.
    kavio::clean_up_on_interrupt();
    // Options draw without a window and answer on the terminal.
    if (argc > 1) return kavio::run_linux_command_line(argc, argv);
    // The platform outlives the shell, whose bridge calls may still be waiting
    // on it; it names the main window to the desktop's dialogs while it is open.
    const auto platform = kavio::make_linux_platform(kavio::find_main_window);
    return kavio::run_shell(kavio::make_command_dispatcher(*platform));
}
