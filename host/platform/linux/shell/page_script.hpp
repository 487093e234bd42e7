// How the pages of the Linux shell reach the host: WebKit's script message
// handlers, and the start script (app_start_script(), shell/web_view_parts.hpp)
// over them.
#pragma once

#include <webkit2/webkit2.h>

namespace kavio {

// Names of the two message channels between the pages and the host.
inline constexpr char kBridgeChannel[] = "kavioBridge";
inline constexpr char kDragChannel[] = "kavioDrag";

// Runs the start script at the start of every document of the app's origin,
// in every frame; other documents get neither the bridge nor the drags.
void add_page_start_script(WebKitUserContentManager* content);

}  // namespace kavio
