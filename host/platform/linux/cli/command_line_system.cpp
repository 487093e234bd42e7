#include "platform/linux/cli/command_line_system.hpp"

#include <glib.h>

#include <glib/gstdio.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <string>

#include "platform/linux/glib_handles.hpp"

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

Status LinuxCommandLineSystem::check_output(std::string_view path) {
    const std::string file(path);
    GText folder(g_path_get_dirname(file.c_str()));
    if (g_file_test(file.c_str(), G_FILE_TEST_IS_DIR)) return Error{file + " é uma pasta, não um arquivo"};
    if (!g_file_test(folder.get(), G_FILE_TEST_EXISTS)) {
        return Error{"a pasta " + std::string(folder.get()) + " não existe"};
    }
    if (!g_file_test(folder.get(), G_FILE_TEST_IS_DIR)) return Error{std::string(folder.get()) + " não é uma pasta"};
    // The file goes in as a temporary file renamed over the name: the
    // folder must take new files.
    if (g_access(folder.get(), W_OK) != 0) {
        return Error{"sem permissão para gravar na pasta " + std::string(folder.get())};
    }
    return ok();
}

std::ostream& LinuxCommandLineSystem::out() { return std::cout; }

std::ostream& LinuxCommandLineSystem::err() { return std::cerr; }

}  // namespace kavio
