// The pages' alerts as the program's own message boxes over the main window,
// titled "KAVIO", the page's text as it is and one OK button; a confirm with
// OK and Cancel. The boxes open through the view's after_handler, and are
// set up before the first navigation, which is when the runtime reads the
// setting.

#include <string>

#include "core/app_identity.hpp"
#include "platform/windows/shell/com_object.hpp"
#include "platform/windows/shell/hresult_text.hpp"
#include "platform/windows/shell/run_after_handler.hpp"
#include "platform/windows/shell/web_view.hpp"
#include "platform/windows/wide_text.hpp"
#include "platform/windows/win32_handles.hpp"
#include "shell/web_view_parts.hpp"

namespace kavio {
namespace {

// Closed boxes answer the runtime through the deferral: until it completes
// the page's script waits, as behind the runtime's own dialog.
void ask(HWND owner, const ComPtr<ICoreWebView2ScriptDialogOpeningEventArgs>& event, bool confirm,
         const std::wstring& text, const ComPtr<ICoreWebView2Deferral>& deferral) {
    const std::wstring title = to_utf16(kProductName);
    const int answer = MessageBoxW(owner, text.c_str(), title.c_str(), confirm ? MB_OKCANCEL : MB_OK);
    if (confirm && answer == IDOK) event->Accept();
    deferral->Complete();
}

HRESULT open_dialog(HWND owner, ICoreWebView2ScriptDialogOpeningEventArgs* event, const RunAfterHandler& later) {
    COREWEBVIEW2_SCRIPT_DIALOG_KIND kind{};
    if (HRESULT result = event->get_Kind(&kind); FAILED(result)) return result;
    switch (kind) {
        case COREWEBVIEW2_SCRIPT_DIALOG_KIND_ALERT:
        case COREWEBVIEW2_SCRIPT_DIALOG_KIND_CONFIRM: break;
        // Not accepted: the page's prompt returns null.
        case COREWEBVIEW2_SCRIPT_DIALOG_KIND_PROMPT: return S_OK;
        case COREWEBVIEW2_SCRIPT_DIALOG_KIND_BEFOREUNLOAD: return event->Accept();
    }
    wchar_t* raw_message = nullptr;
    if (HRESULT result = event->get_Message(&raw_message); FAILED(result)) return result;
    const CoTaskText message(raw_message);
    ComPtr<ICoreWebView2Deferral> deferral;
    if (HRESULT result = event->GetDeferral(deferral.put()); FAILED(result)) return result;
    // The box's modal loop must not run inside the runtime's event handler.
    later([owner, held = ComPtr<ICoreWebView2ScriptDialogOpeningEventArgs>::retain(event),
           confirm = kind == COREWEBVIEW2_SCRIPT_DIALOG_KIND_CONFIRM,
           text = std::wstring(message.get() ? message.get() : L""),
           deferral] { ask(owner, held, confirm, text, deferral); });
    return S_OK;
}

}  // namespace

Status present_script_dialogs(WebView& web_view) {
    ICoreWebView2* view = web_view.view.get();
    HWND owner = web_view.window;
    const RunAfterHandler& later = web_view.after_handler;
    auto handler =
        make_handler<ICoreWebView2ScriptDialogOpeningEventHandler, IID_ICoreWebView2ScriptDialogOpeningEventHandler>(
            [owner, later](ICoreWebView2*, ICoreWebView2ScriptDialogOpeningEventArgs* event) {
                return open_dialog(owner, event, later);
            });
    EventRegistrationToken token{};
    if (HRESULT result = view->add_ScriptDialogOpening(handler.get(), &token); FAILED(result)) {
        return Error{"cannot watch the pages' dialogs: " + hresult_text(result)};
    }
    // The runtime raises the event only once its own dialogs are off.
    ComPtr<ICoreWebView2Settings> settings;
    if (HRESULT result = view->get_Settings(settings.put()); FAILED(result)) {
        return Error{"cannot read the view's settings: " + hresult_text(result)};
    }
    if (HRESULT result = settings->put_AreDefaultScriptDialogsEnabled(FALSE); FAILED(result)) {
        return Error{"cannot turn the runtime's script dialogs off: " + hresult_text(result)};
    }
    return ok();
}

}  // namespace kavio
