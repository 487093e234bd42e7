// The runtime's processes failing under the page: which failures leave the
// page gone or stuck, as the runtime's reference sorts them.
#pragma once

#include <WebView2.h>

#include <functional>

#include "core/result.hpp"

namespace kavio {

enum class ProcessFailure {
    page_exited,        // the page's render process ended; the runtime shows its error page
    page_unresponsive,  // the page's render process stopped answering; raised again every few seconds
    browser_exited,     // the browser process ended; the view is closed for good
};

// Calls `failed` for each of those. The runtime starts its GPU and utility
// processes again by itself, and the app's pages hold no frames of their
// own, so no other failure leaves the page lost.
Status watch_process_failures(ICoreWebView2* view, std::function<void(ProcessFailure)> failed);

}  // namespace kavio
