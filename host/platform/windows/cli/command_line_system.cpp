#include "platform/windows/cli/command_line_system.hpp"

#include <windows.h>

#include <bcrypt.h>
#include <shellapi.h>

#include "cli/exit_report.hpp"
#include "platform/windows/cli/output_file.hpp"
#include "platform/windows/wide_text.hpp"
#include "shell/web_view_parts.hpp"

namespace kavio {
namespace {

void free_arguments(wchar_t** arguments) noexcept { LocalFree(arguments); }

}  // namespace

std::vector<std::string> command_line_arguments() {
    int count = 0;
    const UniqueHandle<wchar_t**, free_arguments> arguments(CommandLineToArgvW(GetCommandLineW(), &count));
    std::vector<std::string> texts;
    for (int i = 1; arguments && i < count; ++i) texts.push_back(to_wtf8(arguments.get()[i]));
    return texts;
}

// The system's preferred generator.
std::uint32_t WindowsCommandLineSystem::random_word() {
    std::uint32_t word = 0;
    BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&word), sizeof word, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    return word;
}

// The program declares itself aware of each monitor's scale (its manifest),
// so the monitor's rectangle is in physical pixels.
Result<PixelSize> WindowsCommandLineSystem::screen_size(Shell&) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // The primary monitor is the one at the desktop's origin.
    if (!GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info)) {
        return Error{"o Windows não informou o monitor principal"};
    }
    return PixelSize{info.rcMonitor.right - info.rcMonitor.left, info.rcMonitor.bottom - info.rcMonitor.top};
}

unsigned WindowsCommandLineSystem::processors() { return usable_processors(); }

Status WindowsCommandLineSystem::check_output(std::string_view path) { return check_output_file(path); }

std::string WindowsCommandLineSystem::output_target(std::string_view path) {
    return to_wtf8(kavio::output_target(path));
}

int WindowsCommandLineSystem::finish(int status) {
    if (status == kExitSuccess && output_ && !output_->out().flush()) {
        output_->err() << "kavio: a saída padrão não pôde ser escrita\n";
        return kExitPlatformError;
    }
    return status;
}

ProgramOutput& WindowsCommandLineSystem::output() {
    if (!output_) output_ = std::make_unique<ProgramOutput>();
    return *output_;
}

}  // namespace kavio
