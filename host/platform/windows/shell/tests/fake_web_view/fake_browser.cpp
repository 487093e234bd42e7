// Stands in for the user's browser in the tests: while a test runs, the
// prefix's web-address associations (http, https, mailto) name this program,
// which appends each address it is given to the file named by
// KAVIO_FAKE_BROWSER_LOG, one a line in UTF-8.
#include <windows.h>

#include <shellapi.h>

#include <string>

namespace {

std::string utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    return out;
}

// Several browsers may start at once: the file is opened by one at a time.
HANDLE open_log(const wchar_t* path) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const HANDLE file = CreateFileW(path, FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                        nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        if (GetLastError() != ERROR_SHARING_VIOLATION) break;
        Sleep(10);
    }
    return INVALID_HANDLE_VALUE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"KAVIO_FAKE_BROWSER_LOG", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return 1;
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments) return 1;
    std::string lines;
    for (int i = 1; i < count; ++i) lines += utf8(arguments[i]) + "\n";
    LocalFree(arguments);
    const HANDLE file = open_log(path);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    const BOOL wrote = WriteFile(file, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
    CloseHandle(file);
    return wrote ? 0 : 1;
}
