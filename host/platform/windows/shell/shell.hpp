// The Windows shell (Win32 and WebView2): the program's Shell
// (shell/shell.hpp), each document in a session of its own, from COM's start
// to its window's close.
#pragma once

#include <memory>

#include "shell/shell.hpp"

namespace kavio {

std::unique_ptr<Shell> make_windows_shell();

}  // namespace kavio
