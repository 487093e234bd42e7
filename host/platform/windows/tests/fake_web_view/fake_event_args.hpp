// The objects the fake runtime hands the shell's handlers: each event's
// arguments, the requests it asks the shell to answer and the responses the
// shell makes, and the view's settings. They remember what the shell did
// with them.
#pragma once

#include "platform/windows/tests/fake_web_view/fake_com.hpp"
#include "platform/windows/tests/fake_web_view/fake_record.hpp"

#include <string>

namespace fake {

class Settings final : public Object<ICoreWebView2Settings, IID_ICoreWebView2Settings> {
public:
    HRESULT STDMETHODCALLTYPE put_AreDevToolsEnabled(BOOL value) override { return put("AreDevToolsEnabled", value); }
    HRESULT STDMETHODCALLTYPE put_AreDefaultContextMenusEnabled(BOOL value) override {
        return put("AreDefaultContextMenusEnabled", value);
    }
    FAKE_NOT_USED(get_IsScriptEnabled, (BOOL*))
    FAKE_NOT_USED(put_IsScriptEnabled, (BOOL))
    FAKE_NOT_USED(get_IsWebMessageEnabled, (BOOL*))
    FAKE_NOT_USED(put_IsWebMessageEnabled, (BOOL))
    FAKE_NOT_USED(get_AreDefaultScriptDialogsEnabled, (BOOL*))
    FAKE_NOT_USED(put_AreDefaultScriptDialogsEnabled, (BOOL))
    FAKE_NOT_USED(get_IsStatusBarEnabled, (BOOL*))
    FAKE_NOT_USED(put_IsStatusBarEnabled, (BOOL))
    FAKE_NOT_USED(get_AreDevToolsEnabled, (BOOL*))
    FAKE_NOT_USED(get_AreDefaultContextMenusEnabled, (BOOL*))
    FAKE_NOT_USED(get_AreHostObjectsAllowed, (BOOL*))
    FAKE_NOT_USED(put_AreHostObjectsAllowed, (BOOL))
    FAKE_NOT_USED(get_IsZoomControlEnabled, (BOOL*))
    FAKE_NOT_USED(put_IsZoomControlEnabled, (BOOL))
    FAKE_NOT_USED(get_IsBuiltInErrorPageEnabled, (BOOL*))
    FAKE_NOT_USED(put_IsBuiltInErrorPageEnabled, (BOOL))

private:
    static HRESULT put(const char* name, BOOL value) {
        record({"setting", name, flag(value)});
        return S_OK;
    }
};

class Request final : public Object<ICoreWebView2WebResourceRequest, IID_ICoreWebView2WebResourceRequest> {
public:
    explicit Request(std::wstring uri) : uri_(std::move(uri)) {}
    HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override { return text_out(uri_, uri); }
    FAKE_NOT_USED(put_Uri, (LPCWSTR))
    FAKE_NOT_USED(get_Method, (LPWSTR*))
    FAKE_NOT_USED(put_Method, (LPCWSTR))
    FAKE_NOT_USED(get_Content, (IStream**))
    FAKE_NOT_USED(put_Content, (IStream*))
    FAKE_NOT_USED(get_Headers, (ICoreWebView2HttpRequestHeaders**))

private:
    std::wstring uri_;
};

// Made by the environment's CreateWebResourceResponse with everything the
// shell gave it, which the fake reads once the shell's handler has returned.
class Response final : public Object<ICoreWebView2WebResourceResponse, IID_ICoreWebView2WebResourceResponse> {
public:
    Response(IStream* content, int status, LPCWSTR reason, LPCWSTR headers)
        : content_(ComPtr<IStream>::retain(content)),
          status_(status),
          reason_(reason ? reason : L""),
          headers_(headers ? headers : L"") {}

    FAKE_NOT_USED(get_Content, (IStream**))
    FAKE_NOT_USED(put_Content, (IStream*))
    FAKE_NOT_USED(get_Headers, (ICoreWebView2HttpResponseHeaders**))
    FAKE_NOT_USED(get_StatusCode, (int*))
    FAKE_NOT_USED(put_StatusCode, (int))
    FAKE_NOT_USED(get_ReasonPhrase, (LPWSTR*))
    FAKE_NOT_USED(put_ReasonPhrase, (LPCWSTR))

    IStream* content() const { return content_.get(); }
    int status() const { return status_; }
    const std::wstring& reason() const { return reason_; }
    const std::wstring& headers() const { return headers_; }

private:
    ComPtr<IStream> content_;
    int status_;
    std::wstring reason_;
    std::wstring headers_;
};

class ResourceRequestedArgs final
    : public Object<ICoreWebView2WebResourceRequestedEventArgs, IID_ICoreWebView2WebResourceRequestedEventArgs> {
public:
    explicit ResourceRequestedArgs(std::wstring uri) : request_(make<Request>(std::move(uri))) {}

    HRESULT STDMETHODCALLTYPE get_Request(ICoreWebView2WebResourceRequest** request) override {
        if (!request) return E_POINTER;
        request_->AddRef();
        *request = request_.get();
        return S_OK;
    }
    // Only responses the environment made are taken, as by the runtime.
    HRESULT STDMETHODCALLTYPE put_Response(ICoreWebView2WebResourceResponse* response) override {
        response_ = ComPtr<Response>::retain(dynamic_cast<Response*>(response));
        return response_ || !response ? S_OK : E_INVALIDARG;
    }
    FAKE_NOT_USED(get_Response, (ICoreWebView2WebResourceResponse**))
    FAKE_NOT_USED(GetDeferral, (ICoreWebView2Deferral**))
    FAKE_NOT_USED(get_ResourceContext, (COREWEBVIEW2_WEB_RESOURCE_CONTEXT*))

    Response* response() const { return response_.get(); }

private:
    ComPtr<Request> request_;
    ComPtr<Response> response_;
};

class MessageArgs final
    : public Object<ICoreWebView2WebMessageReceivedEventArgs, IID_ICoreWebView2WebMessageReceivedEventArgs> {
public:
    MessageArgs(std::wstring source, std::wstring json) : source_(std::move(source)), json_(std::move(json)) {}
    HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* source) override { return text_out(source_, source); }
    HRESULT STDMETHODCALLTYPE get_WebMessageAsJson(LPWSTR* json) override { return text_out(json_, json); }
    FAKE_NOT_USED(TryGetWebMessageAsString, (LPWSTR*))

private:
    std::wstring source_;
    std::wstring json_;
};

class NavigationArgs final
    : public Object<ICoreWebView2NavigationStartingEventArgs, IID_ICoreWebView2NavigationStartingEventArgs> {
public:
    NavigationArgs(std::wstring uri, bool by_user) : uri_(std::move(uri)), by_user_(by_user) {}
    HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override { return text_out(uri_, uri); }
    HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* by_user) override { return flag_out(by_user_, by_user); }
    HRESULT STDMETHODCALLTYPE put_Cancel(BOOL cancel) override {
        cancel_ = cancel != FALSE;
        return S_OK;
    }
    FAKE_NOT_USED(get_IsRedirected, (BOOL*))
    FAKE_NOT_USED(get_RequestHeaders, (ICoreWebView2HttpRequestHeaders**))
    FAKE_NOT_USED(get_Cancel, (BOOL*))
    FAKE_NOT_USED(get_NavigationId, (UINT64*))

    bool cancelled() const { return cancel_; }

private:
    std::wstring uri_;
    bool by_user_;
    bool cancel_ = false;
};

class NewWindowArgs final
    : public Object<ICoreWebView2NewWindowRequestedEventArgs, IID_ICoreWebView2NewWindowRequestedEventArgs> {
public:
    NewWindowArgs(std::wstring uri, bool by_user) : uri_(std::move(uri)), by_user_(by_user) {}
    HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override { return text_out(uri_, uri); }
    HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* by_user) override { return flag_out(by_user_, by_user); }
    HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) override {
        handled_ = handled != FALSE;
        return S_OK;
    }
    FAKE_NOT_USED(get_Handled, (BOOL*))
    FAKE_NOT_USED(put_NewWindow, (ICoreWebView2*))
    FAKE_NOT_USED(get_NewWindow, (ICoreWebView2**))
    FAKE_NOT_USED(GetDeferral, (ICoreWebView2Deferral**))
    FAKE_NOT_USED(get_WindowFeatures, (ICoreWebView2WindowFeatures**))

    bool handled() const { return handled_; }

private:
    std::wstring uri_;
    bool by_user_;
    bool handled_ = false;
};

}  // namespace fake
