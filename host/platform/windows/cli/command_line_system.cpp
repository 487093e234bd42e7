#include "platform/windows/cli/command_line_system.hpp"

#include <windows.h>

#include <bcrypt.h>
#include <shellapi.h>

#include "platform/windows/wide_text.hpp"

namespace kavio {
namespace {

void free_arguments(wchar_t** arguments) noexcept { LocalFree(arguments); }

}  // namespace

// The system's own random source, its preferred generator.
std::uint32_t WindowsCommandLineSystem::random_word() {
    std::uint32_t word = 0;
    BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&word), sizeof word, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    return word;
}

// Whether the folder takes new files is the system's to say when the file is
// written; here only that the folder is there.
Status WindowsCommandLineSystem::check_output(std::string_view path) {
    const std::wstring file = to_utf16(path);
    const DWORD file_attributes = GetFileAttributesW(file.c_str());
    if (file_attributes != INVALID_FILE_ATTRIBUTES && (file_attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return Error{std::string(path) + " é uma pasta, não um arquivo"};
    }
    const std::size_t separator = file.find_last_of(L"\\/");
    if (separator == std::wstring::npos) return ok();  // the current folder
    const std::wstring folder = file.substr(0, separator + 1);
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    const std::string shown = to_utf8(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES) return Error{"a pasta " + shown + " não existe"};
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return Error{shown + " não é uma pasta"};
    return ok();
}

ProgramOutput& WindowsCommandLineSystem::output() {
    if (!output_) output_.emplace();
    return *output_;
}

std::vector<std::string> command_line_arguments() {
    int count = 0;
    const UniqueHandle<wchar_t**, free_arguments> arguments(CommandLineToArgvW(GetCommandLineW(), &count));
    std::vector<std::string> texts;
    for (int i = 1; arguments && i < count; ++i) texts.push_back(to_wtf8(arguments.get()[i]));
    return texts;
}

}  // namespace kavio
