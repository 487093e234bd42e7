// The loader's entry points, the environment and the controller.
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <sstream>

#include "platform/windows/shell/tests/fake_web_view/fake_page.hpp"
#include "platform/windows/shell/tests/fake_web_view/fake_runtime.hpp"
#include "platform/windows/shell/tests/fake_web_view/fake_tasks.hpp"

namespace fake {
namespace {

// Scheme names enter the set through this, so registrations that differ only in case make one
// entry: "App" and "app" both become "app".
std::wstring lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// A text a getter handed out, taken over and freed.
std::string taken(LPWSTR text) {
    // A null text is recorded as "(null)", which keeps a getter that gave nothing apart from one
    // that gave an empty text.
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
    // All three start null because the getters' results are not checked: one that fails without
    // writing leaves null, which taken() records and CoTaskMemFree ignores.
    LPWSTR target = nullptr, arguments = nullptr, language = nullptr;
    options->get_TargetCompatibleBrowserVersion(&target);
    options->get_AdditionalBrowserArguments(&arguments);
    options->get_Language(&language);
    record({"options", taken(target), taken(arguments), taken(language)});

    ComPtr<ICoreWebView2EnvironmentOptions4> with_schemes;
    // Options without this interface leave with_schemes null, and the environment is then made
    // with no custom schemes.
    options->QueryInterface(IID_ICoreWebView2EnvironmentOptions4, reinterpret_cast<void**>(with_schemes.put()));
    if (!with_schemes) return schemes;
    UINT32 count = 0;
    ICoreWebView2CustomSchemeRegistration** registrations = nullptr;
    // A failure here is recorded but does not stop the creation: the caller goes on with an empty
    // set.
    if (HRESULT result = with_schemes->GetCustomSchemeRegistrations(&count, &registrations); FAILED(result)) {
        record({"schemes-failed", number(result)});
        return schemes;
    }
    for (UINT32 i = 0; i < count; ++i) {
        // Takes over the reference that came with the array element, so the registration is
        // released at the end of each round.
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
        // The origins are joined by single spaces, so "a" and "b" are recorded as "a b". If the
        // getter fails the text stays empty. taken() frees the strings one by one; the array that
        // held them is freed after the loop.
        std::string allowed;
        if (SUCCEEDED(registration->GetAllowedOrigins(&origin_count, &origins))) {
            for (UINT32 j = 0; j < origin_count; ++j) allowed += (j ? " " : "") + taken(origins[j]);
            CoTaskMemFree(origins);
        }
        // The record shows the name as the shell spelled it; only the set gets it in lower case.
        record({"scheme", utf8(name), flag(secure), flag(authority), allowed});
        schemes.insert(lower(name));
    }
    // Frees the array alone: the loop has already released what it pointed to.
    CoTaskMemFree(registrations);
    return schemes;
}

// Reads words, not lines: a name followed by its HRESULT in hexadecimal, or close-while-creating
// on its own. Without the file the defaults of Startup stand, and a name not known here is skipped
// together with its value.
Startup read_startup() {
    Startup startup;
    std::istringstream lines(read_beside("runtime.txt").value_or(""));
    for (std::string name, value; lines >> name;) {
        // This word has no value after it, so the loop goes on before the read below, which would
        // otherwise swallow the next name.
        if (name == "close-while-creating") {
            startup.close_while_creating = true;
            continue;
        }
        lines >> value;
        // Parsed as unsigned because failure codes have the top bit set: "80004005" becomes
        // 0x80004005, and the cast turns it into the negative HRESULT that FAILED recognizes.
        const auto result = static_cast<HRESULT>(std::stoul(value, nullptr, 16));
        if (name == "version") startup.version = result;
        if (name == "environment") startup.environment = result;
        if (name == "controller") startup.controller = result;
    }
    return startup;
}

// What the environment variable names, read as the runtime documents it:
// hexadecimal alpha, red, green, blue, perhaps after "0x"; fewer than eight
// digits leave the alpha 0. White without it.
COREWEBVIEW2_COLOR default_background() {
    wchar_t text[32];
    const DWORD length = GetEnvironmentVariableW(L"WEBVIEW2_DEFAULT_BACKGROUND_COLOR", text, 32);
    // A length of 0 means the variable is absent or empty. When the text does not fit, the call
    // returns the size it needs, 32 or more, and the buffer is not to be read.
    if (length == 0 || length >= 32) return {255, 255, 255, 255};
    const unsigned long argb = std::wcstoul(text, nullptr, 16);
    // Each cast keeps the low eight bits of what was shifted down: "0xFF204060" gives alpha 255,
    // red 32, green 64, blue 96.
    return {static_cast<BYTE>(argb >> 24), static_cast<BYTE>(argb >> 16), static_cast<BYTE>(argb >> 8),
            static_cast<BYTE>(argb)};
}

// A controller being made for a window that is closed meanwhile: the
// runtime ends its creation with E_ABORT before the window's DestroyWindow
// returns.
struct PendingCreation {
    HWND parent = nullptr;
    ComPtr<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler> handler;
    HHOOK hook = nullptr;
};
// Global because a hook procedure gets no context argument. CreateCoreWebView2Controller fills it
// and on_message_sent empties it.
PendingCreation pending;  // at most one, for the one window

// A WH_CALLWNDPROC hook sees a sent message before the window's own procedure does, so the handler
// has run by the time the window handles its WM_DESTROY. The hook sees the messages of every
// window on the thread, child windows too, hence the comparison with the parent.
LRESULT CALLBACK on_message_sent(int code, WPARAM wparam, LPARAM lparam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lparam);
    if (code == HC_ACTION && message->message == WM_DESTROY && message->hwnd == pending.parent && pending.handler) {
        // The handler is moved out and the hook removed before Invoke, so messages sent while the
        // handler runs do not come back here.
        const auto handler = std::move(pending.handler);
        UnhookWindowsHookEx(pending.hook);
        record({"controller-aborted"});
        handler->Invoke(E_ABORT, nullptr);
    }
    // The hook only watches: the message goes on down the chain in either case.
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

}  // namespace

// Only a null handler or a dead window fails the call itself. Otherwise it returns S_OK and the
// outcome, good or bad, reaches the shell through the handler.
HRESULT Environment::CreateCoreWebView2Controller(HWND parent,
                                                  ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) {
    record({"controller", hex(parent)});
    if (!handler) return E_POINTER;
    if (!IsWindow(parent)) return HRESULT_FROM_WIN32(ERROR_INVALID_WINDOW_HANDLE);
    auto held = ComPtr<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>::retain(handler);
    if (startup_.close_while_creating) {
        // The hook covers the calling thread alone, so the parent must be a window of this thread
        // for its WM_DESTROY to be seen. It is set before WM_CLOSE is posted, so the closing
        // cannot slip past it.
        pending = {parent, std::move(held),
                   SetWindowsHookExW(WH_CALLWNDPROC, &on_message_sent, nullptr, GetCurrentThreadId())};
        // Posted rather than sent: the window closes when the thread next handles its messages,
        // after this call has returned S_OK.
        PostMessageW(parent, WM_CLOSE, 0, 0);
        return S_OK;
    }
    if (FAILED(startup_.controller)) {
        post([held, result = startup_.controller] { held->Invoke(result, nullptr); });
        return S_OK;
    }
    // Captures copies and not this, so the task does not depend on the environment still being
    // alive when it runs.
    post([held, parent, schemes = schemes_, background = background_] {
        const auto view = make<View>(schemes);
        // The constructor attaches the controller to the view, so start_page gets a view that
        // already has its controller.
        const auto controller = make<Controller>(view, parent, background);
        start_page(parent, view);
        record({"controller-created"});
        // The task's own reference goes when it ends: a handler that wants to keep the controller
        // must add one.
        held->Invoke(S_OK, controller.get());
    });
    return S_OK;
}

HRESULT Environment::CreateWebResourceResponse(IStream* content, int status, LPCWSTR reason, LPCWSTR headers,
                                               ICoreWebView2WebResourceResponse** response) {
    // The new Response starts with one reference, and that one passes to the caller.
    if (!response) return E_POINTER;
    *response = new Response(content, status, reason, headers);
    return S_OK;
}

Controller::Controller(ComPtr<View> view, HWND parent, COREWEBVIEW2_COLOR background)
    : view_(std::move(view)), parent_(parent), background_(background) {
    view_->attach(this);
}

// Takes back the pointer the constructor gave, since the view is counted separately and may
// outlive its controller.
Controller::~Controller() { view_->attach(nullptr); }

void Controller::record_effective_values() const {
    char argb[16];
    // Two digits a channel, alpha first: 255, 32, 64, 96 is recorded as "ff204060", the same order
    // the environment variable uses.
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
    // Whether the window it sits in still exists.
    record({"controller-closed", flag(IsWindow(parent_))});
    // From here on get_CoreWebView2 answers E_UNEXPECTED, although view_ is held until the
    // controller is destroyed.
    closed_ = true;
    end_page();
    return S_OK;
}

HRESULT Controller::get_CoreWebView2(ICoreWebView2** view) {
    if (!view) return E_POINTER;
    *view = nullptr;
    if (closed_) return E_UNEXPECTED;
    // The caller gets a reference of its own to release; the controller keeps the one in view_.
    view_->AddRef();
    *view = view_.get();
    return S_OK;
}

HRESULT Controller::get_AllowExternalDrop(BOOL* allow) { return flag_out(external_drop_ != FALSE, allow); }

HRESULT Controller::put_AllowExternalDrop(BOOL allow) {
    // Nothing is recorded at this point: record_effective_values writes the value in force when it
    // is called, whether the shell set it or left the default.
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
    // Replaces the colour handed over by the environment, so the effective line shows the last one
    // set.
    background_ = color;
    return S_OK;
}

}  // namespace fake

// The loader's entry points (exported by name, web_view_loader.def).

STDAPI GetAvailableCoreWebView2BrowserVersionString(PCWSTR browser_folder, LPWSTR* version) {
    fake::record({"version", fake::utf8(browser_folder)});
    // runtime.txt is read afresh on each call, and a failure named there is returned directly, as
    // this entry point has no handler.
    if (const HRESULT result = fake::read_startup().version; FAILED(result)) {
        if (version) *version = nullptr;
        return result;
    }
    return fake::text_out(fake::kFakeVersion, version);
}

STDAPI CreateCoreWebView2EnvironmentWithOptions(PCWSTR browser_folder, PCWSTR user_data_folder,
                                                ICoreWebView2EnvironmentOptions* options,
                                                ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler) {
    fake::record({"environment", fake::utf8(browser_folder), fake::utf8(user_data_folder)});
    if (!handler) return E_POINTER;
    // Read now, as the runtime does: the shell lets go of its options once the call returns.
    std::set<std::wstring> schemes = fake::read_options(options);
    // The environment keeps this copy, so a later change to runtime.txt does not alter how its
    // controllers turn out.
    const fake::Startup startup = fake::read_startup();
    auto held = fake::ComPtr<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>::retain(handler);
    // The call still succeeds; the failure is given to the handler with a null environment.
    if (FAILED(startup.environment)) {
        fake::post([held, result = startup.environment] { held->Invoke(result, nullptr); });
        return S_OK;
    }
    // The background is worked out while the capture is built, during this call, so changing the
    // variable after the call returns has no effect on this environment.
    fake::post([held, schemes = std::move(schemes), background = fake::default_background(), startup] {
        const auto environment = fake::make<fake::Environment>(schemes, background, startup);
        fake::record({"environment-created"});
        held->Invoke(S_OK, environment.get());
    });
    return S_OK;
}
