#include "assets/document_response.hpp"

#include "assets/request_path.hpp"
#include "core/content_type.hpp"

namespace kavio {

DocumentResponse serve_document(std::string_view uri, const AssetTable& assets) {
    const std::string key = resolve_asset_key(uri, assets);
    auto document = assets.read(key);
    if (!document) return {500, "text/plain", document.error()};
    return {200, content_type_for(key), std::move(*document)};
}

}  // namespace kavio
