// The app's origin as WebKit sees it: the addresses of its documents, served
// by serve_app_documents() (shell/web_view_parts.hpp) through the `kavio`
// URI scheme, secure and open to cross-origin reads (module scripts).
#pragma once

#include <string>
#include <string_view>

namespace kavio {

// "kavio://app/" followed by a relative document address.
std::string app_uri(std::string_view relative);
bool is_app_uri(std::string_view uri);

}  // namespace kavio
