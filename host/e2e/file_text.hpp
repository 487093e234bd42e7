// What a run left in a file, for tests that compare it whole.
#pragma once

#include <string>

namespace kavio::e2e {

// The file's bytes; none where it cannot be read.
std::string read_text(const std::string& path);

}  // namespace kavio::e2e
