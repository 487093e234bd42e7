// The Windows shell: one window holding the system web view (WebView2),
// showing the embedded documents at kavio://app and answering their bridge.
#include "platform/windows/shell/shell.hpp"

#include <objbase.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "assets/asset_table.hpp"
#include "core/app_origin.hpp"
#include "core/call_queue.hpp"
#include "platform/windows/com_apartment.hpp"
#include "platform/windows/shell/com_object.hpp"
#include "platform/windows/shell/document_server.hpp"
#include "platform/windows/shell/hresult_text.hpp"
#include "platform/windows/shell/main_window.hpp"
#include "platform/windows/shell/navigation_guard.hpp"
#include "platform/windows/shell/page_background.hpp"
#include "platform/windows/shell/page_messages.hpp"
#include "platform/windows/shell/page_script.hpp"
#include "platform/windows/shell/script_dialogs.hpp"
#include "platform/windows/shell/startup_failure.hpp"
#include "platform/windows/shell/user_data_folder.hpp"
#include "platform/windows/shell/view_settings.hpp"
#include "platform/windows/shell/web_view_creation.hpp"
#include "platform/windows/shell/web_view_loader.hpp"
#include "platform/windows/wide_text.hpp"

namespace kavio {
namespace {

// The step chooses the wording a person reads, while the diagnostic is the technical detail; a
// hidden run hands back only the diagnostic.
struct Failure {
    FailedStep step;
    std::string diagnostic;
};

// Which document a session opens, and whether anyone sees it.
struct SessionStart {
    // Path below the app's origin without a leading slash, which start_pages adds; it may carry a
    // query, as in "render/index.html?width=320".
    std::string document;
    bool shown;
};

// The window and its web view from creation to close.
class Session {
public:
    Session(const Dispatcher& commands, SessionStart start) : calls_(commands), start_(std::move(start)) {}
    // A session whose page's calls may end it.
    Session(const HiddenCalls& calls, SessionStart start)
        : calls_(calls([this] { window_->post([this] { window_->close(); }); })), start_(std::move(start)) {}
    // Covers a session that ends without the closing handler having run. The body runs before the
    // members are destroyed, so the controller is closed while its parent window's object still
    // exists.
    ~Session() { close_web_view(); }
    // The handlers given to the window and the runtime capture this, so a session must stay at one
    // address.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    std::optional<Failure> run(const WebViewLoader& loader, const std::wstring& user_data_folder) {
        Result<std::unique_ptr<MainWindow>> window = MainWindow::create({
            .resized = [this](const RECT& client) { fit_web_view(client); },
            .shown = [this](bool shown) { show_web_view(shown); },
            .activated = [this] { focus_web_view(); },
            .moved = [this] { follow_window(); },
            .closing =
                [this] {
                    // Set even when there is no controller yet: close_web_view then does nothing,
                    // and attach relies on this flag to discard a view that arrives late.
                    closing_ = true;
                    close_web_view();
                },
        });
        if (!window) return Failure{FailedStep::window, window.error()};
        window_ = std::move(*window);
        if (start_.shown) window_->show();
        create_web_view(loader, user_data_folder, window_->handle(),
                        [this](Result<WebView> created) { attach(std::move(created)); });
        // The runtime delivers its completions through this thread's messages, so creation, set-up
        // and page calls all advance inside this loop. A failure met there cannot be returned
        // directly; fail leaves it in failure_ for the line below.
        run_message_loop();
        return std::move(failure_);
    }

private:
    void attach(Result<WebView> created) {
        // Closed by the person while the view was being made: nothing failed.
        if (closing_) {
            // This controller never reached web_view_, so close_web_view would not find it and it
            // has to be closed here.
            if (created) created->controller->Close();
            return;
        }
        if (!created) {
            // A runtime too old for the header's interfaces is as good as none.
            const bool no_runtime = created.error_kind() == ErrorKind::unavailable;
            return fail(no_runtime ? FailedStep::runtime_missing : FailedStep::web_view, created.error());
        }
        // Stored before set-up, because set_up_view and the window's handlers reach the view
        // through this member.
        web_view_ = std::move(*created);
        if (Status set_up = set_up_view(); !set_up) fail(FailedStep::web_view, set_up.error());
    }

    Status set_up_view() {
        ICoreWebView2* view = web_view_.view.get();
        apply_view_settings(view, web_view_.controller.get());
        // Resizes that came before the controller existed were dropped by fit_web_view, so the
        // present size is applied now.
        fit_web_view(window_->client_area());
        // IsIconic is true only for a minimized window, so one that was simply never shown still
        // counts as visible and its page is not throttled.
        visible_ = !IsIconic(window_->handle());
        web_view_.controller->put_IsVisible(visible_ ? TRUE : FALSE);
        focus_web_view();

        if (Status served = serve_app_documents(view, web_view_.environment.get(), AssetTable::embedded()); !served) {
            return served;
        }
        if (Status receiving = receive_page_messages(view, calls_, window_->handle()); !receiving) return receiving;
        // Work that must not run inside a runtime event handler, such as a modal box, is posted to
        // the window and starts once that handler has returned.
        auto after_handler = [this](std::function<void()> task) { window_->post(std::move(task)); };
        if (Status guarded = guard_navigation(view, after_handler); !guarded) return guarded;
        if (Status dialogs = present_script_dialogs(view, window_->handle(), after_handler); !dialogs) return dialogs;
        // Comes last because it leads to the first navigation, by which time the document server,
        // bridge, navigation guard and dialogs must be in place.
        return start_pages();
    }

    // The start script is in place before the first document loads.
    Status start_pages() {
        const std::wstring script = to_utf16(windows_page_start_script());
        auto added = make_handler<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler,
                                  IID_ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler>(
            [this](HRESULT result, LPCWSTR) {
                // By now start_pages has long returned ok, so a late failure goes through fail;
                // S_OK only tells the runtime that the completion was handled.
                if (FAILED(result)) {
                    fail(FailedStep::web_view, "cannot add the pages' start script: " + hresult_text(result));
                    return S_OK;
                }
                const std::wstring start = to_utf16(std::string(kAppOrigin) + "/" + start_.document);
                if (HRESULT navigated = web_view_.view->Navigate(start.c_str()); FAILED(navigated)) {
                    fail(FailedStep::web_view, "cannot open the home page: " + hresult_text(navigated));
                }
                return S_OK;
            });
        // An immediate refusal is returned as a Status, which attach turns into a failure; the
        // handler above covers the one reported later.
        if (HRESULT result = web_view_.view->AddScriptToExecuteOnDocumentCreated(script.c_str(), added.get());
            FAILED(result)) {
            return Error{"cannot add the pages' start script: " + hresult_text(result)};
        }
        return ok();
    }

    void fit_web_view(const RECT& client) {
        if (web_view_.controller) web_view_.controller->put_Bounds(client);
    }

    // Hidden while the window is minimized, so the runtime throttles the page.
    void show_web_view(bool shown) {
        // Repeated reports of the same state are dropped. Before the controller exists nothing is
        // recorded, since set_up_view reads the window's state itself.
        if (!web_view_.controller || shown == visible_) return;
        visible_ = shown;
        web_view_.controller->put_IsVisible(shown ? TRUE : FALSE);
        // visible_ is already true here, or focus_web_view would only postpone again. Activated
        // while minimized, the window leaves focus_when_shown_ true; the next showing clears it
        // and moves the focus once.
        if (shown && std::exchange(focus_when_shown_, false)) focus_web_view();
    }

    // Without it, keys reach the page only once the person has clicked into it.
    void focus_web_view() {
        if (!web_view_.controller) return;
        // A window restored from the taskbar may be activated while still minimized.
        if (!visible_) {
            focus_when_shown_ = true;
            return;
        }
        web_view_.controller->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
    }

    // Tooltips and the accessibility tree's rectangles follow the window.
    void follow_window() {
        if (web_view_.controller) web_view_.controller->NotifyParentWindowPositionChanged();
    }

    void close_web_view() {
        // Emptying the member first means a handler that runs during Close finds no controller,
        // and a second call does nothing.
        const ComPtr<ICoreWebView2Controller> controller = std::move(web_view_.controller);
        if (controller) controller->Close();
    }

    void fail(FailedStep step, std::string diagnostic) {
        // Errors that arrive once closing has begun are taken as its consequence and not reported.
        if (closing_) return;
        // Recorded before the close, whose handler sets closing_.
        failure_ = Failure{step, std::move(diagnostic)};
        window_->close();
    }

    // Members are destroyed in reverse order: the view's interfaces go before the window, and the
    // queue that answers the page's calls goes last.
    CallQueue calls_;
    SessionStart start_;
    std::unique_ptr<MainWindow> window_;
    WebView web_view_;
    // The visibility last given to the controller.
    bool visible_ = false;
    bool focus_when_shown_ = false;
    bool closing_ = false;
    std::optional<Failure> failure_;
};

// Runs a session from COM's start to the window's close; a failure says
// which step failed and why.
template <typename Calls>
std::optional<Failure> run_session(const Calls& calls, SessionStart start) {
    // Declared first so that it is destroyed last, after the loader and every COM pointer the
    // session holds.
    const ComApartment apartment;
    if (FAILED(apartment.result())) {
        return Failure{FailedStep::web_view, "cannot start COM: " + hresult_text(apartment.result())};
    }
    Result<WebViewLoader> loader = load_web_view_loader();
    if (!loader) return Failure{FailedStep::runtime_missing, loader.error()};
    // Asked before any window is made, so a missing runtime is reported without a window appearing
    // first.
    if (Result<std::wstring> version = installed_runtime_version(*loader); !version) {
        return Failure{FailedStep::runtime_missing, version.error()};
    }
    Result<std::wstring> user_data_folder = web_view_user_data_folder();
    if (!user_data_folder) return Failure{FailedStep::web_view, user_data_folder.error()};

    give_web_views_page_background();
    // The temporary session lasts until run returns and is destroyed before the loader it used.
    return Session(calls, std::move(start)).run(*loader, *user_data_folder);
}

}  // namespace

int run_shell(const Dispatcher& commands) {
    std::optional<Failure> failure = run_session(commands, {std::string(kStartDocument), true});
    if (failure) return report_startup_failure(failure->step, failure->diagnostic);
    return 0;
}

Status run_hidden_document(std::string_view document, const HiddenCalls& calls) {
    // Shows no message box: the failed step is dropped and the caller gets the diagnostic alone.
    std::optional<Failure> failure = run_session(calls, {std::string(document), false});
    if (failure) return Error{failure->diagnostic};
    return ok();
}

}  // namespace kavio
