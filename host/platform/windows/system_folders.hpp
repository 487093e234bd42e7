// The user's folders that the commands write into, as Win32 reports them.
#pragma once

#include <optional>
#include <string>

#include "core/result.hpp"

namespace kavio {

// The current user's Downloads known folder, only when it exists.
std::optional<std::wstring> downloads_folder();

// The user's temporary directory, ending in "\".
Result<std::wstring> temp_directory();

}  // namespace kavio
