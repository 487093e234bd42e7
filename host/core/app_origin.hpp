// The one private origin the app's documents are served from, the same for
// every shell and every run, so local storage written in one run is found in
// the next.
#pragma once

#include <string_view>

namespace kavio {

inline constexpr std::string_view kAppScheme = "kavio";
inline constexpr std::string_view kAppOrigin = "kavio://app";
inline constexpr std::string_view kStartDocument = "index.html";

}  // namespace kavio
