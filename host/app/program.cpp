#include "app/program.hpp"

#include "app/command_line_host.hpp"
#include "cli/command_line.hpp"
#include "commands/commands.hpp"
#include "core/app_origin.hpp"

namespace kavio {

int run_program(std::span<const std::string_view> args, Shell& shell, Platform& platform, CommandLineSystem& system) {
    // Options draw without a window and answer on the terminal.
    if (!args.empty()) {
        const int status = [&] {
            ShellCommandLineHost host(shell, platform, system);
            return run_command_line(
                args, host, [&system] { return system.random_word(); }, system.out(), system.err());
        }();
        return system.finish(status);
    }
    const Status ran = shell.run_main_window(kStartDocument, make_command_dispatcher(platform));
    return ran ? kExitSuccess : kExitShellFailed;
}

}  // namespace kavio
