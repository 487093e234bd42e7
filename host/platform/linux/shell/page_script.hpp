// How the pages of the Linux shell reach the host: WebKit's script message handlers.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace kavio {

// Names of the two message channels between the pages and the host.
inline constexpr char kBridgeChannel[] = "kavioBridge";
inline constexpr char kDragChannel[] = "kavioDrag";

// The start script of every app document, over the two channels.
std::string linux_page_start_script();

// Runs the start script at the start of every document of the app's origin,
// in every frame; other documents get neither the bridge nor the drags.
void add_page_start_script(WebKitUserContentManager* content);

}  // namespace kavio
