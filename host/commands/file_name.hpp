// The file-name check both commands make before touching any folder.
#pragma once

#include <string_view>

#include "core/result.hpp"

namespace kavio {

// Accepts one bare file-name component only: not empty, not "." or "..", no
// "\" or "/", no drive prefix such as "C:", and no NUL character (which would
// silently cut the name short at the system call).
Status check_file_name(std::string_view name);

}  // namespace kavio
