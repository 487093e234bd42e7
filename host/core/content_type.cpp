/*
 * Picks the type from the key's ending, matching case exactly; a key with no listed ending counts
 * as HTML.
 */
#include "core/content_type.hpp"

namespace kavio {

std::string_view content_type_for(std::string_view key) {
    if (key.ends_with(".css")) return "text/css";
    if (key.ends_with(".js")) return "text/javascript";
    if (key.ends_with(".json")) return "application/json";
    return "text/html";
}

}  // namespace kavio
