// The Linux shell (GTK 3 and WebKitGTK): the program's Shell
// (shell/shell.hpp), each document in a WebWindow of its own, GTK started
// when it is first needed.
#pragma once

#include <functional>
#include <memory>

#include "shell/shell.hpp"

namespace kavio {

// `display_opened` runs once the shell has opened the display for a hidden
// document or the monitors, the command line's uses of it: there it may set
// what a lost display does. Null: nothing.
std::unique_ptr<Shell> make_linux_shell(std::function<void()> display_opened);

}  // namespace kavio
