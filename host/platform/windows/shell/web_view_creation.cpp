#include "platform/windows/shell/web_view_creation.hpp"

#include <memory>
#include <utility>

#include "platform/windows/shell/com_object.hpp"
#include "platform/windows/shell/environment_options.hpp"
#include "platform/windows/shell/hresult_text.hpp"

namespace kavio {
namespace {

Error failure(const char* what, HRESULT result) { return Error{std::string(what) + ": " + hresult_text(result)}; }

// The loader says "file not found" both when no runtime is installed and when
// the installed one is older than the header's interfaces need: either way the
// person has to install or update it.
Error environment_failure(HRESULT result) {
    Error error = failure("cannot start the web view's environment", result);
    if (result == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)) error.kind = ErrorKind::unavailable;
    return error;
}

void create_controller(const ComPtr<ICoreWebView2Environment>& environment, HWND window,
                       const std::shared_ptr<WebViewCreated>& created) {
    auto handler = make_handler<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
                                IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
        [environment, created](HRESULT result, ICoreWebView2Controller* controller) {
            if (FAILED(result) || !controller) {
                (*created)(failure("cannot create the web view", FAILED(result) ? result : E_POINTER));
                return S_OK;
            }
            WebView web_view;
            web_view.environment = environment;
            web_view.controller = ComPtr<ICoreWebView2Controller>::retain(controller);
            if (HRESULT got = controller->get_CoreWebView2(web_view.view.put()); FAILED(got)) {
                (*created)(failure("cannot reach the web view", got));
                return S_OK;
            }
            (*created)(std::move(web_view));
            return S_OK;
        });
    if (HRESULT result = environment->CreateCoreWebView2Controller(window, handler.get()); FAILED(result)) {
        (*created)(failure("cannot start creating the web view", result));
    }
}

}  // namespace

void create_web_view(const WebViewLoader& loader, const std::wstring& user_data_folder, HWND window,
                     WebViewCreated created) {
    auto shared_created = std::make_shared<WebViewCreated>(std::move(created));
    auto handler = make_handler<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
                                IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
        [window, shared_created](HRESULT result, ICoreWebView2Environment* environment) {
            if (FAILED(result) || !environment) {
                (*shared_created)(environment_failure(FAILED(result) ? result : E_POINTER));
                return S_OK;
            }
            create_controller(ComPtr<ICoreWebView2Environment>::retain(environment), window, shared_created);
            return S_OK;
        });
    const ComPtr<ICoreWebView2EnvironmentOptions> options = make_environment_options();
    if (HRESULT result = loader.create_environment(nullptr, user_data_folder.c_str(), options.get(), handler.get());
        FAILED(result)) {
        (*shared_created)(environment_failure(result));
    }
}

}  // namespace kavio
