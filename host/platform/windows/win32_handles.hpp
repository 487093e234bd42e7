// Owning handles for what Win32 and COM calls hand out, so that every module,
// file and allocation is released on every path.
#pragma once

#include <windows.h>

#include <objbase.h>

#include "core/unique_handle.hpp"

namespace kavio {

// The releasing calls are imported from system DLLs, so their addresses are
// not constants; these wrappers are.
inline void free_library(HMODULE library) noexcept { FreeLibrary(library); }
inline void close_handle(HANDLE handle) noexcept { CloseHandle(handle); }
inline void free_task_memory(wchar_t* text) noexcept { CoTaskMemFree(text); }
inline void free_local_memory(wchar_t* text) noexcept { LocalFree(text); }

// CreateFileW's value for "no file".
struct InvalidHandleValue {
    static HANDLE value() noexcept { return INVALID_HANDLE_VALUE; }
};

using Library = UniqueHandle<HMODULE, free_library>;
using FileHandle = UniqueHandle<HANDLE, close_handle, InvalidHandleValue>;
// A text returned by a COM call, freed with the task allocator.
using CoTaskText = UniqueHandle<wchar_t*, free_task_memory>;
// A text the system allocated for FormatMessageW.
using LocalText = UniqueHandle<wchar_t*, free_local_memory>;

}  // namespace kavio
