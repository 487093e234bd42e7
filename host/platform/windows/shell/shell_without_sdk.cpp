// The shell of a build made without the web-view SDK (it was not restored):
// no document opens; the program says it has no shell on the standard error
// stream and ends as when a shell cannot be built. The monitors are there.
#include <windows.h>

#include <string_view>

#include "platform/windows/shell/monitors.hpp"
#include "platform/windows/shell/shell.hpp"

namespace kavio {
namespace {

class ShellWithoutSdk final : public Shell {
public:
    Status run_document(std::string_view, Visibility visibility, Dispatcher) override {
        if (visibility == Visibility::hidden) return Error{"no web view shell on this platform yet"};
        constexpr std::string_view diagnostic = "kavio: no web view shell on this platform yet\n";
        // A windowed process may have no standard error at all; then nobody hears it.
        const HANDLE error_stream = GetStdHandle(STD_ERROR_HANDLE);
        if (error_stream && error_stream != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            WriteFile(error_stream, diagnostic.data(), static_cast<DWORD>(diagnostic.size()), &written, nullptr);
        }
        return Error{"no web view shell"};
    }
    void close_document() override {}
    void run_until(const std::function<bool()>&) override {}
    Result<std::vector<Monitor>> monitors() override { return list_monitors(); }
};

}  // namespace

std::unique_ptr<Shell> make_windows_shell() { return std::make_unique<ShellWithoutSdk>(); }

}  // namespace kavio
