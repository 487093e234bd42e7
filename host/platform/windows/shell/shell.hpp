// The Windows shell (Win32 and WebView2): the main window and its web view
// put together from the parts beside this file, running the program's
// documents (shell/shell.hpp).
#pragma once

#include <memory>

#include "shell/shell.hpp"

namespace kavio {

// A shown document that cannot start tells the person in a message box, in
// Portuguese; a hidden one says why in its error.
std::unique_ptr<Shell> make_windows_shell();

}  // namespace kavio
