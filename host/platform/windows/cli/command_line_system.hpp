// What the command line needs of Windows besides the shell and the commands'
// platform: the system's random source, the primary monitor, the processors,
// the output's check and a link's target, the clock and the time zone, the
// console output found only when the command line writes, and the arguments
// as UTF-8.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line_system.hpp"
#include "platform/windows/cli/console_output.hpp"
#include "platform/windows/cli/system_clock.hpp"

namespace kavio {

// Time enough for the hidden drawing of the largest picture, 16384 × 16384,
// which takes 16 to 36 s on a busy 2-core machine, so that only a stalled
// drawing runs out of it, and the command ends within 90 s.
inline constexpr std::chrono::milliseconds kDrawingTimeLimit{80000};

// The arguments after the program's name, as UTF-8, split as the C runtime
// splits them (quotes and backslashes).
std::vector<std::string> command_line_arguments();

class WindowsCommandLineSystem final : public CommandLineSystem {
public:
    // A drawing that takes longer than `drawing_limit` fails (the tests give a short one).
    explicit WindowsCommandLineSystem(std::chrono::milliseconds drawing_limit = kDrawingTimeLimit)
        : drawing_limit_(drawing_limit) {}

    std::uint32_t random_word() override;
    // The monitor at the desktop's origin, asked of Win32 itself: it answers
    // where the wallpaper object the shell's monitors come from is missing.
    Result<PixelSize> screen_size(Shell& shell) override;
    // As the shell counts them for its pages.
    unsigned processors() override;
    std::chrono::milliseconds drawing_bound(PixelSize) override { return drawing_limit_; }
    Status check_output(std::string_view path) override;
    // A symbolic link keeps pointing at the picture: its target is replaced.
    std::string output_target(std::string_view path) override;
    LocalClock& clock() override { return clock_; }
    // Its text goes to the standard handles it was given, else to the
    // console of the program that started it.
    std::ostream& out() override { return output().out(); }
    std::ostream& err() override { return output().err(); }
    // The list, the help or "Salvo em" that never reached its reader is no success.
    int finish(int status) override;

private:
    ProgramOutput& output();

    std::chrono::milliseconds drawing_limit_;
    WindowsClock clock_;
    std::unique_ptr<ProgramOutput> output_;  // opened when first asked for: the window never asks
};

}  // namespace kavio
