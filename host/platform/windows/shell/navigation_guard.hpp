// Where the window's web view may go: the shared navigation policy applied to
// its own navigations, its frames' and the new windows pages ask for.
#pragma once

#include <WebView2.h>

#include "core/result.hpp"
#include "platform/windows/shell/run_after_handler.hpp"

namespace kavio {

// The app's documents load; a web address a person asked for, at the top
// level or in a new window, opens in the default browser; the rest is
// dropped. There is never a second window. The browser starts through `later`.
Status guard_navigation(ICoreWebView2* view, const RunAfterHandler& later);

}  // namespace kavio
