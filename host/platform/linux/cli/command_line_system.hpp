// What the command line needs of Linux besides the shell and the commands'
// platform: the kernel's random source, the output's folder checked, the
// terminal's streams.
#pragma once

#include "app/command_line_system.hpp"

namespace kavio {

class LinuxCommandLineSystem final : public CommandLineSystem {
public:
    std::uint32_t random_word() override;
    Status check_output(std::string_view path) override;
    std::ostream& out() override;
    std::ostream& err() override;
};

}  // namespace kavio
