// The pages' messages: bridge calls answered through the call queue, and the
// drag regions' requests, both only from the app's own documents.
#pragma once

#include <windows.h>

#include <WebView2.h>

#include "core/call_queue.hpp"
#include "core/result.hpp"

namespace kavio {

// `calls` must outlive the view's messages; `window` is the one drags move.
Status receive_page_messages(ICoreWebView2* view, CallQueue& calls, HWND window);

}  // namespace kavio
