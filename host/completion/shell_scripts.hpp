// Each shell's completion script for kavio, as the build writes it.
#pragma once

#include <string>

#include "cli/catalogue.hpp"
#include "core/result.hpp"

namespace kavio {

// For bash-completion: defines _kavio and registers it for kavio.
Result<std::string> bash_script(const Catalogue& catalogue);

// For zsh's compinit: the autoloaded _kavio, "#compdef kavio" first.
Result<std::string> zsh_script(const Catalogue& catalogue);

// For fish: its `complete` lines and the functions they call.
Result<std::string> fish_script(const Catalogue& catalogue);

}  // namespace kavio
