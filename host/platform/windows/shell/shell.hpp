// The desktop shell: the main window, its web view, the embedded documents
// and the bridge that hands page calls to the commands.
#pragma once

#include "core/dispatch.hpp"

namespace kavio {

// Runs the shell until the main window closes. Returns the process exit
// status: 0 after the window closed, 101 when the shell cannot be built or run.
int run_shell(const Dispatcher& commands);

}  // namespace kavio
