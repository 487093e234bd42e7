// The runtime's loader, WebView2Loader.dll, found beside kavio.exe: the one
// way into the system web view.
#pragma once

#include <windows.h>

#include <WebView2.h>

#include <memory>
#include <string>
#include <type_traits>

#include "result.hpp"

namespace kavio {

struct LibraryDeleter {
    void operator()(HMODULE library) const { FreeLibrary(library); }
};
using Library = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryDeleter>;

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
