// The fake runtime's environment, controller and view: what the shell calls
// is recorded, and the page events the script plays are raised through the
// view's events as the runtime raises them.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/windows/shell/tests/fake_web_view/fake_com.hpp"
#include "platform/windows/shell/tests/fake_web_view/fake_event_args.hpp"

namespace fake {

class Controller;

class View final : public Object<ICoreWebView2, IID_ICoreWebView2> {
public:
    // `schemes`: the custom schemes the environment was created with.
    explicit View(std::set<std::wstring> schemes) : schemes_(std::move(schemes)) {}

    // Runs once, when the first document the shell navigated to has loaded.
    void on_first_load(std::function<void()> loaded) { first_load_ = std::move(loaded); }
    // The controller whose values the first navigation records, while it lives.
    void attach(Controller* controller) { controller_ = controller; }

    // Page events, as the script plays them.
    void navigate_top(const std::wstring& uri, bool by_user);
    void navigate_frame(const std::wstring& uri, bool by_user);
    void ask_new_window(const std::wstring& uri, bool by_user);
    void request(const std::wstring& uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context);
    void send_message(const std::wstring& source, const std::wstring& json);
    // Runs `done` once the page's script would go on: at once behind the
    // runtime's own dialog (the fake shows none), else when the shell has
    // completed the event.
    void open_dialog(COREWEBVIEW2_SCRIPT_DIALOG_KIND kind, const std::wstring& message, std::function<void()> done);
    // One of the runtime's processes fails. After the browser process, the
    // view is closed for good, as the runtime's reference says: calls on it fail.
    void fail_process(COREWEBVIEW2_PROCESS_FAILED_KIND kind);

    HRESULT STDMETHODCALLTYPE get_Settings(ICoreWebView2Settings** settings) override;
    HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) override;
    HRESULT STDMETHODCALLTYPE add_NavigationStarting(ICoreWebView2NavigationStartingEventHandler* handler,
                                                     EventRegistrationToken* token) override;
    FAKE_NOT_USED(remove_NavigationStarting, (EventRegistrationToken))
    HRESULT STDMETHODCALLTYPE add_FrameNavigationStarting(ICoreWebView2NavigationStartingEventHandler* handler,
                                                          EventRegistrationToken* token) override;
    FAKE_NOT_USED(remove_FrameNavigationStarting, (EventRegistrationToken))
    HRESULT STDMETHODCALLTYPE add_NewWindowRequested(ICoreWebView2NewWindowRequestedEventHandler* handler,
                                                     EventRegistrationToken* token) override;
    FAKE_NOT_USED(remove_NewWindowRequested, (EventRegistrationToken))
    HRESULT STDMETHODCALLTYPE add_WebMessageReceived(ICoreWebView2WebMessageReceivedEventHandler* handler,
                                                     EventRegistrationToken* token) override;
    FAKE_NOT_USED(remove_WebMessageReceived, (EventRegistrationToken))
    HRESULT STDMETHODCALLTYPE add_WebResourceRequested(ICoreWebView2WebResourceRequestedEventHandler* handler,
                                                       EventRegistrationToken* token) override;
    FAKE_NOT_USED(remove_WebResourceRequested, (EventRegistrationToken))
    HRESULT STDMETHODCALLTYPE add_ScriptDialogOpening(ICoreWebView2ScriptDialogOpeningEventHandler* handler,
                                                      EventRegistrationToken* token) override;
    FAKE_NOT_USED(remove_ScriptDialogOpening, (EventRegistrationToken))
    HRESULT STDMETHODCALLTYPE AddWebResourceRequestedFilter(const LPCWSTR uri,
                                                            const COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) override;
    HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(
        LPCWSTR script, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* handler) override;
    HRESULT STDMETHODCALLTYPE PostWebMessageAsJson(LPCWSTR json) override;

    HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* uri) override;
    FAKE_NOT_USED(PostWebMessageAsString, (LPCWSTR))
    FAKE_NOT_USED(NavigateToString, (LPCWSTR))
    FAKE_NOT_USED(add_ContentLoading, (ICoreWebView2ContentLoadingEventHandler*, EventRegistrationToken*))
    FAKE_NOT_USED(remove_ContentLoading, (EventRegistrationToken))
    HRESULT STDMETHODCALLTYPE add_SourceChanged(ICoreWebView2SourceChangedEventHandler* handler,
                                                EventRegistrationToken* token) override;
    FAKE_NOT_USED(remove_SourceChanged, (EventRegistrationToken))
    FAKE_NOT_USED(add_HistoryChanged, (ICoreWebView2HistoryChangedEventHandler*, EventRegistrationToken*))
    FAKE_NOT_USED(remove_HistoryChanged, (EventRegistrationToken))
    FAKE_NOT_USED(add_NavigationCompleted, (ICoreWebView2NavigationCompletedEventHandler*, EventRegistrationToken*))
    FAKE_NOT_USED(remove_NavigationCompleted, (EventRegistrationToken))
    FAKE_NOT_USED(add_FrameNavigationCompleted,
                  (ICoreWebView2NavigationCompletedEventHandler*, EventRegistrationToken*))
    FAKE_NOT_USED(remove_FrameNavigationCompleted, (EventRegistrationToken))
    FAKE_NOT_USED(add_PermissionRequested, (ICoreWebView2PermissionRequestedEventHandler*, EventRegistrationToken*))
    FAKE_NOT_USED(remove_PermissionRequested, (EventRegistrationToken))
    HRESULT STDMETHODCALLTYPE add_ProcessFailed(ICoreWebView2ProcessFailedEventHandler* handler,
                                                EventRegistrationToken* token) override;
    FAKE_NOT_USED(remove_ProcessFailed, (EventRegistrationToken))
    FAKE_NOT_USED(RemoveScriptToExecuteOnDocumentCreated, (LPCWSTR))
    FAKE_NOT_USED(ExecuteScript, (LPCWSTR, ICoreWebView2ExecuteScriptCompletedHandler*))
    FAKE_NOT_USED(CapturePreview,
                  (COREWEBVIEW2_CAPTURE_PREVIEW_IMAGE_FORMAT, IStream*, ICoreWebView2CapturePreviewCompletedHandler*))
    HRESULT STDMETHODCALLTYPE Reload() override;
    FAKE_NOT_USED(CallDevToolsProtocolMethod,
                  (LPCWSTR, LPCWSTR, ICoreWebView2CallDevToolsProtocolMethodCompletedHandler*))
    FAKE_NOT_USED(get_BrowserProcessId, (UINT32*))
    FAKE_NOT_USED(get_CanGoBack, (BOOL*))
    FAKE_NOT_USED(get_CanGoForward, (BOOL*))
    FAKE_NOT_USED(GoBack, ())
    FAKE_NOT_USED(GoForward, ())
    FAKE_NOT_USED(GetDevToolsProtocolEventReceiver, (LPCWSTR, ICoreWebView2DevToolsProtocolEventReceiver**))
    FAKE_NOT_USED(Stop, ())
    FAKE_NOT_USED(add_DocumentTitleChanged, (ICoreWebView2DocumentTitleChangedEventHandler*, EventRegistrationToken*))
    FAKE_NOT_USED(remove_DocumentTitleChanged, (EventRegistrationToken))
    FAKE_NOT_USED(get_DocumentTitle, (LPWSTR*))
    FAKE_NOT_USED(AddHostObjectToScript, (LPCWSTR, VARIANT*))
    FAKE_NOT_USED(RemoveHostObjectFromScript, (LPCWSTR))
    FAKE_NOT_USED(OpenDevToolsWindow, ())
    FAKE_NOT_USED(add_ContainsFullScreenElementChanged,
                  (ICoreWebView2ContainsFullScreenElementChangedEventHandler*, EventRegistrationToken*))
    FAKE_NOT_USED(remove_ContainsFullScreenElementChanged, (EventRegistrationToken))
    FAKE_NOT_USED(get_ContainsFullScreenElement, (BOOL*))
    FAKE_NOT_USED(RemoveWebResourceRequestedFilter, (const LPCWSTR, const COREWEBVIEW2_WEB_RESOURCE_CONTEXT))
    FAKE_NOT_USED(add_WindowCloseRequested, (ICoreWebView2WindowCloseRequestedEventHandler*, EventRegistrationToken*))
    FAKE_NOT_USED(remove_WindowCloseRequested, (EventRegistrationToken))

private:
    // A document loading at the top level: asked of the shell first, then requested.
    void load(const std::wstring& uri, bool by_user);
    bool filtered(const std::wstring& uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) const;

    // What the runtime goes by from the first navigation on, recorded as it starts.
    void record_effective_values();
    // A call on a view the browser's end has closed: recorded, and failed.
    bool closed_by_browser(const char* call) const;

    std::set<std::wstring> schemes_;
    ComPtr<Settings> settings_;
    Controller* controller_ = nullptr;
    bool navigated_ = false;
    Event<ICoreWebView2NavigationStartingEventHandler> navigation_starting_;
    Event<ICoreWebView2NavigationStartingEventHandler> frame_navigation_starting_;
    Event<ICoreWebView2NewWindowRequestedEventHandler> new_window_requested_;
    Event<ICoreWebView2WebMessageReceivedEventHandler> message_received_;
    Event<ICoreWebView2WebResourceRequestedEventHandler> resource_requested_;
    Event<ICoreWebView2ScriptDialogOpeningEventHandler> script_dialog_opening_;
    Event<ICoreWebView2SourceChangedEventHandler> source_changed_;
    Event<ICoreWebView2ProcessFailedEventHandler> process_failed_;
    std::wstring source_ = L"about:blank";
    bool browser_gone_ = false;
    std::vector<std::pair<std::wstring, COREWEBVIEW2_WEB_RESOURCE_CONTEXT>> filters_;
    int scripts_ = 0;
    int requests_ = 0;
    std::function<void()> first_load_;
};

// Its properties start from the runtime's documented defaults: file drops
// allowed, and a white background unless WEBVIEW2_DEFAULT_BACKGROUND_COLOR
// named another when the environment was created.
class Controller final
    : public Object<ICoreWebView2Controller4, IID_ICoreWebView2Controller4, IID_ICoreWebView2Controller3,
                    IID_ICoreWebView2Controller2, IID_ICoreWebView2Controller> {
public:
    Controller(ComPtr<View> view, HWND parent, COREWEBVIEW2_COLOR background);
    ~Controller() override;

    void record_effective_values() const;

    HRESULT STDMETHODCALLTYPE put_IsVisible(BOOL visible) override;
    HRESULT STDMETHODCALLTYPE put_Bounds(RECT bounds) override;
    HRESULT STDMETHODCALLTYPE Close() override;
    HRESULT STDMETHODCALLTYPE get_CoreWebView2(ICoreWebView2** view) override;
    HRESULT STDMETHODCALLTYPE get_AllowExternalDrop(BOOL* allow) override;
    HRESULT STDMETHODCALLTYPE put_AllowExternalDrop(BOOL allow) override;
    HRESULT STDMETHODCALLTYPE MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON reason) override;
    HRESULT STDMETHODCALLTYPE NotifyParentWindowPositionChanged() override;
    HRESULT STDMETHODCALLTYPE get_DefaultBackgroundColor(COREWEBVIEW2_COLOR* color) override;
    HRESULT STDMETHODCALLTYPE put_DefaultBackgroundColor(COREWEBVIEW2_COLOR color) override;

    FAKE_NOT_USED(get_IsVisible, (BOOL*))
    FAKE_NOT_USED(get_Bounds, (RECT*))
    FAKE_NOT_USED(get_ParentWindow, (HWND*))
    FAKE_NOT_USED(get_ZoomFactor, (double*))
    FAKE_NOT_USED(put_ZoomFactor, (double))
    FAKE_NOT_USED(add_ZoomFactorChanged, (ICoreWebView2ZoomFactorChangedEventHandler*, EventRegistrationToken*))
    FAKE_NOT_USED(remove_ZoomFactorChanged, (EventRegistrationToken))
    FAKE_NOT_USED(SetBoundsAndZoomFactor, (RECT, double))
    FAKE_NOT_USED(add_MoveFocusRequested, (ICoreWebView2MoveFocusRequestedEventHandler*, EventRegistrationToken*))
    FAKE_NOT_USED(remove_MoveFocusRequested, (EventRegistrationToken))
    FAKE_NOT_USED(add_GotFocus, (ICoreWebView2FocusChangedEventHandler*, EventRegistrationToken*))
    FAKE_NOT_USED(remove_GotFocus, (EventRegistrationToken))
    FAKE_NOT_USED(add_LostFocus, (ICoreWebView2FocusChangedEventHandler*, EventRegistrationToken*))
    FAKE_NOT_USED(remove_LostFocus, (EventRegistrationToken))
    FAKE_NOT_USED(add_AcceleratorKeyPressed, (ICoreWebView2AcceleratorKeyPressedEventHandler*, EventRegistrationToken*))
    FAKE_NOT_USED(remove_AcceleratorKeyPressed, (EventRegistrationToken))
    FAKE_NOT_USED(put_ParentWindow, (HWND))
    FAKE_NOT_USED(get_RasterizationScale, (double*))
    FAKE_NOT_USED(put_RasterizationScale, (double))
    FAKE_NOT_USED(get_ShouldDetectMonitorScaleChanges, (BOOL*))
    FAKE_NOT_USED(put_ShouldDetectMonitorScaleChanges, (BOOL))
    FAKE_NOT_USED(add_RasterizationScaleChanged,
                  (ICoreWebView2RasterizationScaleChangedEventHandler*, EventRegistrationToken*))
    FAKE_NOT_USED(remove_RasterizationScaleChanged, (EventRegistrationToken))
    FAKE_NOT_USED(get_BoundsMode, (COREWEBVIEW2_BOUNDS_MODE*))
    FAKE_NOT_USED(put_BoundsMode, (COREWEBVIEW2_BOUNDS_MODE))

private:
    ComPtr<View> view_;
    HWND parent_;
    COREWEBVIEW2_COLOR background_;
    BOOL external_drop_ = TRUE;
    bool closed_ = false;
};

// What the runtime's entry points and the environment are told to do instead
// of succeeding: runtime.txt beside the log, one "NAME VALUE" a line.
//   version HRESULT       finding the installed runtime's version fails so
//   environment HRESULT   creating the environment ends so
//   controller HRESULT    creating the controller ends so
//   close-while-creating  the window is closed while the controller is made:
//                         creation then ends with E_ABORT as the window goes
struct Startup {
    HRESULT version = S_OK;
    HRESULT environment = S_OK;
    HRESULT controller = S_OK;
    bool close_while_creating = false;
};

class Environment final : public Object<ICoreWebView2Environment, IID_ICoreWebView2Environment> {
public:
    Environment(std::set<std::wstring> schemes, COREWEBVIEW2_COLOR background, Startup startup)
        : schemes_(std::move(schemes)), background_(background), startup_(startup) {}

    HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(
        HWND parent, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) override;
    HRESULT STDMETHODCALLTYPE CreateWebResourceResponse(IStream* content, int status, LPCWSTR reason, LPCWSTR headers,
                                                        ICoreWebView2WebResourceResponse** response) override;
    FAKE_NOT_USED(get_BrowserVersionString, (LPWSTR*))
    FAKE_NOT_USED(add_NewBrowserVersionAvailable,
                  (ICoreWebView2NewBrowserVersionAvailableEventHandler*, EventRegistrationToken*))
    FAKE_NOT_USED(remove_NewBrowserVersionAvailable, (EventRegistrationToken))

private:
    std::set<std::wstring> schemes_;
    COREWEBVIEW2_COLOR background_;
    Startup startup_;
};

// The version the fake says is installed.
inline constexpr wchar_t kFakeVersion[] = L"0.0.0.0 (fake web view)";

}  // namespace fake
