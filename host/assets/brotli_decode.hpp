#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/result.hpp"

namespace kavio {

// Decompresses one whole Brotli stream (RFC 7932).
Result<std::string> brotli_decode(std::span<const std::uint8_t> compressed);

}  // namespace kavio
