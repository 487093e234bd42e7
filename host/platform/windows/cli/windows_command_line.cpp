#include "platform/windows/cli/windows_command_line.hpp"

#include <windows.h>

#include <bcrypt.h>
#include <shellapi.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_line.hpp"
#include "cli/render_page.hpp"
#include "commands/set_wallpaper.hpp"
#include "platform/windows/cli/console_output.hpp"
#include "platform/windows/cli/output_file.hpp"
#include "platform/windows/com_apartment.hpp"
#include "platform/windows/monitor_wallpaper.hpp"
#include "platform/windows/shell/com_ptr.hpp"
#include "platform/windows/shell/shell.hpp"
#include "platform/windows/wide_text.hpp"
#include "platform/windows/windows_platform.hpp"

namespace kavio {
namespace {

void free_arguments(wchar_t** arguments) noexcept { LocalFree(arguments); }

// The arguments after the program's name, as UTF-8, split as the C runtime
// splits them (quotes and backslashes).
std::vector<std::string> command_line_arguments() {
    int count = 0;
    const UniqueHandle<wchar_t**, free_arguments> arguments(CommandLineToArgvW(GetCommandLineW(), &count));
    std::vector<std::string> texts;
    for (int i = 1; arguments && i < count; ++i) texts.push_back(to_wtf8(arguments.get()[i]));
    return texts;
}

class WindowsCommandLineHost : public CommandLineHost {
public:
    explicit WindowsCommandLineHost(std::chrono::milliseconds drawing_limit) : drawing_limit_(drawing_limit) {}

    // The program declares itself aware of each monitor's scale (its
    // manifest), so the monitor's rectangle is in physical pixels.
    Result<PixelSize> screen_size() override {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        // The primary monitor is the one at the desktop's origin.
        if (!GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info)) {
            return Error{"o Windows não informou o monitor principal"};
        }
        return PixelSize{info.rcMonitor.right - info.rcMonitor.left, info.rcMonitor.bottom - info.rcMonitor.top};
    }

    Status check_output(std::string_view path) override { return check_output_file(path); }

    Result<std::vector<std::uint8_t>> render_png(const Picture& picture, PixelSize size) override {
        std::optional<Result<std::vector<std::uint8_t>>> outcome;
        const Status ran = run_hidden_document(
            render_page_address(picture, size),
            [&outcome](auto finish) {
                return make_render_dispatcher([&outcome, finish](Result<std::vector<std::uint8_t>> drawn) {
                    outcome = std::move(drawn);
                    finish();
                });
            },
            drawing_limit_);
        if (!ran) return Error{"não foi possível desenhar no visualizador web do sistema: " + ran.error()};
        if (!outcome) return Error{"o visualizador web do sistema fechou antes de terminar o desenho"};
        return std::move(*outcome);
    }

    // A symbolic link keeps pointing at the picture: its target is replaced.
    Status write_file(std::string_view path, std::span<const std::uint8_t> bytes) override {
        return platform_->write_file(to_wtf8(output_target(path)), bytes);
    }

    // The Win32 call answers at once, so the outcome is there on return.
    Result<std::string> set_wallpaper(std::span<const std::uint8_t> bytes, std::string_view filename) override {
        std::optional<Result<std::string>> outcome;
        kavio::set_wallpaper(*platform_, bytes, filename,
                             [&outcome](Result<std::string> set) { outcome = std::move(set); });
        if (!outcome) return Error{"o Windows não respondeu"};
        return std::move(*outcome);
    }

    Result<std::vector<Monitor>> monitors() override {
        auto wallpaper = desktop_wallpaper();
        if (!wallpaper) return Error{wallpaper.error()};
        return wallpaper_monitors(*wallpaper->get());
    }

    WallpaperDesktop wallpaper_desktop() override { return kavio::wallpaper_desktop(DesktopKind::windows); }

    // Each monitor the rendition of its size, written where the window's
    // set-as-wallpaper writes; a pair never reaches here (Windows has none).
    Result<std::vector<std::string>> set_screen_wallpaper(const ScreenWallpaper& wallpaper) override {
        auto desktop = desktop_wallpaper();
        if (!desktop) return Error{desktop.error()};
        std::vector<std::string> written;
        std::vector<MonitorFile> files;
        for (const Rendition& rendition : wallpaper.shown.renditions) {
            auto path = write_wallpaper_file(*platform_, rendition.png, rendition.file);
            if (!path) return Error{path.error()};
            written.push_back(*path);
        }
        for (const Monitor& monitor : wallpaper.monitors) {
            const Rendition* own = rendition_for(wallpaper.shown, monitor);
            const auto index = own ? static_cast<std::size_t>(own - wallpaper.shown.renditions.data()) : 0;
            files.push_back({monitor.name, to_utf16(written[index])});
        }
        if (auto set = set_monitor_wallpapers(*desktop->get(), files); !set) return Error{set.error()};
        std::vector<std::string> shown;
        shown.reserve(written.size());
        for (const std::string& path : written) shown.push_back(platform_->display(path));
        return shown;
    }

private:
    Result<ComPtr<IDesktopWallpaper>> desktop_wallpaper() {
        ComPtr<IDesktopWallpaper> wallpaper;
        const HRESULT created = CoCreateInstance(CLSID_DesktopWallpaper, nullptr, CLSCTX_ALL, IID_IDesktopWallpaper,
                                                 reinterpret_cast<void**>(wallpaper.put()));
        if (FAILED(created))
            return Error{"o Windows não ofereceu o papel de parede de cada monitor (IDesktopWallpaper)"};
        return wallpaper;
    }

    ComApartment apartment_;
    std::chrono::milliseconds drawing_limit_;
    std::unique_ptr<Platform> platform_ = make_windows_platform();
};

// One word from the system's own random source, its preferred generator.
std::uint32_t system_random_word() {
    std::uint32_t word = 0;
    BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&word), sizeof word, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    return word;
}

}  // namespace

int run_windows_command_line(std::chrono::milliseconds drawing_limit) {
    const std::vector<std::string> texts = command_line_arguments();
    const std::vector<std::string_view> args(texts.begin(), texts.end());
    ProgramOutput output;
    WindowsCommandLineHost host(drawing_limit);
    const int status = run_command_line(args, host, system_random_word, output.out(), output.err());
    // The list, the help or "Salvo em" that never reached its reader is no success.
    if (status == kExitSuccess && !output.out().flush()) {
        output.err() << "kavio: a saída padrão não pôde ser escrita\n";
        return kExitPlatformError;
    }
    return status;
}

}  // namespace kavio
