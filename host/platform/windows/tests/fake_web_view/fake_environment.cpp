// The loader's entry points, the environment and the controller.
#include <cwctype>

#include "platform/windows/tests/fake_web_view/fake_page.hpp"
#include "platform/windows/tests/fake_web_view/fake_runtime.hpp"
#include "platform/windows/tests/fake_web_view/fake_tasks.hpp"

namespace fake {
namespace {

std::wstring lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// A text a getter handed out, taken over and freed.
std::string taken(LPWSTR text) {
    std::string copy = text ? utf8(text) : "(null)";
    CoTaskMemFree(text);
    return copy;
}

// Everything the runtime reads from the options, recorded; the custom schemes' names.
std::set<std::wstring> read_options(ICoreWebView2EnvironmentOptions* options) {
    std::set<std::wstring> schemes;
    if (!options) {
        record({"options", "(none)"});
        return schemes;
    }
    LPWSTR target = nullptr, arguments = nullptr, language = nullptr;
    options->get_TargetCompatibleBrowserVersion(&target);
    options->get_AdditionalBrowserArguments(&arguments);
    options->get_Language(&language);
    record({"options", taken(target), taken(arguments), taken(language)});

    ComPtr<ICoreWebView2EnvironmentOptions4> with_schemes;
    options->QueryInterface(IID_ICoreWebView2EnvironmentOptions4, reinterpret_cast<void**>(with_schemes.put()));
    if (!with_schemes) return schemes;
    UINT32 count = 0;
    ICoreWebView2CustomSchemeRegistration** registrations = nullptr;
    if (HRESULT result = with_schemes->GetCustomSchemeRegistrations(&count, &registrations); FAILED(result)) {
        record({"schemes-failed", number(result)});
        return schemes;
    }
    for (UINT32 i = 0; i < count; ++i) {
        const ComPtr<ICoreWebView2CustomSchemeRegistration> registration(registrations[i]);
        LPWSTR raw_name = nullptr;
        registration->get_SchemeName(&raw_name);
        const std::wstring name = raw_name ? raw_name : L"";
        CoTaskMemFree(raw_name);
        BOOL secure = FALSE, authority = FALSE;
        registration->get_TreatAsSecure(&secure);
        registration->get_HasAuthorityComponent(&authority);
        UINT32 origin_count = 0;
        LPWSTR* origins = nullptr;
        std::string allowed;
        if (SUCCEEDED(registration->GetAllowedOrigins(&origin_count, &origins))) {
            for (UINT32 j = 0; j < origin_count; ++j) allowed += (j ? " " : "") + taken(origins[j]);
            CoTaskMemFree(origins);
        }
        record({"scheme", utf8(name), flag(secure), flag(authority), allowed});
        schemes.insert(lower(name));
    }
    CoTaskMemFree(registrations);
    return schemes;
}

}  // namespace

HRESULT Environment::CreateCoreWebView2Controller(HWND parent,
                                                  ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) {
    record({"controller", hex(parent)});
    if (!handler) return E_POINTER;
    if (!IsWindow(parent)) return HRESULT_FROM_WIN32(ERROR_INVALID_WINDOW_HANDLE);
    post([held = ComPtr<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>::retain(handler), parent,
          schemes = schemes_] {
        const auto view = make<View>(schemes);
        const auto controller = make<Controller>(view);
        start_page(parent, view);
        record({"controller-created"});
        held->Invoke(S_OK, controller.get());
    });
    return S_OK;
}

HRESULT Environment::CreateWebResourceResponse(IStream* content, int status, LPCWSTR reason, LPCWSTR headers,
                                               ICoreWebView2WebResourceResponse** response) {
    if (!response) return E_POINTER;
    *response = new Response(content, status, reason, headers);
    return S_OK;
}

HRESULT Controller::put_IsVisible(BOOL visible) {
    record({"visible", flag(visible)});
    return S_OK;
}

HRESULT Controller::put_Bounds(RECT bounds) {
    record({"bounds", number(bounds.left), number(bounds.top), number(bounds.right), number(bounds.bottom)});
    return S_OK;
}

HRESULT Controller::Close() {
    record({"controller-closed"});
    closed_ = true;
    end_page();
    return S_OK;
}

HRESULT Controller::get_CoreWebView2(ICoreWebView2** view) {
    if (!view) return E_POINTER;
    *view = nullptr;
    if (closed_) return E_UNEXPECTED;
    view_->AddRef();
    *view = view_.get();
    return S_OK;
}

HRESULT Controller::put_AllowExternalDrop(BOOL allow) {
    record({"external-drop", flag(allow)});
    return S_OK;
}

}  // namespace fake

// The loader's entry points (exported by name, web_view_loader.def).

STDAPI GetAvailableCoreWebView2BrowserVersionString(PCWSTR browser_folder, LPWSTR* version) {
    fake::record({"version", fake::utf8(browser_folder)});
    return fake::text_out(fake::kFakeVersion, version);
}

STDAPI CreateCoreWebView2EnvironmentWithOptions(PCWSTR browser_folder, PCWSTR user_data_folder,
                                                ICoreWebView2EnvironmentOptions* options,
                                                ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler) {
    fake::record({"environment", fake::utf8(browser_folder), fake::utf8(user_data_folder)});
    if (!handler) return E_POINTER;
    // Read now, as the runtime does: the shell lets go of its options once the call returns.
    std::set<std::wstring> schemes = fake::read_options(options);
    fake::post([held = fake::ComPtr<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>::retain(handler),
                schemes = std::move(schemes)] {
        const auto environment = fake::make<fake::Environment>(schemes);
        fake::record({"environment-created"});
        held->Invoke(S_OK, environment.get());
    });
    return S_OK;
}
