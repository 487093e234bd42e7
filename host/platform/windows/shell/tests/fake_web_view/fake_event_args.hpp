// The objects the fake runtime hands the shell's handlers: each event's
// arguments, the requests it asks the shell to answer and the responses the
// shell makes, and the view's settings. They remember what the shell did
// with them.
#pragma once

#include "platform/windows/shell/tests/fake_web_view/fake_com.hpp"
#include "platform/windows/shell/tests/fake_web_view/fake_record.hpp"

#include <cstddef>
#include <functional>
#include <string>

namespace fake {

// The view's settings, from the runtime's documented defaults: every one of
// them is TRUE until the shell says otherwise.
class Settings final : public Object<ICoreWebView2Settings3, IID_ICoreWebView2Settings3, IID_ICoreWebView2Settings2,
                                     IID_ICoreWebView2Settings> {
public:
    // The properties below are all slots of values_, chosen by a Setting and reached through get
    // and put, so adding one takes a pair of methods here and an entry in the enum, the names and
    // the defaults.
    HRESULT STDMETHODCALLTYPE get_IsScriptEnabled(BOOL* value) override { return get(kScript, value); }
    HRESULT STDMETHODCALLTYPE put_IsScriptEnabled(BOOL value) override { return put(kScript, value); }
    HRESULT STDMETHODCALLTYPE get_IsWebMessageEnabled(BOOL* value) override { return get(kWebMessage, value); }
    HRESULT STDMETHODCALLTYPE put_IsWebMessageEnabled(BOOL value) override { return put(kWebMessage, value); }
    HRESULT STDMETHODCALLTYPE get_AreDefaultScriptDialogsEnabled(BOOL* value) override {
        return get(kScriptDialogs, value);
    }
    HRESULT STDMETHODCALLTYPE put_AreDefaultScriptDialogsEnabled(BOOL value) override {
        return put(kScriptDialogs, value);
    }
    HRESULT STDMETHODCALLTYPE get_IsStatusBarEnabled(BOOL* value) override { return get(kStatusBar, value); }
    HRESULT STDMETHODCALLTYPE put_IsStatusBarEnabled(BOOL value) override { return put(kStatusBar, value); }
    HRESULT STDMETHODCALLTYPE get_AreDevToolsEnabled(BOOL* value) override { return get(kDevTools, value); }
    HRESULT STDMETHODCALLTYPE put_AreDevToolsEnabled(BOOL value) override { return put(kDevTools, value); }
    HRESULT STDMETHODCALLTYPE get_AreDefaultContextMenusEnabled(BOOL* value) override {
        return get(kContextMenus, value);
    }
    HRESULT STDMETHODCALLTYPE put_AreDefaultContextMenusEnabled(BOOL value) override {
        return put(kContextMenus, value);
    }
    HRESULT STDMETHODCALLTYPE get_AreHostObjectsAllowed(BOOL* value) override { return get(kHostObjects, value); }
    HRESULT STDMETHODCALLTYPE put_AreHostObjectsAllowed(BOOL value) override { return put(kHostObjects, value); }
    HRESULT STDMETHODCALLTYPE get_IsZoomControlEnabled(BOOL* value) override { return get(kZoom, value); }
    HRESULT STDMETHODCALLTYPE put_IsZoomControlEnabled(BOOL value) override { return put(kZoom, value); }
    HRESULT STDMETHODCALLTYPE get_IsBuiltInErrorPageEnabled(BOOL* value) override { return get(kErrorPage, value); }
    HRESULT STDMETHODCALLTYPE put_IsBuiltInErrorPageEnabled(BOOL value) override { return put(kErrorPage, value); }
    // The user agent has no slot: both calls answer E_NOTIMPL and record_values leaves it out.
    FAKE_NOT_USED(get_UserAgent, (LPWSTR*))
    FAKE_NOT_USED(put_UserAgent, (LPCWSTR))
    HRESULT STDMETHODCALLTYPE get_AreBrowserAcceleratorKeysEnabled(BOOL* value) override {
        return get(kAcceleratorKeys, value);
    }
    HRESULT STDMETHODCALLTYPE put_AreBrowserAcceleratorKeysEnabled(BOOL value) override {
        return put(kAcceleratorKeys, value);
    }

    // One "effective" line a setting, with the value it has now.
    void record_values() const {
        // One index serves both arrays. After put_AreDevToolsEnabled(FALSE), for instance, index 4
        // pairs "AreDevToolsEnabled" with a false flag while the other lines are unchanged.
        for (std::size_t i = 0; i < kCount; ++i) record({"effective", kNames[i], flag(values_[i])});
    }

private:
    // Unscoped, so that the names index the arrays directly. The order must match kNames, and
    // kCount must stay last because it gives both arrays their size and ends the loop in
    // record_values.
    enum Setting : std::size_t {
        kScript,
        kWebMessage,
        kScriptDialogs,
        kStatusBar,
        kDevTools,
        kContextMenus,
        kHostObjects,
        kZoom,
        kErrorPage,
        kAcceleratorKeys,
        kCount
    };
    // In the order of Setting. The compiler does not object to a list that is too short: it fills
    // the rest with null pointers, which record_values would then pass on as names.
    static constexpr const char* kNames[kCount] = {"IsScriptEnabled",
                                                   "IsWebMessageEnabled",
                                                   "AreDefaultScriptDialogsEnabled",
                                                   "IsStatusBarEnabled",
                                                   "AreDevToolsEnabled",
                                                   "AreDefaultContextMenusEnabled",
                                                   "AreHostObjectsAllowed",
                                                   "IsZoomControlEnabled",
                                                   "IsBuiltInErrorPageEnabled",
                                                   "AreBrowserAcceleratorKeysEnabled"};

    // BOOL is an integer, so the stored value is compared with FALSE: a setting put as 2 reads
    // back as true.
    HRESULT get(Setting setting, BOOL* value) const { return flag_out(values_[setting] != FALSE, value); }
    HRESULT put(Setting setting, BOOL value) {
        values_[setting] = value;
        return S_OK;
    }

    // Written out one by one because elements left off the list would start as 0, that is FALSE,
    // and not as the runtime's default.
    BOOL values_[kCount] = {TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE};
};

// Carries the address alone. Method, content and headers answer E_NOTIMPL, so a handler has only
// the address to decide by.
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
    // Holds a reference to the stream without reading it, so the shell may release its own once
    // the response is made. Reason and headers are copied, and null becomes an empty text because
    // a std::wstring must not be built from a null pointer. The headers stay one unparsed text.
    Response(IStream* content, int status, LPCWSTR reason, LPCWSTR headers)
        : content_(ComPtr<IStream>::retain(content)),
          status_(status),
          reason_(reason ? reason : L""),
          headers_(headers ? headers : L"") {}

    // The interface's own getters are not needed: the fake keeps the concrete type and reads
    // through the plain accessors below. A pointer from content() is borrowed, with no reference
    // added.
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

// One request on its way through the shell's handlers: built with the address, passed to them,
// then asked for response(), which is null when none was given. GetDeferral answers E_NOTIMPL, so
// the answer has to be set before the handler returns.
class ResourceRequestedArgs final
    : public Object<ICoreWebView2WebResourceRequestedEventArgs, IID_ICoreWebView2WebResourceRequestedEventArgs> {
public:
    explicit ResourceRequestedArgs(std::wstring uri) : request_(make<Request>(std::move(uri))) {}

    HRESULT STDMETHODCALLTYPE get_Request(ICoreWebView2WebResourceRequest** request) override {
        if (!request) return E_POINTER;
        // The reference is for the caller to release; request_ keeps the object alive for as long
        // as these arguments.
        request_->AddRef();
        *request = request_.get();
        return S_OK;
    }
    // Only responses the environment made are taken, as by the runtime.
    HRESULT STDMETHODCALLTYPE put_Response(ICoreWebView2WebResourceResponse* response) override {
        // The cast gives null for an object that is not a Response. The earlier answer is replaced
        // either way, so a refused object also clears a response set before it.
        response_ = ComPtr<Response>::retain(dynamic_cast<Response*>(response));
        // Three cases: one of our responses gives S_OK, a null argument gives S_OK and means no
        // response, and a foreign object gives E_INVALIDARG.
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

// The message is handed over as JSON text, exactly as it was given to the constructor.
// TryGetWebMessageAsString answers E_NOTIMPL, so a message that is a plain string must also be
// read as JSON, with its quotes.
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

// The fake builds this with the address, raises the event and then looks at cancelled(). A
// navigation nobody cancels counts as allowed.
class NavigationArgs final
    : public Object<ICoreWebView2NavigationStartingEventArgs, IID_ICoreWebView2NavigationStartingEventArgs> {
public:
    NavigationArgs(std::wstring uri, bool by_user) : uri_(std::move(uri)), by_user_(by_user) {}
    HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override { return text_out(uri_, uri); }
    HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* by_user) override { return flag_out(by_user_, by_user); }
    HRESULT STDMETHODCALLTYPE put_Cancel(BOOL cancel) override {
        // The handlers of one event share these arguments, so the last call decides: a later
        // put_Cancel(FALSE) undoes an earlier TRUE.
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

// The shell can only mark the request as handled: put_NewWindow answers E_NOTIMPL, so it cannot
// supply a view of its own, and without a deferral it must decide before its handler returns.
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
    // Stays false unless the shell speaks up, so a request it ignores can be told from one it
    // dealt with.
    bool handled_ = false;
};

// Runs what the event waits for once the shell completes it; later calls do nothing.
class Deferral final : public Object<ICoreWebView2Deferral, IID_ICoreWebView2Deferral> {
public:
    explicit Deferral(std::function<void()> completed) : completed_(std::move(completed)) {}
    HRESULT STDMETHODCALLTYPE Complete() override {
        // An empty function is the mark that the deferral was completed already.
        if (!completed_) return S_OK;
        // Moved to a local first, so a Complete called from within the callback finds nothing left
        // to run. The local also keeps what the callback captured alive until it has finished, and
        // lets go of it on return.
        const std::function<void()> completed = std::move(completed_);
        // Needed because a std::function that was moved from is not guaranteed to be empty, and
        // the test above relies on that.
        completed_ = nullptr;
        completed();
        return S_OK;
    }

private:
    std::function<void()> completed_;
};

// A page's alert, confirm, prompt or leaving question. Its answer counts
// once the event is complete: when the shell's handler returns, or when the
// deferral it took is completed.
class ScriptDialogArgs final
    : public Object<ICoreWebView2ScriptDialogOpeningEventArgs, IID_ICoreWebView2ScriptDialogOpeningEventArgs> {
public:
    // Starts as not accepted, not deferred and not completed, so a handler that returns without
    // calling Accept leaves the dialog refused.
    ScriptDialogArgs(COREWEBVIEW2_SCRIPT_DIALOG_KIND kind, std::wstring message)
        : kind_(kind), message_(std::move(message)) {}
    HRESULT STDMETHODCALLTYPE get_Kind(COREWEBVIEW2_SCRIPT_DIALOG_KIND* kind) override {
        if (!kind) return E_POINTER;
        *kind = kind_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Message(LPWSTR* message) override { return text_out(message_, message); }
    HRESULT STDMETHODCALLTYPE Accept() override {
        // An answer that comes too late is ignored, though the call still returns S_OK.
        // GetDeferral, Accept, Complete records "accepted"; GetDeferral, Complete, Accept records
        // "not-accepted".
        if (!completed_) accepted_ = true;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral** deferral) override {
        if (!deferral) return E_POINTER;
        // Tells whoever raised the event that its end now rests with the deferral. The deferral
        // holds a reference to these arguments, so they survive the handler's return; the
        // arguments hold none to the deferral, so there is no cycle.
        deferred_ = true;
        *deferral = new Deferral([self = ComPtr<ScriptDialogArgs>::retain(this)] { self->complete(); });
        return S_OK;
    }
    // A prompt's default and result texts answer E_NOTIMPL, so the shell can accept or refuse a
    // prompt but not give it a text.
    FAKE_NOT_USED(get_Uri, (LPWSTR*))
    FAKE_NOT_USED(get_DefaultText, (LPWSTR*))
    FAKE_NOT_USED(get_ResultText, (LPWSTR*))
    FAKE_NOT_USED(put_ResultText, (LPCWSTR))

    bool deferred() const { return deferred_; }
    bool completed() const { return completed_; }
    // The page's script goes on from here; recorded with the answer it gets.
    void complete() {
        // Reached again when a handler took two deferrals and completes both: the first one
        // settles the answer, and only one line is recorded.
        if (completed_) return;
        // Closes the answer for good: from now on Accept leaves accepted_ as it is.
        completed_ = true;
        record({"script-dialog-completed", accepted_ ? "accepted" : "not-accepted"});
    }

private:
    COREWEBVIEW2_SCRIPT_DIALOG_KIND kind_;
    std::wstring message_;
    bool accepted_ = false;
    bool deferred_ = false;
    bool completed_ = false;
};

// Carries no state: every change of address it reports counts as a new document.
class SourceChangedArgs final
    : public Object<ICoreWebView2SourceChangedEventArgs, IID_ICoreWebView2SourceChangedEventArgs> {
public:
    HRESULT STDMETHODCALLTYPE get_IsNewDocument(BOOL* is_new) override { return flag_out(true, is_new); }
};

// One of the runtime's processes failed, of `kind`.
class ProcessFailedArgs final
    : public Object<ICoreWebView2ProcessFailedEventArgs, IID_ICoreWebView2ProcessFailedEventArgs> {
public:
    // The kind is fixed when the event is made, and it is all a handler can learn from these
    // arguments.
    explicit ProcessFailedArgs(COREWEBVIEW2_PROCESS_FAILED_KIND kind) : kind_(kind) {}
    HRESULT STDMETHODCALLTYPE get_ProcessFailedKind(COREWEBVIEW2_PROCESS_FAILED_KIND* kind) override {
        // The pointer is checked before it is written, so a null one gets E_POINTER and not a
        // crash.
        if (!kind) return E_POINTER;
        *kind = kind_;
        return S_OK;
    }

private:
    COREWEBVIEW2_PROCESS_FAILED_KIND kind_;
};

}  // namespace fake
