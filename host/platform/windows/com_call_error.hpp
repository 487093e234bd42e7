// Error texts for failed COM calls: the system's message for what a call answered.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "core/result.hpp"

namespace kavio {

// The system's message for a COM call's answer, as win32_error_text words it
// (the system knows the COM answers' messages as well as the Win32 ones).
std::string com_result_text(HRESULT result);

// "Call: message", for the call that answered `result`.
Error com_call_error(std::string_view call, HRESULT result);

}  // namespace kavio
