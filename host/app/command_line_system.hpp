// What the command line needs of the operating system besides the shell and
// the commands' platform. Each platform implements it (its cli/ folder).
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

#include "core/result.hpp"

namespace kavio {

class CommandLineSystem {
public:
    virtual ~CommandLineSystem() = default;

    // One word from the operating system's own random source, for `random`.
    virtual std::uint32_t random_word() = 0;

    // Fails when no file could be written at `path`: checked before drawing,
    // so a wrong path costs no drawing and leaves nothing behind.
    virtual Status check_output(std::string_view path) = 0;

    // The command line's standard output and error, found when first asked
    // for: a windowed program then looks for the console that started it.
    virtual std::ostream& out() = 0;
    virtual std::ostream& err() = 0;
};

}  // namespace kavio
