#include "platform/windows/shell/environment_options.hpp"

#include <string>

#include "core/app_origin.hpp"
#include "platform/windows/shell/com_object.hpp"
#include "platform/windows/wide_text.hpp"

namespace kavio {
namespace {

using SchemeRegistrationObject =
    ComObject<Implements<ICoreWebView2CustomSchemeRegistration, IID_ICoreWebView2CustomSchemeRegistration>>;

// Only the registration's getters are read by the runtime; it is built complete.
class AppSchemeRegistration final : public SchemeRegistrationObject {
public:
    HRESULT STDMETHODCALLTYPE get_SchemeName(LPWSTR* name) override { return text_out(to_utf16(kAppScheme), name); }
    HRESULT STDMETHODCALLTYPE get_TreatAsSecure(BOOL* secure) override { return flag_out(true, secure); }
    HRESULT STDMETHODCALLTYPE put_TreatAsSecure(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAllowedOrigins(UINT32* count, LPWSTR** origins) override {
        if (!count || !origins) return E_POINTER;
        *count = 0;
        *origins = static_cast<LPWSTR*>(CoTaskMemAlloc(sizeof(LPWSTR)));
        if (!*origins) return E_OUTOFMEMORY;
        (*origins)[0] = co_task_copy(to_utf16(kAppOrigin));
        if (!(*origins)[0]) {
            CoTaskMemFree(*origins);
            *origins = nullptr;
            return E_OUTOFMEMORY;
        }
        *count = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetAllowedOrigins(UINT32, LPCWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_HasAuthorityComponent(BOOL* has) override { return flag_out(true, has); }
    HRESULT STDMETHODCALLTYPE put_HasAuthorityComponent(BOOL) override { return E_NOTIMPL; }
};

using OptionsObject = ComObject<Implements<ICoreWebView2EnvironmentOptions, IID_ICoreWebView2EnvironmentOptions>,
                                Implements<ICoreWebView2EnvironmentOptions4, IID_ICoreWebView2EnvironmentOptions4>>;

class EnvironmentOptions final : public OptionsObject {
public:
    HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* value) override { return text_out(L"", value); }
    HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* value) override { return text_out(L"", value); }
    HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR) override { return E_NOTIMPL; }
    // The runtime version the SDK's header was made for: older runtimes lack interfaces we call.
    HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* value) override {
        return text_out(KAVIO_WEBVIEW2_TARGET_VERSION, value);
    }
    HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* allow) override {
        return flag_out(false, allow);
    }
    HRESULT STDMETHODCALLTYPE put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE
    GetCustomSchemeRegistrations(UINT32* count, ICoreWebView2CustomSchemeRegistration*** registrations) override {
        if (!count || !registrations) return E_POINTER;
        *count = 0;
        *registrations = static_cast<ICoreWebView2CustomSchemeRegistration**>(
            CoTaskMemAlloc(sizeof(ICoreWebView2CustomSchemeRegistration*)));
        if (!*registrations) return E_OUTOFMEMORY;
        scheme_->AddRef();  // the caller's reference
        (*registrations)[0] = scheme_.get();
        *count = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetCustomSchemeRegistrations(UINT32, ICoreWebView2CustomSchemeRegistration**) override {
        return E_NOTIMPL;
    }

private:
    ComPtr<ICoreWebView2CustomSchemeRegistration> scheme_{new AppSchemeRegistration};
};

}  // namespace

ComPtr<ICoreWebView2EnvironmentOptions> make_environment_options() {
    return ComPtr<ICoreWebView2EnvironmentOptions>(new EnvironmentOptions);
}

}  // namespace kavio
