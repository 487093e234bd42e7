#include "platform/linux/cli/command_line_system.hpp"

#include <sys/random.h>

#include <cerrno>
#include <iostream>
#include <string>

#include "platform/linux/interrupt_cleanup.hpp"
#include "platform/linux/output_file.hpp"
#include "shell/web_view_parts.hpp"

namespace kavio {

// Requests this small are filled whole; only a signal while the kernel's
// pool is first being seeded, early in boot, cuts one short, and then it is
// asked again.
std::uint32_t LinuxCommandLineSystem::random_word() {
    std::uint32_t word = 0;
    while (getrandom(&word, sizeof word, 0) == -1 && errno == EINTR) {
    }
    return word;
}

unsigned LinuxCommandLineSystem::processors() { return usable_processors(); }

Status LinuxCommandLineSystem::check_output(std::string_view path) { return check_output_file(std::string(path)); }

std::ostream& LinuxCommandLineSystem::out() { return std::cout; }

std::ostream& LinuxCommandLineSystem::err() { return std::cerr; }

int LinuxCommandLineSystem::finish(int status) {
    end_child_processes();
    return status;
}

}  // namespace kavio
