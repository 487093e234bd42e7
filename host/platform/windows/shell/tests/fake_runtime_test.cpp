// The real kavio.exe on a fake web-view runtime. Wine has no WebView2
// runtime, so a copy of the program sits beside a WebView2Loader.dll of our
// own (fake_web_view/): it implements the SDK header's interfaces that the
// shell calls, records what the shell does with them and plays page events
// from a script. These tests read that record, the files the commands wrote
// and the window, under Wine's null window driver.
#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/json_text.hpp"
#include "platform/windows/shell/tests/fake_web_view_run.hpp"
#include "platform/windows/shell/tests/null_window_driver.hpp"
#include "platform/windows/wide_text.hpp"
#include "shell/web_view_parts.hpp"

namespace {

namespace fs = std::filesystem;
using fake_web_view::all;
using fake_web_view::Entry;
using fake_web_view::expect_clean;
using fake_web_view::FakeRuntimeRun;
using fake_web_view::find;
using fake_web_view::kNowhere;
using fake_web_view::Log;
using fake_web_view::read_bytes;
using fake_web_view::text_of;

std::wstring known_folder(REFKNOWNFOLDERID id) {
    wchar_t* path = nullptr;
    const HRESULT result = SHGetKnownFolderPath(id, 0, nullptr, &path);
    std::wstring folder = SUCCEEDED(result) && path ? path : L"";
    CoTaskMemFree(path);
    return folder;
}

std::wstring temp_folder() {
    wchar_t path[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, path);
    return std::wstring(path, length);
}

std::wstring current_wallpaper() {
    wchar_t path[MAX_PATH + 1] = L"";
    SystemParametersInfoW(SPI_GETDESKWALLPAPER, MAX_PATH + 1, path, 0);
    return path;
}

std::string web_file(std::string_view key) {
    return read_bytes(fs::path(KAVIO_WEB_ROOT) / fs::path(key).relative_path());
}

// The page's message for hostBridge.invoke(command, args), as the start
// script posts it and the runtime hands it over: JSON with the argument
// object in it.
std::string call_message(int id, std::string_view command, std::string_view args_json) {
    return "{\"id\":" + std::to_string(id) + ",\"command\":" + kavio::json_quote(command) +
           ",\"args\":" + std::string(args_json) + "}";
}

std::string picture_args(const std::string& bytes, std::string_view filename) {
    std::string json = "{\"bytes\":[";
    json.reserve(bytes.size() * 4 + 64);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) json += ',';
        json += std::to_string(static_cast<unsigned char>(bytes[i]));
    }
    return json + "],\"filename\":" + kavio::json_quote(filename) + "}";
}

// The reply the shell posts back for call `id`, with the host's reply text.
std::string reply_message(int id, std::string_view reply) {
    return "{\"id\":" + std::to_string(id) + ",\"reply\":" + kavio::json_quote(reply) + "}";
}

std::vector<std::string> posted(const Log& log) {
    std::vector<std::string> messages;
    for (const Entry& entry : all(log, {"post-json"})) messages.push_back(entry[1]);
    return messages;
}

// What the shell answered the last request for `uri`.
struct Served {
    int status = 0;
    std::string reason, headers, body;
};

std::optional<Served> served(const FakeRuntimeRun& run, const Log& log, std::string_view uri) {
    std::string number;
    for (const Entry& entry : all(log, {"request"})) {
        if (entry[2] == uri) number = entry[1];
    }
    if (number.empty()) return std::nullopt;
    const std::size_t response = find(log, {"response", number});
    if (response == kNowhere) return std::nullopt;
    return Served{std::stoi(log[response][2]), log[response][3], log[response][4],
                  run.file("response-" + number + ".bin")};
}

// The program's main window, looked for from this process.
HWND main_window_of(const RunningProgram& program) { return program.window_of_class(L"KavioMainWindow", false); }

// While it lives, the prefix's web-address associations name the fake
// browser, which writes down each address it is asked to open.
class FakeBrowser {
public:
    FakeBrowser() {
        log_ = fs::temp_directory_path() / ("kavio-fake-browser-" + std::to_string(GetCurrentProcessId()) + ".txt");
        std::error_code ignored;
        fs::remove(log_, ignored);
        const std::wstring own = program_path();
        const std::wstring command = L"\"" + own.substr(0, own.find_last_of(L'\\') + 1) +
                                     L"fake_web_view\\kavio_fake_browser.exe\" \"%1\"";
        for (const wchar_t* scheme : {L"http", L"https", L"mailto"}) {
            const std::wstring key = std::wstring(scheme) + L"\\shell\\open\\command";
            wchar_t value[1024];
            DWORD size = sizeof value;
            std::optional<std::wstring> previous;
            if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr,
                             RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, value,
                             &size) == ERROR_SUCCESS) {
                previous = value;
            }
            saved_.emplace_back(key, previous);
            RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, command.c_str(),
                            static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
        }
        SetEnvironmentVariableW(L"KAVIO_FAKE_BROWSER_LOG", log_.c_str());
    }
    ~FakeBrowser() {
        SetEnvironmentVariableW(L"KAVIO_FAKE_BROWSER_LOG", nullptr);
        for (const auto& [key, previous] : saved_) {
            if (previous) {
                RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, previous->c_str(),
                                static_cast<DWORD>((previous->size() + 1) * sizeof(wchar_t)));
            } else {
                RegDeleteKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr);
            }
        }
        std::error_code ignored;
        fs::remove(log_, ignored);
    }
    FakeBrowser(const FakeBrowser&) = delete;
    FakeBrowser& operator=(const FakeBrowser&) = delete;

    // The addresses opened so far, sorted: browsers start side by side.
    std::vector<std::string> opened() const {
        std::vector<std::string> addresses;
        std::istringstream lines(read_bytes(log_));
        for (std::string line; std::getline(lines, line);) addresses.push_back(line);
        std::sort(addresses.begin(), addresses.end());
        return addresses;
    }

    // The addresses opened once every browser started has ended (waited
    // for with a generous bound); call it after the program has ended, and
    // so has started every browser it will.
    std::vector<std::string> opened_in_the_end() const {
        for (int attempt = 0; attempt < 600 && browser_running(); ++attempt) Sleep(50);
        return opened();
    }

private:
    static bool browser_running() {
        const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        if (snapshot == INVALID_HANDLE_VALUE) return false;
        PROCESSENTRY32W process{};
        process.dwSize = sizeof process;
        bool running = false;
        for (BOOL more = Process32FirstW(snapshot, &process); more && !running;
             more = Process32NextW(snapshot, &process)) {
            running = _wcsicmp(process.szExeFile, L"kavio_fake_browser.exe") == 0;
        }
        CloseHandle(snapshot);
        return running;
    }

    fs::path log_;
    std::vector<std::pair<std::wstring, std::optional<std::wstring>>> saved_;
};

// ---------------------------------------------------------------------------

TEST(FakeRuntime, StartsTheViewInTheWindowWithTheSchemeRegisteredBeforeTheFirstDocument) {
    const NullWindowDriver null_driver;
    FakeRuntimeRun run({"window"});
    ASSERT_TRUE(run.program().started()) << "error " << GetLastError();
    ASSERT_TRUE(run.wait_for("script-done")) << text_of(run.log()) << run.program().error_output();

    // The window, seen from outside.
    const HWND window = main_window_of(run.program());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window_text(window), L"KAVIO");
    EXPECT_TRUE(IsWindowVisible(window));
    RECT client{};
    GetClientRect(window, &client);
    Log log = run.log();
    ASSERT_NE(find(log, {"window"}), kNowhere) << text_of(log);
    const Entry inside = log[find(log, {"window"})];
    const int dpi = std::stoi(inside[4]);
    EXPECT_EQ(client.right - client.left, MulDiv(800, dpi, 96));
    EXPECT_EQ(client.bottom - client.top, MulDiv(600, dpi, 96));
    EXPECT_EQ(inside[1], "KAVIO");
    EXPECT_EQ(inside[2], std::to_string(client.right - client.left));
    EXPECT_EQ(inside[3], std::to_string(client.bottom - client.top));

    // The runtime: asked for its version, then started with the profile in
    // local app data and the app's scheme, in the program's window.
    ASSERT_EQ(all(log, {"version"}).size(), 1u) << text_of(log);
    EXPECT_EQ(log[find(log, {"version"})][1], "(null)");
    const std::size_t environment = find(log, {"environment"});
    ASSERT_NE(environment, kNowhere) << text_of(log);
    EXPECT_GT(environment, find(log, {"version"}));
    EXPECT_EQ(log[environment][1], "(null)") << "the installed runtime, not one of ours";
    EXPECT_EQ(log[environment][2], kavio::to_utf8(known_folder(FOLDERID_LocalAppData) + L"\\kavio"));
    const std::size_t options = find(log, {"options"});
    ASSERT_NE(options, kNowhere);
    EXPECT_EQ(log[options][1], kavio::to_utf8(KAVIO_WEBVIEW2_TARGET_VERSION));
    const auto schemes = all(log, {"scheme"});
    ASSERT_EQ(schemes.size(), 1u) << text_of(log);
    EXPECT_TRUE(schemes[0].is({"scheme", "kavio", "1", "1", "kavio://app"})) << text_of(log);
    ASSERT_EQ(all(log, {"controller"}).size(), 1u) << text_of(log);
    char handle[32];
    std::snprintf(handle, sizeof handle, "%llx", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    EXPECT_EQ(log[find(log, {"controller"})][1], handle) << "the view sits in the program's window";

    // The view set up: the whole client area, visible, with the keyboard's
    // focus; the window dark behind it.
    const auto bounds = all(log, {"bounds"});
    ASSERT_FALSE(bounds.empty());
    EXPECT_TRUE(bounds.back().is({"bounds", "0", "0", std::to_string(client.right), std::to_string(client.bottom)}))
        << text_of(log);
    EXPECT_NE(find(log, {"visible", "1"}), kNowhere);
    EXPECT_EQ(find(log, {"visible", "0"}), kNowhere);
    EXPECT_NE(find(log, {"focus", "0"}, find(log, {"visible", "1"})), kNowhere) << "programmatic, once visible";
    EXPECT_EQ(inside[11], "1a1a1a") << "the window's background";

    // Every document of the app's origin asked of the shell; the start
    // script, the page handlers and the scheme all in place before the first
    // navigation, which opens the home page.
    const std::size_t navigate = find(log, {"navigate"});
    ASSERT_NE(navigate, kNowhere) << text_of(log);
    EXPECT_EQ(all(log, {"navigate"}).size(), 1u);
    EXPECT_EQ(log[navigate][1], "kavio://app/index.html");
    EXPECT_TRUE(log[find(log, {"filter"})].is({"filter", "kavio://app/*", "0"})) << "every kind of resource";
    for (const std::size_t before :
         {find(log, {"scheme"}), find(log, {"filter"}), find(log, {"handler", "WebResourceRequested"}),
          find(log, {"handler", "WebMessageReceived"}), find(log, {"handler", "NavigationStarting"}),
          find(log, {"handler", "FrameNavigationStarting"}), find(log, {"handler", "NewWindowRequested"}),
          find(log, {"handler", "ScriptDialogOpening"}), find(log, {"start-script-added", "1"})}) {
        EXPECT_LT(before, navigate) << text_of(log);
    }
    ASSERT_EQ(all(log, {"start-script"}).size(), 1u);
    EXPECT_EQ(run.file("start-script-1.js"), kavio::app_start_script());
    EXPECT_NE(find(log, {"navigation-starting", "top", "kavio://app/index.html", "page", "allowed"}), kNowhere)
        << text_of(log);
    const std::optional<Served> home = served(run, log, "kavio://app/index.html");
    ASSERT_TRUE(home) << text_of(log);
    EXPECT_EQ(home->status, 200);
    EXPECT_EQ(home->body, web_file("index.html"));

    // Closing the window ends the program.
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.program().exit_status(), 0u);
    EXPECT_EQ(run.program().error_output(), "");
    log = run.log();
    EXPECT_NE(find(log, {"controller-closed", "1"}), kNowhere) << "closed in a window that still exists\n"
                                                               << text_of(log);
    expect_clean(log);
}

// What the runtime goes by when the first navigation starts, from its
// documented defaults (every setting on, file drops allowed, a white
// background): a release build's values, each of them.
TEST(FakeRuntime, TheFirstNavigationStartsWithTheReleaseSettings) {
    const NullWindowDriver null_driver;
    FakeRuntimeRun run({"close"});
    ASSERT_TRUE(run.program().started());
    EXPECT_EQ(run.program().exit_status(), 0u);
    const Log log = run.log();
    expect_clean(log);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"IsScriptEnabled", "1"},
        {"IsWebMessageEnabled", "1"},
        {"AreDefaultScriptDialogsEnabled", "0"},
        {"IsStatusBarEnabled", "0"},
        {"AreDevToolsEnabled", "0"},
        {"AreDefaultContextMenusEnabled", "0"},
        {"AreHostObjectsAllowed", "1"},
        {"IsZoomControlEnabled", "0"},
        {"IsBuiltInErrorPageEnabled", "1"},
        {"AreBrowserAcceleratorKeysEnabled", "0"},
        {"DefaultBackgroundColor", "ff1a1a1a"},
        {"AllowExternalDrop", "0"},
    };
    std::vector<std::pair<std::string, std::string>> effective;
    for (const Entry& entry : all(log, {"effective"})) effective.emplace_back(entry[1], entry[2]);
    EXPECT_EQ(effective, expected) << text_of(log);
    EXPECT_LT(find(log, {"effective"}), find(log, {"navigation-starting"}));
}

// The window's life as the runtime needs to hear of it: the keyboard's focus
// moved into the view whenever the window is activated, the view hidden while
// the window is minimized (the runtime then throttles the page).
TEST(FakeRuntime, FocusFollowsActivationAndTheViewHidesWhileMinimized) {
    const NullWindowDriver null_driver;
    const struct {
        const char* step;
        std::vector<std::vector<std::string>> heard;  // of "focus" and "visible", in any order
    } cases[] = {
        {"activate-other", {}},
        {"activate", {{"focus", "0"}}},
        {"minimize", {{"visible", "0"}}},
        {"restore", {{"focus", "0"}, {"visible", "1"}}},
    };
    std::vector<std::string> steps;
    for (const auto& c : cases) steps.emplace_back(c.step);
    steps.emplace_back("close");
    FakeRuntimeRun run(steps);
    ASSERT_TRUE(run.program().started());
    EXPECT_EQ(run.program().exit_status(), 0u) << text_of(run.log());
    const Log log = run.log();
    expect_clean(log);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const std::size_t from = find(log, {"step", c.step});
        ASSERT_NE(from, kNowhere) << text_of(log);
        std::vector<std::vector<std::string>> heard;
        for (std::size_t i = from + 1; i < log.size() && log[i].kind() != "step"; ++i) {
            if (log[i].kind() == "focus" || log[i].kind() == "visible") heard.push_back(log[i].fields);
        }
        std::sort(heard.begin(), heard.end());
        EXPECT_EQ(heard, c.heard) << text_of(log);
    }
}

// How the start ends when the runtime's does not go well: the person hears
// what to do (or nothing, having closed the window), and the exit status says it.
TEST(FakeRuntime, StartUpOutcomes) {
    const NullWindowDriver null_driver;
    constexpr const wchar_t* kInstall = L"não foi encontrado neste computador ou está desatualizado";
    constexpr const wchar_t* kCouldNotStart = L"não conseguiu iniciar o visualizador web do sistema";
    const struct {
        const char* name;
        std::vector<std::string> runtime;
        const wchar_t* message;  // part of the message box's text, or none
        DWORD status;
        const char* diagnostic;  // the start of the standard error's line
    } cases[] = {
        {"no runtime", {"version 0x80070002"}, kInstall, 101, "kavio: no web view runtime"},
        // What the loader says when the installed runtime is older than the header's interfaces.
        {"a runtime too old",
         {"environment 0x80070002"},
         kInstall,
         101,
         "kavio: cannot start the web view's environment"},
        {"the environment failing",
         {"environment 0x80004005"},
         kCouldNotStart,
         101,
         "kavio: cannot start the web view's environment"},
        {"the view failing", {"controller 0x80004005"}, kCouldNotStart, 101, "kavio: cannot create the web view"},
        {"the window closed while the view is made", {"close-while-creating"}, nullptr, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRuntimeRun run({}, c.runtime);
        ASSERT_TRUE(run.program().started());
        if (c.message) {
            const HWND box = run.program().wait_for_message_box();
            ASSERT_NE(box, nullptr) << "exit status " << run.program().exit_status() << "\n" << text_of(run.log());
            const std::wstring text = window_text(GetDlgItem(box, kMessageTextId));
            EXPECT_NE(text.find(c.message), std::wstring::npos) << kavio::to_utf8(text);
            press_ok(box);
        }
        EXPECT_EQ(run.program().exit_status(), c.status) << text_of(run.log());
        EXPECT_EQ(run.program().error_output().rfind(c.diagnostic, 0), 0u) << run.program().error_output();
        if (!c.message) {
            EXPECT_EQ(run.program().error_output(), "");
            const Log log = run.log();
            EXPECT_NE(find(log, {"controller-aborted"}), kNowhere) << text_of(log);
        }
    }
}

// The buttons a message box shows, by their identifiers.
std::vector<int> shown_buttons(HWND box) {
    std::vector<int> shown;
    for (const int id : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO, IDTRYAGAIN, IDCONTINUE}) {
        const HWND button = GetDlgItem(box, id);
        if (button && IsWindowVisible(button)) shown.push_back(id);
    }
    return shown;
}

// The pages' dialogs as the program's own: a modal message box of the main
// window titled KAVIO with the page's text as it is, opened once the
// runtime's handler has returned; the page's script goes on only once the
// person has closed it. Prompts (no page asks any) are refused without a
// box, and leaving a page is never held up.
TEST(FakeRuntime, ThePagesDialogsAreTheProgramsOwnMessageBoxesAndThePageWaitsForThem) {
    const NullWindowDriver null_driver;
    const struct {
        const char* step;
        const wchar_t* text;  // the box's text, or none for no box
        std::vector<int> buttons;
        int pressed;
        const char* answer;  // what the page's script gets
    } cases[] = {
        {R"(dialog alert Erro: não foi possível salvar a imagem.\nTente de novo.)",
         L"Erro: não foi possível salvar a imagem.\nTente de novo.",
         {IDOK},
         IDOK,
         "not-accepted"},
        {"dialog prompt Seu nome?", nullptr, {}, 0, "not-accepted"},
        {"dialog beforeunload", nullptr, {}, 0, "accepted"},
        {"dialog confirm Substituir o arquivo?", L"Substituir o arquivo?", {IDOK, IDCANCEL}, IDOK, "accepted"},
        {"dialog confirm Substituir o arquivo?", L"Substituir o arquivo?", {IDOK, IDCANCEL}, IDCANCEL, "not-accepted"},
    };
    std::vector<std::string> steps;
    for (const auto& c : cases) steps.emplace_back(c.step);
    steps.emplace_back("close");
    FakeRuntimeRun run(steps);
    ASSERT_TRUE(run.program().started());
    std::size_t answered = 0;
    for (const auto& c : cases) {
        ++answered;
        if (!c.text) continue;
        SCOPED_TRACE(c.step);
        const HWND box = run.program().wait_for_message_box();
        ASSERT_NE(box, nullptr) << text_of(run.log());
        EXPECT_EQ(window_text(box), L"KAVIO");
        EXPECT_EQ(window_text(GetDlgItem(box, kMessageTextId)), c.text);
        EXPECT_EQ(shown_buttons(box), c.buttons);
        const HWND window = main_window_of(run.program());
        EXPECT_EQ(GetWindow(box, GW_OWNER), window) << "owned by the main window";
        EXPECT_FALSE(IsWindowEnabled(window)) << "modal";
        // Opened after the runtime's handler returned; the page still waits.
        const Log log = run.log();
        ASSERT_EQ(all(log, {"script-dialog"}).size(), answered) << text_of(log);
        std::size_t last = 0;
        for (std::size_t i = 0; i < log.size(); ++i) last = log[i].is({"script-dialog"}) ? i : last;
        EXPECT_NE(find(log, {"script-dialog-handler-returned", "deferred"}, last), kNowhere) << text_of(log);
        EXPECT_EQ(all(log, {"script-dialog-completed"}).size(), answered - 1) << text_of(log);

        PostMessageW(box, WM_COMMAND, MAKEWPARAM(c.pressed, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(box, c.pressed)));
        ASSERT_TRUE(run.wait_for("script-dialog-completed", answered)) << text_of(run.log());
    }
    EXPECT_EQ(run.program().exit_status(), 0u) << text_of(run.log());
    const Log log = run.log();
    expect_clean(log);
    EXPECT_EQ(find(log, {"runtime-dialog"}), kNowhere) << "the runtime's own dialogs are off\n" << text_of(log);
    std::vector<std::string> answers, expected;
    for (const Entry& entry : all(log, {"script-dialog-completed"})) answers.push_back(entry[1]);
    for (const auto& c : cases) expected.emplace_back(c.answer);
    EXPECT_EQ(answers, expected) << text_of(log);
}

// The system's dpi for the programs started while it lives (Wine reads it as
// a process starts). Wine's null driver has a 1024 x 768 screen, so the
// scaled window must fit in it: 112.5 % does.
class SystemDpi {
public:
    explicit SystemDpi(DWORD dpi) {
        DWORD value = 0;
        DWORD size = sizeof value;
        if (RegGetValueW(HKEY_CURRENT_USER, kKey, kName, RRF_RT_REG_DWORD, nullptr, &value, &size) == ERROR_SUCCESS) {
            previous_ = value;
        }
        RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kName, REG_DWORD, &dpi, sizeof dpi);
    }
    ~SystemDpi() {
        if (previous_) {
            RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kName, REG_DWORD, &*previous_, sizeof *previous_);
        } else {
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, kName);
        }
    }
    SystemDpi(const SystemDpi&) = delete;
    SystemDpi& operator=(const SystemDpi&) = delete;

private:
    static constexpr const wchar_t* kKey = L"Control Panel\\Desktop";
    static constexpr const wchar_t* kName = L"LogPixels";
    std::optional<DWORD> previous_;
};

TEST(FakeRuntime, AtAnotherDpiTheClientAreaAndTheViewScale) {
    const NullWindowDriver null_driver;
    const SystemDpi dpi(108);
    FakeRuntimeRun run({"window", "close"});
    ASSERT_TRUE(run.program().started());
    EXPECT_EQ(run.program().exit_status(), 0u);
    const Log log = run.log();
    expect_clean(log);
    const std::size_t window = find(log, {"window"});
    ASSERT_NE(window, kNowhere) << text_of(log);
    EXPECT_TRUE(log[window].is({"window", "KAVIO", "900", "675", "108"})) << text_of(log);
    const auto bounds = all(log, {"bounds"});
    ASSERT_FALSE(bounds.empty());
    EXPECT_TRUE(bounds.back().is({"bounds", "0", "0", "900", "675"})) << text_of(log);
}

TEST(FakeRuntime, ServesEveryDocumentByteForByteWithItsContentTypeAndFallsBackAsOnLinux) {
    const NullWindowDriver null_driver;
    const struct {
        const char* uri;
        const char* key;
        const char* type;
    } cases[] = {
        {"kavio://app/index.html", "/index.html", "text/html"},
        {"kavio://app/create/index.html", "/create/index.html", "text/html"},
        {"kavio://app/wallpaper/index.html", "/wallpaper/index.html", "text/html"},
        {"kavio://app/styles.css", "/styles.css", "text/css"},
        {"kavio://app/scripts/engine.js", "/scripts/engine.js", "text/javascript"},
        {"kavio://app/scripts/host.js", "/scripts/host.js", "text/javascript"},
        {"kavio://app/scripts/catalogue.js", "/scripts/catalogue.js", "text/javascript"},
        {"kavio://app/scripts/catalogue.json", "/scripts/catalogue.json", "application/json"},
        {"kavio://app/scripts/home.js", "/scripts/home.js", "text/javascript"},
        {"kavio://app/scripts/detail.js", "/scripts/detail.js", "text/javascript"},
        {"kavio://app/scripts/create.js", "/scripts/create.js", "text/javascript"},
        // Addresses that name a document another way, or none.
        {"kavio://app/create", "/create/index.html", "text/html"},
        {"kavio://app/create/", "/create/index.html", "text/html"},
        {"kavio://app/wallpaper/index", "/wallpaper/index.html", "text/html"},
        {"kavio://app/wallpaper/index.html?id=hills-fire#top", "/wallpaper/index.html", "text/html"},
        {"kavio://app/%63reate/index.html", "/create/index.html", "text/html"},
        {"kavio://app/styles.css#top", "/styles.css", "text/css"},
        {"kavio://app/images/missing.png", "/index.html", "text/html"},
        {"kavio://app/", "/index.html", "text/html"},
        {"kavio://app/scripts/../styles.css", "/index.html", "text/html"},
    };
    std::vector<std::string> steps;
    for (const auto& c : cases) steps.push_back(std::string("request ") + c.uri);
    steps.push_back("close");
    FakeRuntimeRun run(steps);
    ASSERT_TRUE(run.program().started());
    EXPECT_EQ(run.program().exit_status(), 0u) << text_of(run.log());

    const Log log = run.log();
    expect_clean(log);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        const std::optional<Served> document = served(run, log, c.uri);
        ASSERT_TRUE(document) << text_of(log);
        EXPECT_EQ(document->status, 200);
        EXPECT_EQ(document->reason, "OK");
        // Module scripts are fetched in CORS mode: each response names the app's origin.
        EXPECT_EQ(document->headers,
                  std::string("Content-Type: ") + c.type + "\nAccess-Control-Allow-Origin: kavio://app");
        const std::string expected = web_file(c.key);
        ASSERT_FALSE(expected.empty());
        EXPECT_TRUE(document->body == expected)
            << document->body.size() << " bytes, not the " << expected.size() << " of " << c.key;
    }
    EXPECT_EQ(find(log, {"no-response"}), kNowhere) << text_of(log);
}

// Files a test writes in the user's folders, removed before and after it.
class UserFiles {
public:
    explicit UserFiles(std::vector<fs::path> paths) : paths_(std::move(paths)) { remove(); }
    ~UserFiles() { remove(); }
    UserFiles(const UserFiles&) = delete;
    UserFiles& operator=(const UserFiles&) = delete;

private:
    void remove() const {
        std::error_code ignored;
        for (const fs::path& path : paths_) fs::remove(path, ignored);
    }
    std::vector<fs::path> paths_;
};

TEST(FakeRuntime, BridgeCallsWriteThePicturesAndTheirRepliesGoBackToThePage) {
    const NullWindowDriver null_driver;
    const std::string picture = read_bytes(fs::path(KAVIO_ICON_DIR) / "kavio-256.png");
    ASSERT_GT(picture.size(), 1000u);
    const std::string tag = std::to_string(GetCurrentProcessId());
    const std::string saved_name = "kavio-fake-runtime-saved-" + tag + ".png";
    const std::string set_name = "kavio-fake-runtime-set-" + tag + ".png";
    const fs::path downloads = known_folder(FOLDERID_Downloads);
    const fs::path wallpapers = fs::path(temp_folder()) / "kavio";
    ASSERT_FALSE(downloads.empty());
    const UserFiles files({downloads / saved_name, wallpapers / set_name, downloads / "a.png"});

    FakeRuntimeRun run({
        "message kavio://app/create/index.html " + call_message(1, "save_wallpaper", picture_args(picture, saved_name)),
        "message kavio://app/index.html " + call_message(2, "set_wallpaper", picture_args(picture, set_name)),
        "message kavio://app/index.html " + call_message(3, "nope", "{}"),
        "message kavio://app/index.html " +
            call_message(4, "save_wallpaper", R"({"bytes":[0,256],"filename":"a.png"})"),
        "close",
    });
    ASSERT_TRUE(run.program().started());
    EXPECT_EQ(run.program().exit_status(), 0u) << text_of(run.log());
    const Log log = run.log();
    expect_clean(log);

    const std::string saved_path = kavio::to_utf8(downloads.wstring()) + "\\" + saved_name;
    const std::string set_path = kavio::to_utf8(wallpapers.wstring()) + "\\" + set_name;
    EXPECT_EQ(posted(log),
              (std::vector<std::string>{
                  reply_message(1, "[true," + kavio::json_quote(saved_path) + "]"),
                  reply_message(2, "[true," + kavio::json_quote(set_path) + "]"),
                  reply_message(3, R"([false,"Command nope not found"])"),
                  reply_message(4,
                                "[false,\"invalid args `bytes` for command `save_wallpaper`: element 1 is 256, "
                                "not an integer from 0 to 255\"]"),
              }))
        << text_of(log);
    EXPECT_TRUE(read_bytes(downloads / saved_name) == picture);
    EXPECT_TRUE(read_bytes(wallpapers / set_name) == picture);
    EXPECT_EQ(kavio::to_utf8(current_wallpaper()), set_path);
    EXPECT_FALSE(fs::exists(downloads / "a.png"));
    // Each reply went out while its message was handled, before the next one came.
    EXPECT_LT(find(log, {"post-json"}), find(log, {"message", "kavio://app/index.html"}));
}

// A picture as the creator sends it: megabytes of numbers in one message,
// whose text the shell must keep while it reads the call from it.
TEST(FakeRuntime, AMessageOfMegabytesIsReadWhole) {
    const NullWindowDriver null_driver;
    std::string picture = "\x89PNG\r\n\x1a\n";
    std::uint32_t state = 2160;
    while (picture.size() < 3'000'000) {
        state = state * 1103515245u + 12345u;
        picture += static_cast<char>(state >> 24);
    }
    const std::string name = "kavio-fake-runtime-large-" + std::to_string(GetCurrentProcessId()) + ".png";
    const fs::path downloads = known_folder(FOLDERID_Downloads);
    const UserFiles files({downloads / name});

    FakeRuntimeRun run({
        "message kavio://app/create/index.html " + call_message(1, "save_wallpaper", picture_args(picture, name)),
        "close",
    });
    ASSERT_TRUE(run.program().started());
    EXPECT_EQ(run.program().exit_status(), 0u);
    const Log log = run.log();
    expect_clean(log);
    const std::string path = kavio::to_utf8(downloads.wstring()) + "\\" + name;
    EXPECT_EQ(posted(log), std::vector<std::string>{reply_message(1, "[true," + kavio::json_quote(path) + "]")});
    EXPECT_TRUE(read_bytes(downloads / name) == picture);
}

TEST(FakeRuntime, PagesOfOtherOriginsAndMessagesThatAreNoCallsRunNothing) {
    const NullWindowDriver null_driver;
    const std::string tag = std::to_string(GetCurrentProcessId());
    const fs::path downloads = known_folder(FOLDERID_Downloads);
    const std::vector<std::string> sources{"https://example.org/", "kavio://application/index.html",
                                           "kavio://app.example.org/index.html", "about:blank", "null"};
    std::vector<fs::path> paths;
    std::vector<std::string> steps;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const std::string name = "kavio-fake-runtime-foreign-" + tag + "-" + std::to_string(i) + ".png";
        paths.push_back(downloads / name);
        steps.push_back("message " + sources[i] + " " +
                        call_message(static_cast<int>(i + 1), "save_wallpaper", picture_args("\x89PNG", name)));
    }
    // From the app's own page, but no call the start script makes: no id to answer, or no object.
    const std::string unanswerable = "kavio-fake-runtime-unanswerable-" + tag + ".png";
    paths.push_back(downloads / unanswerable);
    steps.push_back("message kavio://app/index.html {\"id\":\"7\",\"command\":\"save_wallpaper\",\"args\":" +
                    picture_args("\x89PNG", unanswerable) + "}");
    steps.push_back("message kavio://app/index.html \"save_wallpaper\"");
    steps.push_back("message kavio://app/index.html {\"id\":8");
    // A foreign page's drag request.
    steps.push_back("message https://example.org/ {\"drag\":\"toggle-maximize\"}");
    steps.push_back("window");
    steps.push_back("close");
    const UserFiles files(paths);

    FakeRuntimeRun run(steps);
    ASSERT_TRUE(run.program().started());
    EXPECT_EQ(run.program().exit_status(), 0u) << text_of(run.log());
    const Log log = run.log();
    expect_clean(log);

    // Other pages hear only that the bridge is not theirs (the shared
    // endpoint's answer, as on Linux); nothing of theirs runs.
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        expected.push_back(
            reply_message(static_cast<int>(i + 1), R"([false,"the bridge serves only the app's own pages"])"));
    }
    EXPECT_EQ(posted(log), expected) << text_of(log);
    for (const fs::path& path : paths) EXPECT_FALSE(fs::exists(path)) << path;
    const std::size_t window = find(log, {"window"});
    ASSERT_NE(window, kNowhere);
    EXPECT_EQ(log[window][9], "0") << "not maximized";
}

TEST(FakeRuntime, AppDocumentsLoadAndWebAddressesAPersonOpensGoToTheBrowser) {
    const NullWindowDriver null_driver;
    const FakeBrowser browser;
    FakeRuntimeRun run({
        "navigate page kavio://app/create/index.html",
        "navigate user kavio://app/wallpaper/index.html?id=hills-fire",
        "navigate user https://example.org/perfil",
        "navigate page https://example.org/sozinho",
        "navigate user http://example.org/simples",
        "navigate user mailto:ola@example.org",
        "navigate user file:///C:/windows/win.ini",
        "navigate user kavio://application/index.html",
        "navigate user javascript:alert(1)",
        "frame-navigate page kavio://app/styles.css",
        "frame-navigate user https://example.org/quadro",
        "frame-navigate page https://example.org/anuncio",
        "new-window user https://example.org/link",
        "new-window page https://example.org/janela",
        "new-window user file:///C:/windows/win.ini",
        "new-window user kavio://app/create/index.html",
        "close",
    });
    ASSERT_TRUE(run.program().started());
    EXPECT_EQ(run.program().exit_status(), 0u) << text_of(run.log());
    const Log log = run.log();
    expect_clean(log);

    const auto verdict = [&log](std::string_view frame, std::string_view uri) {
        for (const Entry& entry : all(log, {"navigation-starting", frame, uri})) return entry[4];
        return std::string("(not asked)");
    };
    EXPECT_EQ(verdict("top", "kavio://app/create/index.html"), "allowed");
    EXPECT_EQ(verdict("top", "kavio://app/wallpaper/index.html?id=hills-fire"), "allowed");
    for (const char* uri : {"https://example.org/perfil", "https://example.org/sozinho", "http://example.org/simples",
                            "mailto:ola@example.org", "file:///C:/windows/win.ini", "kavio://application/index.html",
                            "javascript:alert(1)"}) {
        EXPECT_EQ(verdict("top", uri), "cancelled") << uri;
    }
    EXPECT_EQ(verdict("frame", "kavio://app/styles.css"), "allowed");
    EXPECT_EQ(verdict("frame", "https://example.org/quadro"), "cancelled");
    EXPECT_EQ(verdict("frame", "https://example.org/anuncio"), "cancelled");
    // The allowed documents were asked of the shell and served.
    for (const char* uri : {"kavio://app/create/index.html", "kavio://app/wallpaper/index.html?id=hills-fire",
                            "kavio://app/styles.css"}) {
        const std::optional<Served> document = served(run, log, uri);
        ASSERT_TRUE(document) << uri << "\n" << text_of(log);
        EXPECT_EQ(document->status, 200) << uri;
    }

    // New windows: never a second window; an app document opens in this one.
    for (const char* uri : {"https://example.org/link", "https://example.org/janela", "file:///C:/windows/win.ini",
                            "kavio://app/create/index.html"}) {
        const std::size_t asked = find(log, {"new-window", uri});
        ASSERT_NE(asked, kNowhere) << uri;
        EXPECT_EQ(log[asked][3], "handled") << uri;
    }
    const std::size_t app_window = find(log, {"step", "new-window user kavio://app/create/index.html"});
    EXPECT_NE(find(log, {"navigate", "kavio://app/create/index.html"}, app_window), kNowhere) << text_of(log);
    EXPECT_NE(find(log, {"navigation-starting", "top", "kavio://app/create/index.html", "page", "allowed"}, app_window),
              kNowhere);
    EXPECT_EQ(all(log, {"navigate"}).size(), 2u) << "the home page, then the new window's document";

    // The browser starts once the runtime's handler has returned, never inside it.
    EXPECT_EQ(find(log, {"browser-started-in-handler"}), kNowhere) << text_of(log);
    // Only the web addresses a person opened, at the top level or in a new window.
    EXPECT_EQ(browser.opened_in_the_end(),
              (std::vector<std::string>{"http://example.org/simples", "https://example.org/link",
                                        "https://example.org/perfil", "mailto:ola@example.org"}));
    EXPECT_EQ(run.program().error_output(), "");
}

TEST(FakeRuntime, TheDragRegionsMessageMovesTheWindowWithThePointerAndDoubleClickMaximizes) {
    const NullWindowDriver null_driver;
    const std::string app_move = "message kavio://app/index.html {\"drag\":\"move\"}";
    FakeRuntimeRun run({
        "window",
        // A click: the button is up by the time the message comes, so nothing moves.
        app_move,
        "window",
        // Another page's request, with the button down.
        "press",
        "message https://example.org/ {\"drag\":\"move\"}",
        "release",
        "window",
        // A press on a drag region: the window follows the pointer until the button comes up.
        "press",
        app_move,
        "drag-pointer 40 30",
        "release",
        "window",
        // Double clicks.
        "message kavio://app/index.html {\"drag\":\"toggle-maximize\"}",
        "window",
        "message kavio://app/index.html {\"drag\":\"toggle-maximize\"}",
        "window",
        "close",
    });
    ASSERT_TRUE(run.program().started());
    EXPECT_EQ(run.program().exit_status(), 0u) << text_of(run.log());
    const Log log = run.log();
    ASSERT_EQ(find(log, {"timeout"}), kNowhere) << text_of(log);
    expect_clean(log);

    // No move started before the press on the app's page.
    const std::size_t click = find(log, {"step", app_move});
    const std::size_t app_press = find(log, {"step", app_move}, click + 1);
    ASSERT_NE(app_press, kNowhere) << text_of(log);
    const std::size_t down = find(log, {"window-message", "WM_NCLBUTTONDOWN"});
    EXPECT_GT(down, app_press) << text_of(log);
    // Then the system's move loop, as from the title bar, until the button came up.
    const std::size_t move = find(log, {"window-message", "WM_SYSCOMMAND", "f010"}, down);
    const std::size_t enter = find(log, {"window-message", "WM_ENTERSIZEMOVE"}, move);
    const std::size_t release = find(log, {"pointer", "release"}, enter);
    const std::size_t exit = find(log, {"window-message", "WM_EXITSIZEMOVE"}, release);
    EXPECT_NE(down, kNowhere) << text_of(log);
    EXPECT_NE(move, kNowhere) << text_of(log);
    EXPECT_NE(enter, kNowhere) << text_of(log);
    EXPECT_NE(exit, kNowhere) << text_of(log);
    EXPECT_EQ(all(log, {"window-message", "WM_ENTERSIZEMOVE"}).size(), 1u) << text_of(log);
    // The runtime heard that its window moved (its tooltips and accessibility rectangles follow).
    EXPECT_LT(find(log, {"parent-moved"}, enter), exit) << text_of(log);

    const auto windows = all(log, {"window"});
    ASSERT_EQ(windows.size(), 6u) << text_of(log);
    // The click and the other page's press left the window where it was.
    EXPECT_EQ(windows[1].fields, windows[0].fields);
    EXPECT_EQ(windows[2].fields, windows[0].fields);
    // The window followed the pointer, keeping its size.
    const auto moved = [&](std::size_t field) { return std::stoi(windows[3][field]) - std::stoi(windows[2][field]); };
    EXPECT_EQ(moved(5), 40);
    EXPECT_EQ(moved(6), 30);
    EXPECT_EQ(moved(7), 40);
    EXPECT_EQ(moved(8), 30);
    EXPECT_EQ(windows[3][9], "0");
    EXPECT_EQ(windows[4][9], "1") << "maximized";
    EXPECT_EQ(windows[5][9], "0") << "restored";
    EXPECT_EQ(windows[5][5], windows[3][5]);
    EXPECT_EQ(windows[5][6], windows[3][6]);
}

}  // namespace
