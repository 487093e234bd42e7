// The Windows shell's web view and what its parts (shell/web_view_parts.hpp)
// need of it: the runtime's environment, controller and view, the window
// that holds them, and the way a runtime's handler leaves work for later.
#pragma once

#include <windows.h>

#include <WebView2.h>

#include "platform/windows/shell/com_ptr.hpp"
#include "platform/windows/shell/run_after_handler.hpp"

namespace kavio {

struct WebView {
    ComPtr<ICoreWebView2Environment> environment;
    ComPtr<ICoreWebView2Controller> controller;
    ComPtr<ICoreWebView2> view;
    HWND window = nullptr;          // the main window, which drags move and dialogs are owned by
    RunAfterHandler after_handler;  // a message box or the browser's start goes through it
};

}  // namespace kavio
