// The runtime's loader, WebView2Loader.dll, found beside kavio.exe: the one
// way into the system web view.
#pragma once

#include <windows.h>

#include <WebView2.h>

#include <string>

#include "core/result.hpp"
#include "platform/windows/win32_handles.hpp"

namespace kavio {

struct WebViewLoader {
    Library library;
    decltype(&CreateCoreWebView2EnvironmentWithOptions) create_environment = nullptr;
    decltype(&GetAvailableCoreWebView2BrowserVersionString) installed_version = nullptr;
};

// The loader from the program's own folder, never from the search path.
Result<WebViewLoader> load_web_view_loader();

// The installed runtime's version, or why there is none.
Result<std::wstring> installed_runtime_version(const WebViewLoader& loader);

}  // namespace kavio
