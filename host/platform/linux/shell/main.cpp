// KAVIO: one window holding the system web view, showing the embedded pages.
#include "commands/commands.hpp"
#include "platform/linux/linux_platform.hpp"
#include "platform/linux/shell/main_window.hpp"
#include "platform/linux/shell/shell.hpp"
#include "platform/linux/user_folders.hpp"

int main() {
    kavio::ignore_relative_xdg_variables();
    // The platform outlives the shell, whose bridge calls may still be waiting
    // on it; it names the main window to the desktop's dialogs while it is open.
    const auto platform = kavio::make_linux_platform(kavio::find_main_window);
    return kavio::run_shell(kavio::make_command_dispatcher(*platform));
}
