// How a JSON value is named in argument error texts ("a string", "null"...).
#pragma once

#include <string_view>

namespace kavio {

// The kind of the JSON value whose text starts with `first`; empty when no
// JSON value starts with that character.
constexpr std::string_view json_kind(char first) {
    switch (first) {
        case '"': return "a string";
        case '[': return "an array";
        case '{': return "an object";
        case 't':
        case 'f': return "a boolean";
        case 'n': return "null";
        default: return (first == '-' || (first >= '0' && first <= '9')) ? "a number" : "";
    }
}

}  // namespace kavio
