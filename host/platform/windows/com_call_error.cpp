#include "platform/windows/com_call_error.hpp"

#include "platform/windows/win32_error.hpp"

namespace kavio {

std::string com_result_text(HRESULT result) { return win32_error_text(static_cast<DWORD>(result)); }

Error com_call_error(std::string_view call, HRESULT result) {
    return Error{std::string(call) + ": " + com_result_text(result)};
}

}  // namespace kavio
