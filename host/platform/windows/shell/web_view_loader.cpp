#include "platform/windows/shell/web_view_loader.hpp"

#include <string>

#include "platform/windows/own_program_path.hpp"
#include "platform/windows/shell/com_ptr.hpp"
#include "platform/windows/shell/hresult_text.hpp"
#include "platform/windows/win32_error.hpp"
#include "platform/windows/win32_handles.hpp"

namespace kavio {
namespace {

template <typename Function>
Function entry_point(HMODULE library, const char* name) {
    // Through a plain function pointer: GetProcAddress's type fits no real entry point.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

Result<std::wstring> loader_path() {
    Result<std::wstring> path = own_program_path();
    if (!path) return Error{"cannot find the program's own path: " + path.error()};
    return path->substr(0, path->find_last_of(L'\\') + 1) + L"WebView2Loader.dll";
}

}  // namespace

Result<WebViewLoader> load_web_view_loader() {
    Result<std::wstring> path = loader_path();
    if (!path) return Error{path.error()};
    WebViewLoader loader;
    loader.library.reset(LoadLibraryExW(path->c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!loader.library) return Error{"cannot load WebView2Loader.dll beside kavio.exe: " + last_win32_error_text()};
    loader.create_environment = entry_point<decltype(loader.create_environment)>(
        loader.library.get(), "CreateCoreWebView2EnvironmentWithOptions");
    loader.installed_version = entry_point<decltype(loader.installed_version)>(
        loader.library.get(), "GetAvailableCoreWebView2BrowserVersionString");
    if (!loader.create_environment || !loader.installed_version) {
        return Error{"WebView2Loader.dll lacks the web view's entry points"};
    }
    return loader;
}

Result<std::wstring> installed_runtime_version(const WebViewLoader& loader) {
    wchar_t* raw_version = nullptr;
    const HRESULT result = loader.installed_version(nullptr, &raw_version);
    const CoTaskText version(raw_version);
    if (FAILED(result) || !version) {
        return Error{"no web view runtime (Microsoft Edge WebView2 Runtime) is installed: " + hresult_text(result)};
    }
    return std::wstring(version.get());
}

}  // namespace kavio
