// The shell of a build made without the web-view SDK (it was not restored):
// the program says it has none on the standard error stream and ends as when
// a shell cannot be built. The monitors need no web view.
#include <windows.h>

#include <optional>
#include <string_view>

#include "platform/windows/com_apartment.hpp"
#include "platform/windows/monitor_wallpaper.hpp"
#include "platform/windows/shell/shell.hpp"

namespace kavio {
namespace {

class ShellWithoutSdk final : public Shell {
public:
    Status run_main_window(std::string_view, Dispatcher) override {
        constexpr std::string_view diagnostic = "kavio: no web view shell on this platform yet\n";
        // A windowed process may have no standard error at all; then nobody hears it.
        const HANDLE error_stream = GetStdHandle(STD_ERROR_HANDLE);
        if (error_stream && error_stream != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            WriteFile(error_stream, diagnostic.data(), static_cast<DWORD>(diagnostic.size()), &written, nullptr);
        }
        return Error{"no web view shell on this platform yet"};
    }

    Status run_hidden_document(std::string_view, Dispatcher, std::chrono::milliseconds) override {
        return Error{
            "não foi possível desenhar no visualizador web do sistema: no web view shell on this platform yet"};
    }

    void close_document() override {}

    void run_until(const std::function<bool()>& done) override {
        MSG message;
        while (!done() && GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    Result<std::vector<Monitor>> monitors() override {
        if (!apartment_) apartment_.emplace();
        return desktop_monitors();
    }

private:
    std::optional<ComApartment> apartment_;
};

}  // namespace

std::unique_ptr<Shell> make_windows_shell() { return std::make_unique<ShellWithoutSdk>(); }

}  // namespace kavio
