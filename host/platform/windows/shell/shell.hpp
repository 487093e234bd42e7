// The desktop shell: the main window, its web view, the embedded documents
// and the bridge that hands page calls to the commands.
#pragma once

#include <chrono>
#include <functional>
#include <string_view>

#include "core/dispatch.hpp"
#include "core/result.hpp"

namespace kavio {

// Runs the shell until the main window closes. Returns the process exit
// status: 0 after the window closed, 101 when the shell cannot be built or run.
int run_shell(const Dispatcher& commands);

// Builds the page's calls' dispatcher, handing it the way to end the run.
using HiddenCalls = std::function<Dispatcher(std::function<void()> finish)>;

// Runs `document` (relative to the app's origin) in a window that is never
// shown, with a profile of its own, the page's calls going to the dispatcher
// `calls` makes, until that dispatcher calls `finish`. Shows no message: a
// shell that cannot be built or run, a process of the runtime that ends
// under the page, or `time_limit` passing first is an error text.
Status run_hidden_document(std::string_view document, const HiddenCalls& calls, std::chrono::milliseconds time_limit);

}  // namespace kavio
