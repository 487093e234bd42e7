// Error texts for failed COM calls.
#pragma once

#include <windows.h>

#include <string>

namespace kavio {

// The system's message for a Win32 error wrapped in `result`, otherwise
// "error 0x8007…" in hexadecimal, as COM errors are looked up.
std::string hresult_text(HRESULT result);

}  // namespace kavio
