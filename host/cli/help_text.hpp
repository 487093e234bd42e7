// What `kavio --help` and `kavio --version` print.
#pragma once

#include <string>

namespace kavio {

std::string help_text();
std::string version_text();

}  // namespace kavio
