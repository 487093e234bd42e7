// The shell of a build made without the web-view SDK (it was not restored):
// the program says it has none on the standard error stream and ends as when
// a shell cannot be built.
#include <windows.h>

#include <string_view>

#include "platform/windows/shell/shell.hpp"
#include "platform/windows/shell/startup_failure.hpp"

namespace kavio {

int run_shell(const Dispatcher&) {
    constexpr std::string_view diagnostic = "kavio: no web view shell on this platform yet\n";
    // A windowed process may have no standard error at all; then nobody hears it.
    const HANDLE error_stream = GetStdHandle(STD_ERROR_HANDLE);
    if (error_stream && error_stream != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(error_stream, diagnostic.data(), static_cast<DWORD>(diagnostic.size()), &written, nullptr);
    }
    return kShellFailed;
}

Status run_hidden_document(std::string_view, const HiddenCalls&, std::chrono::milliseconds) {
    return Error{"no web view shell on this platform yet"};
}

}  // namespace kavio
