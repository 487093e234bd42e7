#include "platform/windows/win32_error.hpp"

#include "commands/os_error.hpp"
#include "platform/windows/wide_text.hpp"
#include "platform/windows/win32_handles.hpp"

namespace kavio {
std::string win32_error_text(DWORD code) {
    wchar_t* buffer = nullptr;
    // The language 0 lets the system choose; with the allocating flag the
    // buffer argument receives the address of a text the system allocated.
    const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    const DWORD length = FormatMessageW(flags, nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (length == 0) return os_error_without_message_text(code, GetLastError());
    const LocalText owned(buffer);
    return os_error_text(to_utf8(std::wstring_view(buffer, length)), code);
}

std::string last_win32_error_text() { return win32_error_text(GetLastError()); }

}  // namespace kavio
