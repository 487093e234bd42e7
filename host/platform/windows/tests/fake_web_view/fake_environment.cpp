// The loader's entry points, the environment and the controller.
#include <cstdio>
#include <cwchar>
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

// What the environment variable names, read as the runtime documents it:
// hexadecimal alpha, red, green, blue, perhaps after "0x"; fewer than eight
// digits leave the alpha 0. White without it.
COREWEBVIEW2_COLOR default_background() {
    wchar_t text[32];
    const DWORD length = GetEnvironmentVariableW(L"WEBVIEW2_DEFAULT_BACKGROUND_COLOR", text, 32);
    if (length == 0 || length >= 32) return {255, 255, 255, 255};
    const unsigned long argb = std::wcstoul(text, nullptr, 16);
    return {static_cast<BYTE>(argb >> 24), static_cast<BYTE>(argb >> 16), static_cast<BYTE>(argb >> 8),
            static_cast<BYTE>(argb)};
}

}  // namespace

HRESULT Environment::CreateCoreWebView2Controller(HWND parent,
                                                  ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) {
    record({"controller", hex(parent)});
    if (!handler) return E_POINTER;
    if (!IsWindow(parent)) return HRESULT_FROM_WIN32(ERROR_INVALID_WINDOW_HANDLE);
    post([held = ComPtr<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>::retain(handler), parent,
          schemes = schemes_, background = background_] {
        const auto view = make<View>(schemes);
        const auto controller = make<Controller>(view, background);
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

Controller::Controller(ComPtr<View> view, COREWEBVIEW2_COLOR background)
    : view_(std::move(view)), background_(background) {
    view_->attach(this);
}

Controller::~Controller() { view_->attach(nullptr); }

void Controller::record_effective_values() const {
    char argb[16];
    std::snprintf(argb, sizeof argb, "%02x%02x%02x%02x", background_.A, background_.R, background_.G, background_.B);
    record({"effective", "DefaultBackgroundColor", argb});
    record({"effective", "AllowExternalDrop", flag(external_drop_)});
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

HRESULT Controller::get_AllowExternalDrop(BOOL* allow) { return flag_out(external_drop_ != FALSE, allow); }

HRESULT Controller::put_AllowExternalDrop(BOOL allow) {
    external_drop_ = allow;
    return S_OK;
}

HRESULT Controller::MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON reason) {
    record({"focus", number(reason)});
    return S_OK;
}

HRESULT Controller::NotifyParentWindowPositionChanged() {
    record({"parent-moved"});
    return S_OK;
}

HRESULT Controller::get_DefaultBackgroundColor(COREWEBVIEW2_COLOR* color) {
    if (!color) return E_POINTER;
    *color = background_;
    return S_OK;
}

HRESULT Controller::put_DefaultBackgroundColor(COREWEBVIEW2_COLOR color) {
    background_ = color;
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
                schemes = std::move(schemes), background = fake::default_background()] {
        const auto environment = fake::make<fake::Environment>(schemes, background);
        fake::record({"environment-created"});
        held->Invoke(S_OK, environment.get());
    });
    return S_OK;
}
