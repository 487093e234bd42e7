#include "reference_byte_array.hpp"

#include "json_text.hpp"

namespace kavio {
namespace {

std::size_t skip_space(std::string_view t, std::size_t i) {
    while (i < t.size() && std::string_view(" \t\n\r").find(t[i]) != std::string_view::npos) ++i;
    return i;
}

// An integer written as "-"? digits (JSON has already ruled out leading zeros).
std::optional<std::uint8_t> byte_value(std::string_view token) {
    const bool negative = !token.empty() && token[0] == '-';
    if (negative) token.remove_prefix(1);
    if (token.empty()) return std::nullopt;
    unsigned long value = 0;
    for (const char c : token) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned long>(c - '0');
        if (value > 255) return std::nullopt;
    }
    if (negative && value != 0) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> reference_decode_byte_array(std::string_view json) {
    std::size_t i = skip_space(json, 0);
    if (i >= json.size() || json[i] != '[') return std::nullopt;
    auto whole = json_value_length(json, i);
    if (!whole || skip_space(json, i + *whole) != json.size()) return std::nullopt;

    std::vector<std::uint8_t> bytes;
    i = skip_space(json, i + 1);
    while (json[i] != ']') {
        auto length = json_value_length(json, i);
        auto value = byte_value(json.substr(i, *length));
        if (!value) return std::nullopt;
        bytes.push_back(*value);
        i = skip_space(json, i + *length);
        if (json[i] == ',') i = skip_space(json, i + 1);
    }
    return bytes;
}

}  // namespace kavio
