// Where the window's web view may go: the shared navigation policy applied
// to its own navigations, its frames' and the new windows pages ask for.

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>

#include "core/app_origin.hpp"
#include "core/navigation_policy.hpp"
#include "platform/windows/shell/com_object.hpp"
#include "platform/windows/shell/hresult_text.hpp"
#include "platform/windows/shell/run_after_handler.hpp"
#include "platform/windows/shell/web_view.hpp"
#include "platform/windows/wide_text.hpp"
#include "platform/windows/win32_handles.hpp"
#include "shell/web_view_parts.hpp"

namespace kavio {
namespace {

void open_in_browser(const std::wstring& uri) {
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", uri.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW reports failure as a value of 32 or less.
    if (result <= 32) std::fprintf(stderr, "kavio: cannot open %s in the browser\n", to_utf8(uri).c_str());
}

// Starting the browser can ask the person something (which program to use)
// in a modal loop, which must not run inside the runtime's event handler.
void open_later(const wchar_t* uri, const RunAfterHandler& later) {
    later([address = std::wstring(uri)] { open_in_browser(address); });
}

// Frames never open the browser: a person does not click a frame's own loading.
HRESULT check_navigation(ICoreWebView2NavigationStartingEventArgs* event, bool top_level,
                         const RunAfterHandler& later) {
    wchar_t* raw_uri = nullptr;
    if (HRESULT result = event->get_Uri(&raw_uri); FAILED(result)) return result;
    const CoTaskText uri(raw_uri);
    BOOL by_user = FALSE;
    event->get_IsUserInitiated(&by_user);
    const NavigationVerdict verdict = decide_navigation(to_wtf8(uri.get()), kAppOrigin, top_level && by_user);
    if (verdict == NavigationVerdict::load) return S_OK;
    event->put_Cancel(TRUE);
    if (verdict == NavigationVerdict::open_in_browser) open_later(uri.get(), later);
    return S_OK;
}

HRESULT check_new_window(ICoreWebView2* view, ICoreWebView2NewWindowRequestedEventArgs* event,
                         const RunAfterHandler& later) {
    event->put_Handled(TRUE);
    wchar_t* raw_uri = nullptr;
    if (HRESULT result = event->get_Uri(&raw_uri); FAILED(result)) return result;
    const CoTaskText uri(raw_uri);
    BOOL by_user = FALSE;
    event->get_IsUserInitiated(&by_user);
    switch (decide_navigation(to_wtf8(uri.get()), kAppOrigin, by_user)) {
        case NavigationVerdict::load:
            // One window only: an app document asked for in a new window opens here.
            return view->Navigate(uri.get());
        case NavigationVerdict::open_in_browser: open_later(uri.get(), later); return S_OK;
        case NavigationVerdict::refuse: return S_OK;
    }
    return S_OK;
}

Status failed(const char* what, HRESULT result) {
    return Error{std::string("cannot watch ") + what + ": " + hresult_text(result)};
}

}  // namespace

// The default browser starts through the view's after_handler.
Status guard_navigation(WebView& web_view) {
    ICoreWebView2* view = web_view.view.get();
    const RunAfterHandler& later = web_view.after_handler;
    EventRegistrationToken token{};
    auto top_level =
        make_handler<ICoreWebView2NavigationStartingEventHandler, IID_ICoreWebView2NavigationStartingEventHandler>(
            [later](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* event) {
                return check_navigation(event, true, later);
            });
    if (HRESULT result = view->add_NavigationStarting(top_level.get(), &token); FAILED(result)) {
        return failed("navigations", result);
    }
    auto frames =
        make_handler<ICoreWebView2NavigationStartingEventHandler, IID_ICoreWebView2NavigationStartingEventHandler>(
            [later](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* event) {
                return check_navigation(event, false, later);
            });
    if (HRESULT result = view->add_FrameNavigationStarting(frames.get(), &token); FAILED(result)) {
        return failed("frame navigations", result);
    }
    auto new_windows =
        make_handler<ICoreWebView2NewWindowRequestedEventHandler, IID_ICoreWebView2NewWindowRequestedEventHandler>(
            [later](ICoreWebView2* sender, ICoreWebView2NewWindowRequestedEventArgs* event) {
                return check_new_window(sender, event, later);
            });
    if (HRESULT result = view->add_NewWindowRequested(new_windows.get(), &token); FAILED(result)) {
        return failed("new windows", result);
    }
    return ok();
}

}  // namespace kavio
