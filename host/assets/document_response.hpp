// What the host answers a request of its own origin with. Each shell only
// turns this into its web view's own kind of response.
#pragma once

#include <string>
#include <string_view>

#include "assets/asset_table.hpp"

namespace kavio {

struct DocumentResponse {
    int status = 200;               // 200, or 500 when a stored document cannot be decoded
    std::string_view content_type;  // of the document served, by its key
    std::string body;               // the decompressed document, or why it could not be
};

// Every request gets a document: a path that names none gets the home page.
DocumentResponse serve_document(std::string_view uri, const AssetTable& assets);

}  // namespace kavio
