// Writing words into the shells' scripts: quoting and filling a template.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/result.hpp"

namespace kavio {

// A word that needs no quotes, an option's name, as it is.
std::string unquoted(std::string_view text);

// The text as one word for bash and zsh: in single quotes.
std::string sh_quoted(std::string_view text);

// The text as one word for fish, whose single quotes take \' and \\.
std::string fish_quoted(std::string_view text);

// The words quoted by `quote` and joined by `separator`.
std::string joined(const std::vector<std::string>& words, std::string (*quote)(std::string_view),
                   std::string_view separator = " ");

// The template with each "@NAME@" given replaced; a name left unfilled is
// an error of the generator's own, so it is reported rather than written.
Result<std::string> filled(std::string_view text, const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace kavio
