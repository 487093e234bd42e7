// Where the window's web view may go: the shared navigation policy applied to
// its own navigations, its frames' and the new windows pages ask for.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

namespace kavio {

// Opens a web address that the app window must not load (the user's browser).
using OpenExternal = std::function<void(const std::string& uri)>;

// The app's documents load; a web address a person asked for, at the top
// level or in a new window, goes to `open_external` (when there is one); the
// rest is dropped. There is never a second window: an app document asked
// for in a new window opens in this one.
void guard_navigation(WebKitWebView* view, OpenExternal open_external);

}  // namespace kavio
