// Answers every request of the app's scheme from the embedded documents.
#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <string_view>

#include "assets/asset_table.hpp"

namespace kavio {

// Serves the app's documents to every view of `context`, their origin secure
// and open to cross-origin reads (module scripts); `assets` must outlive it.
void serve_app_documents(WebKitWebContext* context, const AssetTable& assets);

// "kavio://app/" followed by a relative document address.
std::string app_uri(std::string_view relative);
bool is_app_uri(std::string_view uri);

}  // namespace kavio
