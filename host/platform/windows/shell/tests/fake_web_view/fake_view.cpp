#include <windows.h>

#include <psapi.h>
#include <tlhelp32.h>

#include <cwctype>
#include <set>
#include <string_view>

#include "platform/windows/shell/tests/fake_web_view/fake_runtime.hpp"
#include "platform/windows/shell/tests/fake_web_view/fake_tasks.hpp"

namespace fake {
namespace {

// A request filter's pattern, where "*" stands for any run of characters.
bool matches(std::wstring_view pattern, std::wstring_view text) {
    const auto star = pattern.find(L'*');
    if (star == std::wstring_view::npos) return pattern == text;
    if (text.substr(0, star) != pattern.substr(0, star)) return false;
    const std::wstring_view rest = pattern.substr(star + 1);
    for (std::size_t start = star; start <= text.size(); ++start) {
        if (matches(rest, text.substr(start))) return true;
    }
    return false;
}

std::wstring scheme_of(std::wstring_view uri) {
    const auto colon = uri.find(L':');
    std::wstring scheme(uri.substr(0, colon == std::wstring_view::npos ? 0 : colon));
    for (wchar_t& c : scheme) c = static_cast<wchar_t>(std::towlower(c));
    return scheme;
}

// The runtime's own schemes; any other must have been registered with the environment.
bool known_scheme(const std::wstring& scheme, const std::set<std::wstring>& registered) {
    return scheme == L"http" || scheme == L"https" || scheme == L"about" || scheme == L"data" ||
           registered.count(scheme) > 0;
}

// What the response's stream holds from where the shell left it.
std::string read_all(IStream* stream) {
    std::string body;
    if (!stream) return body;
    char chunk[65536];
    for (;;) {
        ULONG read = 0;
        if (FAILED(stream->Read(chunk, sizeof chunk, &read)) || read == 0) break;
        body.append(chunk, read);
    }
    return body;
}

const char* who(bool by_user) { return by_user ? "user" : "page"; }

// The fake browser's processes running now.
std::set<DWORD> browsers() {
    std::set<DWORD> running;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return running;
    PROCESSENTRY32W process{};
    process.dwSize = sizeof process;
    for (BOOL more = Process32FirstW(snapshot, &process); more; more = Process32NextW(snapshot, &process)) {
        if (_wcsicmp(process.szExeFile, L"kavio_fake_browser.exe") == 0) running.insert(process.th32ProcessID);
    }
    CloseHandle(snapshot);
    return running;
}

// Runs `raise`, and records whether the shell's handler started the browser
// before it returned: a prompt of Windows (which program opens the address)
// would then run inside the runtime's event.
template <typename Raise>
void watching_the_browser(const std::wstring& uri, Raise raise) {
    const std::set<DWORD> before = browsers();
    raise();
    for (const DWORD id : browsers()) {
        if (before.count(id) == 0) {
            record({"browser-started-in-handler", utf8(uri)});
            return;
        }
    }
}

// Messages longer than this are logged by their length.
constexpr std::size_t kLoggedMessage = 4096;

// The process's working set now and at its highest so far, in bytes.
struct Usage {
    SIZE_T now = 0;
    SIZE_T peak = 0;
};

Usage usage() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return {};
    return {counters.WorkingSetSize, counters.PeakWorkingSetSize};
}

}  // namespace

void View::navigate_top(const std::wstring& uri, bool by_user) { load(uri, by_user); }

void View::load(const std::wstring& uri, bool by_user) {
    if (!navigated_) {
        navigated_ = true;
        record_effective_values();
    }
    const auto args = make<NavigationArgs>(uri, by_user);
    watching_the_browser(uri, [&] { navigation_starting_.raise(static_cast<ICoreWebView2*>(this), args.get()); });
    record({"navigation-starting", "top", utf8(uri), who(by_user), args->cancelled() ? "cancelled" : "allowed"});
    if (!args->cancelled()) {
        if (known_scheme(scheme_of(uri), schemes_)) {
            request(uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT);
            record({"loaded", utf8(uri)});
            if (uri != source_) {
                source_ = uri;
                source_changed_.raise(static_cast<ICoreWebView2*>(this), make<SourceChangedArgs>().get());
            }
        } else {
            record({"navigation-failed", utf8(uri), "unregistered scheme"});
        }
    }
    if (first_load_) {
        std::function<void()> loaded = std::move(first_load_);
        first_load_ = nullptr;
        post(std::move(loaded));
    }
}

void View::navigate_frame(const std::wstring& uri, bool by_user) {
    const auto args = make<NavigationArgs>(uri, by_user);
    watching_the_browser(uri, [&] { frame_navigation_starting_.raise(static_cast<ICoreWebView2*>(this), args.get()); });
    record({"navigation-starting", "frame", utf8(uri), who(by_user), args->cancelled() ? "cancelled" : "allowed"});
    if (!args->cancelled() && known_scheme(scheme_of(uri), schemes_)) {
        request(uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT);
    }
}

void View::ask_new_window(const std::wstring& uri, bool by_user) {
    const auto args = make<NewWindowArgs>(uri, by_user);
    watching_the_browser(uri, [&] { new_window_requested_.raise(static_cast<ICoreWebView2*>(this), args.get()); });
    // Unhandled, the runtime would open a window of its own.
    record({"new-window", utf8(uri), who(by_user), args->handled() ? "handled" : "unhandled"});
}

void View::request(const std::wstring& uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) {
    const std::string n = number(++requests_);
    record({"request", n, utf8(uri)});
    if (!filtered(uri, context)) {
        record({"unfiltered", n});
        return;
    }
    const auto args = make<ResourceRequestedArgs>(uri);
    resource_requested_.raise(static_cast<ICoreWebView2*>(this), args.get());
    const Response* response = args->response();
    if (!response) {
        record({"no-response", n});
        return;
    }
    const std::string body = read_all(response->content());
    record_file("response-" + n + ".bin", body);
    record({"response", n, number(response->status()), utf8(response->reason()), utf8(response->headers()),
            number(static_cast<long long>(body.size()))});
}

void View::send_message(const std::wstring& source, const std::wstring& json) {
    // A picture's megabytes are left out of the log: their copies would
    // outgrow what the shell's handler takes.
    record({"message", utf8(source),
            json.size() <= kLoggedMessage ? utf8(json) : number(static_cast<long long>(json.size())) + " characters"});
    const auto args = make<MessageArgs>(source, json);
    const Usage before = usage();
    LARGE_INTEGER start{}, end{}, frequency{};
    QueryPerformanceCounter(&start);
    message_received_.raise(static_cast<ICoreWebView2*>(this), args.get());
    QueryPerformanceCounter(&end);
    QueryPerformanceFrequency(&frequency);
    const Usage after = usage();
    // How long the shell's handler took, and how far it raised the peak above what the process held before.
    record({"message-handled", number((end.QuadPart - start.QuadPart) * 1'000'000 / frequency.QuadPart),
            number(static_cast<long long>(before.peak)), number(static_cast<long long>(before.now)),
            number(static_cast<long long>(after.peak))});
}

void View::open_dialog(COREWEBVIEW2_SCRIPT_DIALOG_KIND kind, const std::wstring& message, std::function<void()> done) {
    BOOL runtime_dialogs = TRUE;
    if (settings_) settings_->get_AreDefaultScriptDialogsEnabled(&runtime_dialogs);
    if (runtime_dialogs) {
        // The event is raised only once the runtime's own dialogs are off.
        record({"runtime-dialog", utf8(message)});
        return done();
    }
    const auto args = make<ScriptDialogArgs>(kind, message);
    record({"script-dialog", number(kind), utf8(message)});
    script_dialog_opening_.raise(static_cast<ICoreWebView2*>(this), args.get());
    record({"script-dialog-handler-returned", args->deferred() ? "deferred" : "not-deferred"});
    if (!args->deferred()) args->complete();
    when([args] { return args->completed(); }, "script dialog completing", std::move(done));
}

void View::fail_process(COREWEBVIEW2_PROCESS_FAILED_KIND kind) {
    if (kind == COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED) browser_gone_ = true;
    record({"process-failed", number(kind)});
    process_failed_.raise(static_cast<ICoreWebView2*>(this), make<ProcessFailedArgs>(kind).get());
}

bool View::closed_by_browser(const char* call) const {
    if (browser_gone_) record({"call-on-closed-view", call});
    return browser_gone_;
}

void View::record_effective_values() {
    if (!settings_) settings_ = make<Settings>();
    settings_->record_values();
    if (controller_) controller_->record_effective_values();
}

bool View::filtered(const std::wstring& uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) const {
    for (const auto& [pattern, filter_context] : filters_) {
        if ((filter_context == COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL || filter_context == context) &&
            matches(pattern, uri)) {
            return true;
        }
    }
    return false;
}

HRESULT View::get_Settings(ICoreWebView2Settings** settings) {
    if (!settings) return E_POINTER;
    if (!settings_) settings_ = make<Settings>();
    settings_->AddRef();
    *settings = settings_.get();
    return S_OK;
}

HRESULT View::Navigate(LPCWSTR uri) {
    if (!uri) return E_INVALIDARG;
    if (closed_by_browser("Navigate")) return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
    record({"navigate", utf8(uri)});
    post([self = ComPtr<View>::retain(this), target = std::wstring(uri)] { self->load(target, false); });
    return S_OK;
}

HRESULT View::Reload() {
    if (closed_by_browser("Reload")) return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
    record({"reload", utf8(source_)});
    post([self = ComPtr<View>::retain(this), target = source_] { self->load(target, false); });
    return S_OK;
}

HRESULT View::get_Source(LPWSTR* uri) {
    if (closed_by_browser("get_Source")) return HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
    return text_out(source_, uri);
}

HRESULT View::add_SourceChanged(ICoreWebView2SourceChangedEventHandler* handler, EventRegistrationToken* token) {
    record({"handler", "SourceChanged"});
    return source_changed_.add(handler, token);
}

HRESULT View::add_ProcessFailed(ICoreWebView2ProcessFailedEventHandler* handler, EventRegistrationToken* token) {
    record({"handler", "ProcessFailed"});
    return process_failed_.add(handler, token);
}

HRESULT View::add_NavigationStarting(ICoreWebView2NavigationStartingEventHandler* handler,
                                     EventRegistrationToken* token) {
    record({"handler", "NavigationStarting"});
    return navigation_starting_.add(handler, token);
}

HRESULT View::add_FrameNavigationStarting(ICoreWebView2NavigationStartingEventHandler* handler,
                                          EventRegistrationToken* token) {
    record({"handler", "FrameNavigationStarting"});
    return frame_navigation_starting_.add(handler, token);
}

HRESULT View::add_NewWindowRequested(ICoreWebView2NewWindowRequestedEventHandler* handler,
                                     EventRegistrationToken* token) {
    record({"handler", "NewWindowRequested"});
    return new_window_requested_.add(handler, token);
}

HRESULT View::add_WebMessageReceived(ICoreWebView2WebMessageReceivedEventHandler* handler,
                                     EventRegistrationToken* token) {
    record({"handler", "WebMessageReceived"});
    return message_received_.add(handler, token);
}

HRESULT View::add_WebResourceRequested(ICoreWebView2WebResourceRequestedEventHandler* handler,
                                       EventRegistrationToken* token) {
    record({"handler", "WebResourceRequested"});
    return resource_requested_.add(handler, token);
}

HRESULT View::add_ScriptDialogOpening(ICoreWebView2ScriptDialogOpeningEventHandler* handler,
                                      EventRegistrationToken* token) {
    record({"handler", "ScriptDialogOpening"});
    return script_dialog_opening_.add(handler, token);
}

HRESULT View::AddWebResourceRequestedFilter(const LPCWSTR uri, const COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) {
    if (!uri) return E_INVALIDARG;
    record({"filter", utf8(uri), number(context)});
    filters_.emplace_back(uri, context);
    return S_OK;
}

HRESULT View::AddScriptToExecuteOnDocumentCreated(
    LPCWSTR script, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* handler) {
    if (!script) return E_INVALIDARG;
    const std::string n = number(++scripts_);
    record_file("start-script-" + n + ".js", utf8(script));
    record({"start-script", n});
    post([held = ComPtr<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler>::retain(handler), n] {
        record({"start-script-added", n});
        const std::wstring id = L"fake-start-script-" + utf16(n);
        if (held) held->Invoke(S_OK, id.c_str());
    });
    return S_OK;
}

HRESULT View::PostWebMessageAsJson(LPCWSTR json) {
    if (!json) return E_INVALIDARG;
    record({"post-json", utf8(json)});
    return S_OK;
}

}  // namespace fake
