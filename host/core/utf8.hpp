// UTF-8 repair: the host hands only valid UTF-8 to the pages.
#pragma once

#include <string>
#include <string_view>

namespace kavio {

// Copies bytes, replacing every maximal invalid subsequence with U+FFFD.
std::string to_valid_utf8(std::string_view bytes);

}  // namespace kavio
