#include "core/content_type.hpp"

namespace kavio {

std::string_view content_type_for(std::string_view key) {
    if (key.ends_with(".css")) return "text/css";
    if (key.ends_with(".js")) return "text/javascript";
    return "text/html";
}

}  // namespace kavio
