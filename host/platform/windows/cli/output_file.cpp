#include "platform/windows/cli/output_file.hpp"

#include <windows.h>

#include <vector>

#include "platform/windows/file_writing.hpp"
#include "platform/windows/wide_text.hpp"
#include "platform/windows/win32_error.hpp"
#include "platform/windows/win32_handles.hpp"

namespace kavio {
namespace {

// What every file system Windows writes to (NTFS, ReFS, exFAT, FAT32) takes
// as one name, in UTF-16 units.
constexpr std::size_t kLongestName = 255;

// Whatever is at `path`, followed through its links; only its attributes
// are asked for, so nothing about it changes.
FileHandle open_existing(const std::wstring& path) {
    return FileHandle(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

std::size_t name_length(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? path.size() : path.size() - separator - 1;
}

// The temporary file beside `file` must fit too: it is the one written
// first, its name `file`'s and a few characters more.
Status check_lengths(const std::wstring& file) {
    const std::wstring temporary = temporary_path_for(file);
    const std::size_t added = temporary.size() - file.size();
    if (name_length(temporary) > kLongestName) {
        return Error{"o nome do arquivo tem " + std::to_string(name_length(file)) +
                     " caracteres; o Windows aceita no máximo " + std::to_string(kLongestName - added)};
    }
    // Without the "\\?\" form, Win32 takes whole paths of fewer than MAX_PATH units.
    const bool long_form = file.rfind(L"\\\\?\\", 0) == 0;
    const DWORD full_size = GetFullPathNameW(temporary.c_str(), 0, nullptr, nullptr);
    if (!long_form && full_size > MAX_PATH) {
        return Error{"o caminho tem " + std::to_string(full_size - 1 - added) +
                     " caracteres; o Windows aceita no máximo " + std::to_string(MAX_PATH - 1 - added)};
    }
    return ok();
}

// What a handle that is no disk file leads to.
std::string kind_of(DWORD file_type) {
    if (file_type == FILE_TYPE_CHAR) return "um dispositivo";
    if (file_type == FILE_TYPE_PIPE) return "um pipe";
    return "um arquivo especial";
}

// A new file's folder must be there; whether it takes files is the system's
// to say when the file is written.
Status check_folder(const std::wstring& file) {
    const std::size_t separator = file.find_last_of(L"\\/");
    if (separator == std::wstring::npos) return ok();  // the current folder
    const std::wstring folder = file.substr(0, separator + 1);
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    const std::string shown = to_utf8(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES) return Error{"a pasta " + shown + " não existe"};
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return Error{shown + " não é uma pasta"};
    return ok();
}

}  // namespace

Status check_output_file(std::string_view path) {
    const std::wstring file = to_utf16(path);
    const std::string shown = to_utf8(file);
    if (const FileHandle existing = open_existing(file); existing) {
        if (const DWORD type = GetFileType(existing.get()); type != FILE_TYPE_DISK) {
            return Error{shown + " é " + kind_of(type) + ", não um arquivo comum"};
        }
        BY_HANDLE_FILE_INFORMATION information{};
        if (!GetFileInformationByHandle(existing.get(), &information)) {
            return Error{"não é possível gravar em " + shown + ": " + last_win32_error_text()};
        }
        if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            return Error{shown + " é uma pasta, não um arquivo comum"};
        return check_lengths(output_target(path));
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
        return Error{"não é possível gravar em " + shown + ": " + win32_error_text(error)};
    }
    // Nothing there to follow, but the name itself is taken: a link to nothing.
    if (GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES) {
        return Error{shown + " é um link para um arquivo que não existe"};
    }
    if (Status folder = check_folder(file); !folder) return folder;
    return check_lengths(file);
}

std::wstring output_target(std::string_view path) {
    std::wstring file = to_utf16(path);
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return file;
    const FileHandle existing = open_existing(file);
    if (!existing) return file;
    const DWORD size = GetFinalPathNameByHandleW(existing.get(), nullptr, 0, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (size == 0) return file;
    std::vector<wchar_t> target(size);
    const DWORD length = GetFinalPathNameByHandleW(existing.get(), target.data(), size,
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0 || length >= size) return file;
    return std::wstring(target.data(), length);
}

}  // namespace kavio
