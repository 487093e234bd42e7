// The view as a desktop program's window, not a browser's.
#pragma once

#include <WebView2.h>

namespace kavio {

// Set before the first navigation, which is when the runtime reads them.
void apply_view_settings(ICoreWebView2* view, ICoreWebView2Controller* controller);

}  // namespace kavio
