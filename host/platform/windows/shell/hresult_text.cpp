#include "platform/windows/shell/hresult_text.hpp"

#include <cstdio>

#include "platform/windows/win32_error.hpp"

namespace kavio {

std::string hresult_text(HRESULT result) {
    if (HRESULT_FACILITY(result) == FACILITY_WIN32) return win32_error_text(HRESULT_CODE(result));
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(result));
    return std::string("error ") + hex;
}

}  // namespace kavio
