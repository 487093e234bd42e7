// Scripts the host injects at the start of every document of its origin.
#pragma once

namespace kavio {

// Names of the two message channels between the pages and the host.
inline constexpr char kBridgeChannel[] = "kavioBridge";
inline constexpr char kDragChannel[] = "kavioDrag";

// Defines `hostBridge` and the window-drag behaviour of `data-drag-region`.
extern const char* const kPageStartScript;

}  // namespace kavio
