// A slow, plain decoder of byte arrays that the fast one is checked against:
// the JSON is first validated whole, then each element is read on its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kavio {

// The bytes when `json` is one JSON array (white space around it allowed) of
// integers written without fraction or exponent, each 0-255; otherwise nothing.
std::optional<std::vector<std::uint8_t>> reference_decode_byte_array(std::string_view json);

}  // namespace kavio
