// Where the tests find the built program: beside the test executable.
#pragma once

#include <windows.h>

#include <string>

// kavio.exe, or its console twin kavio.com with `name`.
inline std::wstring program_path(const wchar_t* name = L"kavio.exe") {
    wchar_t own[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, own, MAX_PATH);
    const std::wstring path(own, length);
    return path.substr(0, path.find_last_of(L'\\') + 1) + name;
}
