#include "commands/file_name.hpp"

#include <string>

#include "core/json_text.hpp"

namespace kavio {
namespace {

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool is_bare_name(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find_first_of(std::string_view("\\/\0", 3)) != std::string_view::npos) return false;
    return !(name.size() >= 2 && is_ascii_letter(name[0]) && name[1] == ':');
}

}  // namespace

Status check_file_name(std::string_view name) {
    if (is_bare_name(name)) return ok();
    // Quoted as JSON so that an empty name or control characters stay visible.
    return Error{"invalid file name " + json_quote(name) + ": expected a bare file name, not a path"};
}

}  // namespace kavio
