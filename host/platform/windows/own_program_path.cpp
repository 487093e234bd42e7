#include "platform/windows/own_program_path.hpp"

#include <windows.h>

#include "platform/windows/win32_error.hpp"

namespace kavio {

Result<std::wstring> own_program_path() {
    // A path may be longer than MAX_PATH; the call cuts it to the buffer and
    // says so. None is longer than the 32767 characters of Windows' paths.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return Error{last_win32_error_text()};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        if (path.size() >= 32768) return Error{win32_error_text(ERROR_FILENAME_EXCED_RANGE)};
        path.resize(path.size() * 2);
    }
}

}  // namespace kavio
