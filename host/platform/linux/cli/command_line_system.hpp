// What the command line needs of Linux besides the shell and the commands'
// platform: the kernel's random source, the processors, the output checked,
// the C library's clock and time zone, the terminal's streams, and the
// helpers ended at the end.
#pragma once

#include "app/command_line_system.hpp"
#include "cli/drawing_bound.hpp"
#include "platform/linux/cli/system_clock.hpp"

namespace kavio {

class LinuxCommandLineSystem final : public CommandLineSystem {
public:
    // A drawing that takes longer than `bound` fails (the tests give a short one).
    explicit LinuxCommandLineSystem(DrawingBound bound = kavio::drawing_bound) : bound_(bound) {}

    std::uint32_t random_word() override;
    Result<PixelSize> screen_size(Shell& shell) override { return primary_screen_size(shell); }
    // As the shell counts them for its pages.
    unsigned processors() override;
    std::chrono::milliseconds drawing_bound(PixelSize size) override { return bound_(size); }
    Status check_output(std::string_view path) override;
    // The platform's write follows a link itself.
    std::string output_target(std::string_view path) override { return std::string(path); }
    LocalClock& clock() override { return clock_; }
    std::ostream& out() override;
    std::ostream& err() override;
    // What WebKit could not end goes with the command: a web process stopped
    // before WebKit knew it, say.
    int finish(int status) override;

private:
    DrawingBound bound_;
    LinuxClock clock_;
};

}  // namespace kavio
