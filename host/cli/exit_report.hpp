// The command line's exit statuses and how a failure is told on the standard error.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "core/result.hpp"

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

// Setting the wallpaper failed; a change the desktop was asked for and never
// confirmed may still be made, so then the line must not say that it failed.
inline int wallpaper_error(std::ostream& err, ErrorKind kind, std::string_view text) {
    const std::string_view outcome = kind == ErrorKind::unconfirmed ? "o papel de parede não foi confirmado: "
                                                                    : "não foi possível definir o papel de parede: ";
    return platform_error(err, std::string(outcome) + std::string(text));
}

}  // namespace kavio
