// kavio's command line as the program runs it, with a drawing bound of five
// seconds in place of the program's own (80 s for the largest picture), for
// the test of a drawing that stalls. Built only with the tests: the program
// itself reads no setting for it.
#include <chrono>

#include "platform/linux/cli/linux_command_line.hpp"
#include "platform/linux/interrupt_cleanup.hpp"
#include "platform/linux/user_folders.hpp"

int main(int argc, char** argv) {
    kavio::ignore_relative_xdg_variables();
    kavio::clean_up_on_interrupt();
    return kavio::run_linux_command_line(argc, argv, [](kavio::PixelSize) { return std::chrono::milliseconds(5000); });
}
