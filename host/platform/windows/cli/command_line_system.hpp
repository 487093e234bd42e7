// What the command line needs of Windows besides the shell and the commands'
// platform: the system's random source, the output's folder checked, the
// console or the handles it was given, and its arguments as UTF-8.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/command_line_system.hpp"
#include "platform/windows/cli/console_output.hpp"

namespace kavio {

class WindowsCommandLineSystem final : public CommandLineSystem {
public:
    std::uint32_t random_word() override;
    Status check_output(std::string_view path) override;
    std::ostream& out() override { return output().out(); }
    std::ostream& err() override { return output().err(); }

private:
    // Found only when the command line first writes: the window never looks for a console.
    ProgramOutput& output();

    std::optional<ProgramOutput> output_;
};

// The arguments after the program's name, as UTF-8, split as the C runtime
// splits them (quotes and backslashes).
std::vector<std::string> command_line_arguments();

}  // namespace kavio
