// What the user and the standard error hear when the window cannot be shown.
#pragma once

#include <string_view>

namespace kavio {

enum class FailedStep {
    runtime_missing,  // no web-view runtime installed (or one too old), or its loader is not beside the program
    window,           // the main window
    web_view,         // the runtime is there but its environment or view could not start
};

// Writes `diagnostic` to the standard error, shows a modal message in
// Portuguese saying what failed, and returns once it is closed.
void report_startup_failure(FailedStep step, std::string_view diagnostic);

}  // namespace kavio
