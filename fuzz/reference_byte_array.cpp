#include "reference_byte_array.hpp"

#include "core/json_reader.hpp"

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
    // The general reader checks the whole text first; then each element is
    // skipped as a value of its own and judged by its text alone.
    JsonReader whole(json);
    if (whole.peek() != '[' || !whole.skip_value() || !whole.at_end()) return std::nullopt;

    std::vector<std::uint8_t> bytes;
    std::size_t i = skip_space(json, skip_space(json, 0) + 1);
    while (json[i] != ']') {
        JsonReader element(json);
        element.move_to(i);
        auto text = element.skip_value();
        auto value = byte_value(*text);
        if (!value) return std::nullopt;
        bytes.push_back(*value);
        i = skip_space(json, element.offset());
        if (json[i] == ',') i = skip_space(json, i + 1);
    }
    return bytes;
}

}  // namespace kavio
