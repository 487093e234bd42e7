// How the pages of the Linux shell reach the host: WebKit's script message handlers.
#pragma once

#include <string>

namespace kavio {

// Names of the two message channels between the pages and the host.
inline constexpr char kBridgeChannel[] = "kavioBridge";
inline constexpr char kDragChannel[] = "kavioDrag";

// The start script of every app document, over the two channels.
std::string linux_page_start_script();

}  // namespace kavio
