#pragma once

#include <string_view>

namespace kavio {

// Content type of an embedded document, by the extension of its key. Module
// scripts must be "text/javascript" and JSON modules "application/json": the
// web view refuses a module of any other type.
std::string_view content_type_for(std::string_view key);

}  // namespace kavio
