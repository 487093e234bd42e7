// The command line's exit statuses and how a failure is told on the standard error.
#pragma once

#include <ostream>
#include <string_view>

namespace kavio {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitInputError = 1;     // the command line or the picture is wrong
inline constexpr int kExitPlatformError = 2;  // no display, the desktop refused, a write failed

inline int input_error(std::ostream& err, std::string_view text) {
    err << "kavio: " << text << "\nkavio --help mostra as opções.\n";
    return kExitInputError;
}

inline int platform_error(std::ostream& err, std::string_view text) {
    err << "kavio: " << text << "\n";
    return kExitPlatformError;
}

}  // namespace kavio
