#include "platform/windows/shell/tests/fake_web_view/fake_record.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace fake {
namespace {

std::optional<std::filesystem::path> folder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(kFolderVariable, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return std::nullopt;
    return std::filesystem::path(std::wstring(path, length));
}

std::string escaped(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (const char c : field) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

std::map<std::string, int, std::less<>>& counts() {
    static std::map<std::string, int, std::less<>> by_kind;
    return by_kind;
}

}  // namespace

void record(std::initializer_list<std::string_view> fields) {
    if (fields.size() > 0) ++counts()[std::string(*fields.begin())];
    static const std::optional<std::filesystem::path> log_folder = folder();
    if (!log_folder) return;
    std::string line;
    for (const std::string_view field : fields) {
        if (!line.empty()) line += '\t';
        line += escaped(field);
    }
    line += '\n';
    // Opened for each line and closed at once, so the test reads it while we run.
    std::ofstream(*log_folder / L"log.txt", std::ios::binary | std::ios::app) << line;
}

int recorded(std::string_view kind) {
    const auto found = counts().find(kind);
    return found == counts().end() ? 0 : found->second;
}

void record_file(std::string_view name, std::string_view bytes) {
    const std::optional<std::filesystem::path> log_folder = folder();
    if (!log_folder) return;
    std::ofstream(*log_folder / utf16(name), std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<std::string> read_beside(std::string_view name) {
    const std::optional<std::filesystem::path> log_folder = folder();
    if (!log_folder) return std::nullopt;
    std::ifstream in(*log_folder / utf16(name), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string utf8(const wchar_t* text) { return text ? utf8(std::wstring_view(text)) : "(null)"; }

std::string utf8(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string out(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring utf16(std::string_view text) {
    if (text.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(size, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

std::string number(long long value) { return std::to_string(value); }

std::string flag(BOOL value) { return value ? "1" : "0"; }

std::string hex(const void* handle) {
    char text[32];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(handle)));
    return text;
}

std::string hresult_text(HRESULT result) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(result));
    return text;
}

}  // namespace fake
