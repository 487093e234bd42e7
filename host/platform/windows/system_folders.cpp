#include "platform/windows/system_folders.hpp"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include "platform/windows/win32_error.hpp"
#include "platform/windows/win32_handles.hpp"

namespace kavio {

std::optional<std::wstring> downloads_folder() {
    // No flags and no token: the current user's folder, which the shell checks
    // exists; nothing is created. The text is ours to free whether the call
    // succeeded or not.
    CoTaskText path;
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_Downloads, 0, nullptr, path.put());
    if (FAILED(result)) return std::nullopt;
    return std::wstring(path.get());
}

Result<std::wstring> temp_directory() {
    // GetTempPath2W (newer systems) gives SYSTEM processes a private folder;
    // it is looked up at run time because older systems lack it.
    using GetTempPath2Function = DWORD(WINAPI*)(DWORD, LPWSTR);
    const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    const auto get_temp_path_2 = reinterpret_cast<GetTempPath2Function>(
        reinterpret_cast<void*>(GetProcAddress(kernel32, "GetTempPath2W")));
    const auto get_temp_path = get_temp_path_2 ? get_temp_path_2 : &GetTempPathW;

    wchar_t path[MAX_PATH + 1];
    const DWORD length = get_temp_path(MAX_PATH + 1, path);
    if (length == 0) return Error{last_win32_error_text()};
    return std::wstring(path, length);
}

}  // namespace kavio
