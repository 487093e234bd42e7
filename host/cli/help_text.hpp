// What `kavio --help` and `kavio --version` print.
#pragma once

#include <string>

#include "cli/catalogue.hpp"

namespace kavio {

// The usage, naming the catalogue's patterns and counting its entries.
std::string help_text(const Catalogue& catalogue);
std::string version_text();

}  // namespace kavio
