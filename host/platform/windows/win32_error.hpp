// Error texts for failed Win32 calls.
#pragma once

#include <windows.h>

#include <string>

namespace kavio {

// The system's message for `code` followed by " (os error N)", or
// "OS Error N (FormatMessageW() returned error M)" when it has none.
std::string win32_error_text(DWORD code);

// The text for the calling thread's last error: call it right after the
// failed call, before anything else can change that error.
std::string last_win32_error_text();

}  // namespace kavio
