#include "platform/windows/file_writing.hpp"

#include <windows.h>

#include <algorithm>

#include "commands/os_error.hpp"
#include "platform/windows/win32_error.hpp"
#include "platform/windows/win32_handles.hpp"

namespace kavio {
namespace {

bool is_folder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Creates one folder whose parent exists; ERROR_PATH_NOT_FOUND when it does not.
DWORD create_one_folder(const std::wstring& folder) {
    if (CreateDirectoryW(folder.c_str(), nullptr)) return ERROR_SUCCESS;
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS && is_folder(folder)) return ERROR_SUCCESS;
    return error;
}

Status write_all(HANDLE file, std::span<const std::uint8_t> bytes) {
    // One WriteFile takes at most 4 GiB; a write that stores fewer bytes than
    // asked is continued from where it stopped.
    constexpr std::size_t max_chunk = 1u << 30;
    while (!bytes.empty()) {
        const auto chunk = static_cast<DWORD>(std::min(bytes.size(), max_chunk));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return Error{last_win32_error_text()};
        if (written == 0) return Error{std::string(kWriteWholeBufferText)};
        bytes = bytes.subspan(written);
    }
    return ok();
}

Status write_file(const std::wstring& path, std::span<const std::uint8_t> bytes) {
    FileHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return Error{last_win32_error_text()};
    if (auto written = write_all(file.get(), bytes); !written) return written;
    // Closing is where the system may say it could not finish the file.
    if (!CloseHandle(file.release())) return Error{last_win32_error_text()};
    return ok();
}

}  // namespace

Status create_folders(const std::wstring& folder) {
    DWORD error = create_one_folder(folder);
    if (error == ERROR_PATH_NOT_FOUND) {
        const auto separator = folder.find_last_of(L"\\/");
        // Only a parent that is more than a drive or root is worth creating.
        if (separator != std::wstring::npos && separator > 0 && folder[separator - 1] != L':') {
            if (auto parent = create_folders(folder.substr(0, separator)); !parent) return parent;
            error = create_one_folder(folder);
        }
    }
    if (error != ERROR_SUCCESS) return Error{win32_error_text(error)};
    return ok();
}

std::wstring temporary_path_for(const std::wstring& path) {
    // The process id keeps two running instances from sharing a temporary name.
    return path + L"." + std::to_wstring(GetCurrentProcessId()) + L".tmp";
}

Status write_whole_file(const std::wstring& path, std::span<const std::uint8_t> bytes) {
    const std::wstring temporary = temporary_path_for(path);
    Status written = write_file(temporary, bytes);
    if (written && !MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        written = Error{last_win32_error_text()};
    }
    if (!written) DeleteFileW(temporary.c_str());
    return written;
}

}  // namespace kavio
