// The Windows shell: one window holding the system web view (WebView2),
// showing the embedded documents at kavio://app and answering their bridge.
#include "platform/windows/shell/shell.hpp"

#include <windows.h>

#include <objbase.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "assets/asset_table.hpp"
#include "core/app_origin.hpp"
#include "core/call_queue.hpp"
#include "platform/windows/com_apartment.hpp"
#include "platform/windows/monitor_wallpaper.hpp"
#include "platform/windows/shell/com_object.hpp"
#include "platform/windows/shell/failure_panel.hpp"
#include "platform/windows/shell/hresult_text.hpp"
#include "platform/windows/shell/main_window.hpp"
#include "platform/windows/shell/page_background.hpp"
#include "platform/windows/shell/process_failure.hpp"
#include "platform/windows/shell/startup_failure.hpp"
#include "platform/windows/shell/user_data_folder.hpp"
#include "platform/windows/shell/view_recovery.hpp"
#include "platform/windows/shell/view_settings.hpp"
#include "platform/windows/shell/web_view_creation.hpp"
#include "platform/windows/shell/web_view_loader.hpp"
#include "platform/windows/wide_text.hpp"
#include "shell/web_view_parts.hpp"

namespace kavio {
namespace {

// The step chooses the wording a person reads, while the diagnostic is the technical detail; a
// hidden run hands back only the diagnostic.
struct Failure {
    FailedStep step;
    std::string diagnostic;
};

// Which document a session opens, whether anyone sees it, and how long a
// hidden one may take (zero: no limit).
struct SessionStart {
    std::string document;
    bool shown;
    std::chrono::milliseconds time_limit{0};
};

// Why a hidden document's run ended before its page had answered.
std::string hidden_run_lost(ProcessFailure failure) {
    return failure == ProcessFailure::browser_exited ? "o visualizador web do sistema terminou durante o desenho"
                                                     : "o processo que desenhava a imagem terminou";
}

// The window and its web view from creation to close.
class Session {
public:
    Session(const Dispatcher& calls, SessionStart start)
        : calls_(calls), start_(std::move(start)), recovery_(start_.document) {}
    ~Session() { close_web_view(); }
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
                    closing_ = true;
                    close_web_view();
                },
        });
        if (!window) return Failure{FailedStep::window, window.error()};
        window_ = std::move(*window);
        loader_ = &loader;
        user_data_folder_ = &user_data_folder;
        if (start_.shown) window_->show();
        if (start_.time_limit.count() > 0) {
            window_->post_after(start_.time_limit, [this] {
                fail(FailedStep::web_view,
                     "o desenho não terminou em " + std::to_string(start_.time_limit.count() / 1000) + " s");
            });
        }
        create_web_view_now();
        run_message_loop();
        return std::move(failure_);
    }

    // Closes the window once the runtime's handler now running has returned.
    void finish() {
        window_->post([this] { window_->close(); });
    }

private:
    void create_web_view_now() {
        create_web_view(*loader_, *user_data_folder_, window_->handle(),
                        [this](Result<WebView> created) { attach(std::move(created)); });
    }

    void attach(Result<WebView> created) {
        // Closed by the person while the view was being made: nothing failed.
        if (closing_) {
            if (created) created->controller->Close();
            return;
        }
        if (!created) {
            // A runtime too old for the header's interfaces is as good as none.
            const bool no_runtime = created.error_kind() == ErrorKind::unavailable;
            return fail(no_runtime ? FailedStep::runtime_missing : FailedStep::web_view, created.error());
        }
        web_view_ = std::move(*created);
        web_view_.window = window_->handle();
        web_view_.after_handler = [this](std::function<void()> task) { window_->post(std::move(task)); };
        if (Status set_up = set_up_view(); !set_up) fail(FailedStep::web_view, set_up.error());
    }

    Status set_up_view() {
        ICoreWebView2* view = web_view_.view.get();
        apply_view_settings(view, web_view_.controller.get());
        fit_web_view(window_->client_area());
        visible_ = !IsIconic(window_->handle());
        web_view_.controller->put_IsVisible(visible_ ? TRUE : FALSE);
        focus_web_view();

        if (Status served = serve_app_documents(web_view_, AssetTable::embedded()); !served) return served;
        if (Status receiving = receive_page_messages(web_view_, calls_); !receiving) return receiving;
        if (Status guarded = guard_navigation(web_view_); !guarded) return guarded;
        if (Status dialogs = present_script_dialogs(web_view_); !dialogs) return dialogs;
        if (Status followed = recovery_.follow(view); !followed) return followed;
        auto failed = [this](ProcessFailure failure) { process_failed(failure); };
        if (Status watched = watch_process_failures(view, failed); !watched) return watched;
        return start_pages();
    }

    // The start script is in place before the first document loads.
    Status start_pages() {
        const std::wstring script = to_utf16(app_start_script());
        auto added = make_handler<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler,
                                  IID_ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler>(
            [this](HRESULT result, LPCWSTR) {
                if (FAILED(result)) {
                    fail(FailedStep::web_view, "cannot add the pages' start script: " + hresult_text(result));
                    return S_OK;
                }
                if (HRESULT navigated = web_view_.view->Navigate(recovery_.address().c_str()); FAILED(navigated)) {
                    fail(FailedStep::web_view, "cannot open the home page: " + hresult_text(navigated));
                }
                return S_OK;
            });
        if (HRESULT result = web_view_.view->AddScriptToExecuteOnDocumentCreated(script.c_str(), added.get());
            FAILED(result)) {
            return Error{"cannot add the pages' start script: " + hresult_text(result)};
        }
        return ok();
    }

    // A hidden document's drawing ends with the process it ran in. In the
    // window the page comes back, in a new view if the browser ended; a page
    // lost again soon after makes way for the failure panel.
    void process_failed(ProcessFailure failure) {
        // The view is not closed inside its own event.
        if (!start_.shown) {
            // A picture of the largest size keeps its page busy for many
            // seconds: the time limit, not the runtime's patience, ends a stall.
            if (failure == ProcessFailure::page_unresponsive) return;
            return window_->post([this, failure] { fail(FailedStep::web_view, hidden_run_lost(failure)); });
        }
        const std::optional<Recovery> next = recovery_.answer(failure, GetTickCount64());
        if (next) window_->post([this, next = *next] { recover(next); });
    }

    void recover(Recovery next) {
        switch (next) {
            case Recovery::reload:
                if (web_view_.view) web_view_.view->Reload();
                return;
            case Recovery::recreate:
                if (panel_) panel_->hide();
                close_web_view();
                web_view_ = {};
                return create_web_view_now();
            case Recovery::ask: return ask_to_retry();
        }
    }

    void ask_to_retry() {
        close_web_view();
        web_view_ = {};
        if (!panel_) {
            Result<std::unique_ptr<FailurePanel>> panel = FailurePanel::create(
                window_->handle(), [this] { recover(recovery_.retry(GetTickCount64())); });
            if (!panel) return fail(FailedStep::window, panel.error());
            panel_ = std::move(*panel);
        }
        panel_->fit(window_->client_area());
        panel_->show();
    }

    void fit_web_view(const RECT& client) {
        if (panel_) panel_->fit(client);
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

    // Without it, keys reach the page only once the person has clicked into
    // it. A window never shown takes no focus from anyone.
    void focus_web_view() {
        if (panel_) panel_->focus();
        if (!web_view_.controller || !start_.shown) return;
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

    CallQueue calls_;
    SessionStart start_;
    ViewRecovery recovery_;
    const WebViewLoader* loader_ = nullptr;
    const std::wstring* user_data_folder_ = nullptr;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<FailurePanel> panel_;
    WebView web_view_;
    // The visibility last given to the controller.
    bool visible_ = false;
    bool focus_when_shown_ = false;
    bool closing_ = false;
    std::optional<Failure> failure_;
};

// Runs a session from COM's start to the window's close, `running` naming it
// meanwhile; a failure says which step failed and why.
std::optional<Failure> run_session(const Dispatcher& calls, SessionStart start, Session*& running) {
    const ComApartment apartment;
    if (FAILED(apartment.result())) {
        return Failure{FailedStep::web_view, "cannot start COM: " + hresult_text(apartment.result())};
    }
    Result<WebViewLoader> loader = load_web_view_loader();
    if (!loader) return Failure{FailedStep::runtime_missing, loader.error()};
    if (Result<std::wstring> version = installed_runtime_version(*loader); !version) {
        return Failure{FailedStep::runtime_missing, version.error()};
    }
    Result<std::wstring> user_data_folder = web_view_user_data_folder(start.shown ? Profile::window
                                                                                  : Profile::command_line);
    if (!user_data_folder) return Failure{FailedStep::web_view, user_data_folder.error()};

    give_web_views_page_background();
    Session session(calls, std::move(start));
    running = &session;
    std::optional<Failure> failure = session.run(*loader, *user_data_folder);
    running = nullptr;
    return failure;
}

class WindowsShell final : public Shell {
public:
    Status run_main_window(std::string_view document, Dispatcher commands) override {
        std::optional<Failure> failure = run_session(commands, {std::string(document), true}, running_);
        if (!failure) return ok();
        report_startup_failure(failure->step, failure->diagnostic);
        return Error{failure->diagnostic};
    }

    // In the command line's words: what a person there can act on.
    Status run_hidden_document(std::string_view document, Dispatcher calls,
                               std::chrono::milliseconds time_limit) override {
        // Held from the first hidden run to the shell's end, as the
        // command line's monitors and wallpaper share it.
        if (!apartment_) apartment_.emplace();
        finished_ = false;
        std::optional<Failure> failure = run_session(calls, {std::string(document), false, time_limit}, running_);
        if (failure) {
            const std::string why =
                failure->step == FailedStep::runtime_missing
                    ? "o Microsoft Edge WebView2 Runtime não está instalado neste computador ou está desatualizado"
                    : failure->diagnostic;
            return Error{"não foi possível desenhar no visualizador web do sistema: " + why};
        }
        if (!finished_) return Error{"o visualizador web do sistema fechou antes de terminar o desenho"};
        return ok();
    }

    void close_document() override {
        if (!running_) return;
        finished_ = true;
        running_->finish();
    }

    void run_until(const std::function<bool()>& done) override { run_messages_until(done); }

    Result<std::vector<Monitor>> monitors() override {
        if (!apartment_) apartment_.emplace();
        return desktop_monitors();
    }

private:
    std::optional<ComApartment> apartment_;
    Session* running_ = nullptr;
    bool finished_ = false;
};

}  // namespace

std::unique_ptr<Shell> make_windows_shell() { return std::make_unique<WindowsShell>(); }

}  // namespace kavio
