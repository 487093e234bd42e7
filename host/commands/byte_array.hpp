// The `bytes` argument: a JSON array of integers 0-255, one per byte of a file.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/json_reader.hpp"
#include "core/result.hpp"

namespace kavio {

// Reads the JSON value at the reader's position as the bytes it lists and
// moves the reader past it. Each element must be written as an integer from 0
// to 255 (no fraction or exponent). The error text describes the first
// mismatch, e.g. "element 3 is 256, not an integer from 0 to 255". Several
// million elements arrive for one picture: the text is read in one pass into
// one buffer, with nothing allocated per element.
Result<std::vector<std::uint8_t>> read_byte_array(JsonReader& reader);

// The same for a text that holds nothing but the list.
Result<std::vector<std::uint8_t>> decode_byte_array(std::string_view json);

}  // namespace kavio
