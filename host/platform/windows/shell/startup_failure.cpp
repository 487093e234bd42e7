/*
 * Reports a failed start twice: a plain line for the standard error, then a message box whose text
 * depends on the failed step. The line is written first because the box blocks until it is
 * dismissed.
 */
#include "platform/windows/shell/startup_failure.hpp"

#include <windows.h>

#include <string>

#include "core/app_identity.hpp"
#include "platform/windows/wide_text.hpp"

namespace kavio {
namespace {

std::wstring user_text(FailedStep step) {
    switch (step) {
        case FailedStep::runtime_missing:
            return L"O KAVIO precisa do visualizador web do sistema (Microsoft Edge WebView2 Runtime), "
                   L"que não foi encontrado neste computador ou está desatualizado.\n\n"
                   L"Instale ou atualize o Microsoft Edge WebView2 Runtime e abra o KAVIO de novo.";
        case FailedStep::window: return L"O KAVIO não conseguiu criar a sua janela.";
        case FailedStep::web_view:
            return L"O KAVIO não conseguiu iniciar o visualizador web do sistema "
                   L"(Microsoft Edge WebView2 Runtime).\n\n"
                   L"Reinstalar o Microsoft Edge WebView2 Runtime pode resolver.";
    }
    // Reached only by a value outside the enumerators above.
    return {};
}

void write_diagnostic(std::string_view diagnostic) {
    // A windowed process may have no standard error at all; then nobody hears it.
    const HANDLE error_stream = GetStdHandle(STD_ERROR_HANDLE);
    // GetStdHandle gives null when no handle is set and INVALID_HANDLE_VALUE when it fails.
    if (!error_stream || error_stream == INVALID_HANDLE_VALUE) return;
    const std::string line = "kavio: " + std::string(diagnostic) + "\n";
    DWORD written = 0;
    WriteFile(error_stream, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace

void report_startup_failure(FailedStep step, std::string_view diagnostic) {
    write_diagnostic(diagnostic);
    std::wstring text = user_text(step);
    // A missing runtime already comes with its remedy, so only the other steps show the
    // diagnostic.
    if (step != FailedStep::runtime_missing) text += L"\n\nDetalhe: " + to_utf16(diagnostic);
    // No owner, since the main window may never have existed; MB_SETFOREGROUND brings the box
    // forward.
    MessageBoxW(nullptr, text.c_str(), to_utf16(kProductName).c_str(), MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace kavio
