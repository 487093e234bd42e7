// What the command line needs of the operating system besides the shell and
// the commands' platform. Each platform implements it (its cli/ folder).
#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/local_clock.hpp"
#include "cli/picture_size.hpp"
#include "commands/platform.hpp"
#include "core/result.hpp"
#include "shell/shell.hpp"

namespace kavio {

// The primary of the shell's monitors, or the first where the system names
// none: its size.
Result<PixelSize> primary_screen_size(Shell& shell);

class CommandLineSystem {
public:
    virtual ~CommandLineSystem() = default;

    // One word from the operating system's own random source, for `random`.
    virtual std::uint32_t random_word() = 0;

    // The screen `--size screen` means, in physical pixels (its scale
    // applied): primary_screen_size() where the shell's monitors tell it.
    virtual Result<PixelSize> screen_size(Shell& shell) = 0;

    // How many processors the program may run on (its affinity, which
    // taskset and cgroups narrow, not the machine's count), 0 where the
    // system cannot tell: the PNG encoder's workers.
    virtual unsigned processors() = 0;

    // How long the hidden drawing of a picture of `size` may take.
    virtual std::chrono::milliseconds drawing_bound(PixelSize size) = 0;

    // Fails when no file could be written at `path`: checked before drawing,
    // so a wrong path costs no drawing and leaves nothing behind.
    virtual Status check_output(std::string_view path) = 0;
    // The file the picture named `path` is written to (where a link leads,
    // where the system does not follow it itself).
    virtual std::string output_target(std::string_view path) = 0;

    // The clock and the time zone, as the system's own arithmetic has them.
    virtual LocalClock& clock() = 0;

    // The command line's standard output and error.
    virtual std::ostream& out() = 0;
    virtual std::ostream& err() = 0;

    // The command line's exit status once it has run, `status` or what the
    // system's own last steps make of it.
    virtual int finish(int status) = 0;
};

}  // namespace kavio
