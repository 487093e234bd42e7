#include "commands/os_error.hpp"

namespace kavio {

std::string_view trim_trailing_space(std::string_view message) {
    const auto end = message.find_last_not_of(" \t\r\n");
    return end == std::string_view::npos ? std::string_view{} : message.substr(0, end + 1);
}

std::string os_error_text(std::string_view system_message, std::int64_t code) {
    return std::string(trim_trailing_space(system_message)) + " (os error " + std::to_string(code) + ")";
}

std::string os_error_without_message_text(std::int64_t code, std::int64_t format_error) {
    return "OS Error " + std::to_string(code) + " (FormatMessageW() returned error " + std::to_string(format_error) +
           ")";
}

}  // namespace kavio
