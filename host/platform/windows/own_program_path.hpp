// This process's own file, the program the tasks rerun and beside which the
// web view's loader lies.
#pragma once

#include <string>

#include "core/result.hpp"

namespace kavio {

// The full path of this process's executable, however long; on failure, the
// system's message for why.
Result<std::wstring> own_program_path();

}  // namespace kavio
