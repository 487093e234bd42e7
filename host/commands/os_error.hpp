// The texts a failed system call is reported with. Every platform layer builds
// its errors here, so the forms are the same everywhere.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kavio {

// A write that stopped before storing every byte.
inline constexpr std::string_view kWriteWholeBufferText = "failed to write whole buffer";

// "<system message> (os error <code>)"; trailing line breaks and blanks of the
// system's message are dropped.
std::string os_error_text(std::string_view system_message, std::int64_t code);

// When the system has no message for `code`:
// "OS Error <code> (FormatMessageW() returned error <format_error>)".
std::string os_error_without_message_text(std::int64_t code, std::int64_t format_error);

// `message` without trailing line breaks, blanks and tabs.
std::string_view trim_trailing_space(std::string_view message);

}  // namespace kavio
