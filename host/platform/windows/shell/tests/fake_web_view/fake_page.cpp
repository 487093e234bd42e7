// The script: one step a line, played in order once the shell's first
// document has loaded, each after the work of the one before has run.
//
//   request URI                   the page asks for URI (a document)
//   message SOURCE JSON           the page at SOURCE posts a message, JSON as the runtime gives it
//   navigate user|page URI        the top-level document goes to URI, by a person or by the page
//   frame-navigate user|page URI  a frame goes to URI
//   new-window user|page URI      the page asks for a new window showing URI
//   dialog KIND TEXT              the page calls alert, confirm or prompt with TEXT ("\n" a
//                                 newline), or asks before leaving (KIND beforeunload); the next
//                                 step waits until its script would go on
//   press                         the primary button goes down over the middle of the window
//   drag-pointer DX DY            once a window move has started, the pointer moves by DX, DY
//   release                       the primary button comes up
//   window                        records the window's title, sizes, dpi, place, state and background
//   activate-other                another window of the program becomes the active one
//   activate                      the shell's window becomes the active one again
//   minimize                      the window is minimized, as from its title bar
//   restore                       the window is restored, as from the taskbar
//   close                         closes the window, as its close button does
//   process-failed KIND           a process of the runtime fails: render-exited,
//                                 render-unresponsive, browser-exited, frame-render-exited
//                                 or gpu-exited (the runtime's COREWEBVIEW2_PROCESS_FAILED_KIND)
//   await KIND COUNT              the next step waits until COUNT entries of KIND are in the log
//
// A view the shell makes anew (after the browser process ended) takes over
// the page: later steps play in it.
//
// Lines that are empty or start with "#" are passed over. Presses and the
// moves they start go through the system's input (SendInput, SetCursorPos),
// and the messages the window gets meanwhile are recorded, so a test sees
// whether and when the shell started a move.
#include "platform/windows/shell/tests/fake_web_view/fake_page.hpp"

#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/windows/shell/tests/fake_web_view/fake_tasks.hpp"

namespace fake {
namespace {

struct Page {
    HWND window = nullptr;
    ComPtr<View> view;
    std::vector<std::string> steps;
    std::size_t next = 0;
    bool pressed = false;
    std::map<UINT, int> seen;  // window messages of note, counted
};

Page* page = nullptr;  // one page for the life of the process

const char* message_name(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
        case WM_LBUTTONUP: return "WM_LBUTTONUP";
        case WM_NCLBUTTONDOWN: return "WM_NCLBUTTONDOWN";
        case WM_SYSCOMMAND: return "WM_SYSCOMMAND";
        case WM_ENTERSIZEMOVE: return "WM_ENTERSIZEMOVE";
        case WM_EXITSIZEMOVE: return "WM_EXITSIZEMOVE";
        case WM_CLOSE: return "WM_CLOSE";
        default: return nullptr;
    }
}

void note(HWND window, UINT message, WPARAM wparam) {
    if (!page || window != page->window) return;
    const char* name = message_name(message);
    if (!name) return;
    ++page->seen[message];
    if (message == WM_SYSCOMMAND) {
        record({"window-message", name, hex(reinterpret_cast<void*>(wparam & 0xFFF0))});
    } else {
        record({"window-message", name});
    }
}

// Posted messages as the window's thread takes them (also inside modal loops).
LRESULT CALLBACK on_message_taken(int code, WPARAM removed, LPARAM lparam) {
    if (code == HC_ACTION && removed == PM_REMOVE) {
        const auto* message = reinterpret_cast<const MSG*>(lparam);
        note(message->hwnd, message->message, message->wParam);
    }
    return CallNextHookEx(nullptr, code, removed, lparam);
}

// Sent messages as the window procedure gets them.
LRESULT CALLBACK on_message_sent(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HC_ACTION) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lparam);
        note(message->hwnd, message->message, message->wParam);
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

int seen(UINT message) { return page->seen[message]; }

// The colour of the window's class brush, as six hexadecimal digits (red, green, blue).
std::string background_of(HWND window) {
    LOGBRUSH brush{};
    const auto handle = reinterpret_cast<HGDIOBJ>(GetClassLongPtrW(window, GCLP_HBRBACKGROUND));
    if (!handle || !GetObjectW(handle, sizeof brush, &brush)) return "(none)";
    char rgb[8];
    std::snprintf(rgb, sizeof rgb, "%02x%02x%02x", GetRValue(brush.lbColor), GetGValue(brush.lbColor),
                  GetBValue(brush.lbColor));
    return rgb;
}

// A plain window of the program's own, for another window to be active.
HWND other_window() {
    static const HWND window = [] {
        WNDCLASSEXW window_class{};
        window_class.cbSize = sizeof window_class;
        window_class.lpfnWndProc = &DefWindowProcW;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.lpszClassName = L"KavioFakeOtherWindow";
        RegisterClassExW(&window_class);
        return CreateWindowExW(0, window_class.lpszClassName, L"other", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                               nullptr, window_class.hInstance, nullptr);
    }();
    return window;
}

void record_window() {
    const HWND window = page->window;
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    RECT client{}, frame{};
    GetClientRect(window, &client);
    GetWindowRect(window, &frame);
    record({"window", utf8(title), number(client.right - client.left), number(client.bottom - client.top),
            number(GetDpiForWindow(window)), number(frame.left), number(frame.top), number(frame.right),
            number(frame.bottom), flag(IsZoomed(window)), flag(IsWindowVisible(window)), background_of(window)});
}

void send_button(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

void press(std::function<void()> done) {
    RECT client{};
    GetClientRect(page->window, &client);
    POINT point{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    ClientToScreen(page->window, &point);
    SetCursorPos(point.x, point.y);
    const int downs = seen(WM_LBUTTONDOWN);
    send_button(MOUSEEVENTF_LEFTDOWN);
    page->pressed = true;
    record({"pointer", "press", number(point.x), number(point.y)});
    // The page hears of a press only after the window has.
    when([downs] { return seen(WM_LBUTTONDOWN) > downs; }, "press reaching the window", std::move(done));
}

bool moving() { return seen(WM_ENTERSIZEMOVE) > seen(WM_EXITSIZEMOVE); }

void drag_pointer(int dx, int dy, std::function<void()> done) {
    when(&moving, "window move starting", [dx, dy, done = std::move(done)]() mutable {
        RECT before{};
        GetWindowRect(page->window, &before);
        POINT pointer{};
        GetCursorPos(&pointer);
        SetCursorPos(pointer.x + dx, pointer.y + dy);
        record({"pointer", "move", number(pointer.x + dx), number(pointer.y + dy)});
        when(
            [before] {
                RECT now{};
                GetWindowRect(page->window, &now);
                return now.left != before.left || now.top != before.top;
            },
            "window following the pointer", std::move(done));
    });
}

void release(std::function<void()> done) {
    const bool was_moving = moving();
    const int ups = seen(WM_LBUTTONUP), exits = seen(WM_EXITSIZEMOVE);
    send_button(MOUSEEVENTF_LEFTUP);
    page->pressed = false;
    record({"pointer", "release"});
    when([was_moving, ups, exits] { return was_moving ? seen(WM_EXITSIZEMOVE) > exits : seen(WM_LBUTTONUP) > ups; },
         "release reaching the window", std::move(done));
}

std::pair<std::string, std::string> split(const std::string& text) {
    const auto space = text.find(' ');
    if (space == std::string::npos) return {text, ""};
    return {text.substr(0, space), text.substr(space + 1)};
}

bool by_user(const std::string& who) { return who == "user"; }

std::optional<COREWEBVIEW2_PROCESS_FAILED_KIND> failed_kind(const std::string& name) {
    if (name == "browser-exited") return COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED;
    if (name == "render-exited") return COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED;
    if (name == "render-unresponsive") return COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE;
    if (name == "frame-render-exited") return COREWEBVIEW2_PROCESS_FAILED_KIND_FRAME_RENDER_PROCESS_EXITED;
    if (name == "gpu-exited") return COREWEBVIEW2_PROCESS_FAILED_KIND_GPU_PROCESS_EXITED;
    return std::nullopt;
}

std::optional<COREWEBVIEW2_SCRIPT_DIALOG_KIND> dialog_kind(const std::string& name) {
    if (name == "alert") return COREWEBVIEW2_SCRIPT_DIALOG_KIND_ALERT;
    if (name == "confirm") return COREWEBVIEW2_SCRIPT_DIALOG_KIND_CONFIRM;
    if (name == "prompt") return COREWEBVIEW2_SCRIPT_DIALOG_KIND_PROMPT;
    if (name == "beforeunload") return COREWEBVIEW2_SCRIPT_DIALOG_KIND_BEFOREUNLOAD;
    return std::nullopt;
}

// A script line's text with "\n" as a newline and "\\" as a backslash.
std::string unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            out += next == 'n' ? '\n' : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

void play_next();

void play(const std::string& step) {
    const auto [verb, rest] = split(step);
    auto done = [] { post(&play_next); };
    if (verb == "request") {
        page->view->request(utf16(rest), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT);
    } else if (verb == "message") {
        const auto [source, json] = split(rest);
        page->view->send_message(utf16(source), utf16(json));
    } else if (verb == "navigate" || verb == "frame-navigate" || verb == "new-window") {
        const auto [who, uri] = split(rest);
        if (verb == "navigate") page->view->navigate_top(utf16(uri), by_user(who));
        if (verb == "frame-navigate") page->view->navigate_frame(utf16(uri), by_user(who));
        if (verb == "new-window") page->view->ask_new_window(utf16(uri), by_user(who));
    } else if (verb == "dialog") {
        const auto [kind, text] = split(rest);
        if (const auto dialog = dialog_kind(kind))
            return page->view->open_dialog(*dialog, utf16(unescaped(text)), done);
        record({"unknown-step", step});
    } else if (verb == "process-failed") {
        if (const auto kind = failed_kind(rest)) {
            page->view->fail_process(*kind);
        } else {
            record({"unknown-step", step});
        }
    } else if (verb == "await") {
        const auto [kind, count] = split(rest);
        return when([kind = kind, count = std::stoi(count)] { return recorded(kind) >= count; }, "await " + rest, done);
    } else if (verb == "window") {
        record_window();
    } else if (verb == "activate-other") {
        ShowWindow(other_window(), SW_SHOW);
        SetActiveWindow(other_window());
    } else if (verb == "activate") {
        SetActiveWindow(page->window);
    } else if (verb == "minimize") {
        ShowWindow(page->window, SW_MINIMIZE);
    } else if (verb == "restore") {
        ShowWindow(page->window, SW_RESTORE);
    } else if (verb == "press") {
        return press(done);
    } else if (verb == "drag-pointer") {
        int dx = 0, dy = 0;
        std::istringstream(rest) >> dx >> dy;
        return drag_pointer(dx, dy, done);
    } else if (verb == "release") {
        return release(done);
    } else if (verb == "close") {
        // The last step: the shell's loop ends with its window.
        if (page->pressed) send_button(MOUSEEVENTF_LEFTUP);
        page->pressed = false;
        PostMessageW(page->window, WM_CLOSE, 0, 0);
        return;
    } else {
        record({"unknown-step", step});
    }
    done();
}

void play_next() {
    if (page->next >= page->steps.size()) {
        record({"script-done"});
        return;
    }
    const std::string step = page->steps[page->next++];
    record({"step", step});
    play(step);
}

std::vector<std::string> script_steps() {
    std::vector<std::string> steps;
    std::istringstream lines(read_beside("script.txt").value_or(""));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        steps.push_back(line);
    }
    return steps;
}

}  // namespace

void start_page(HWND window, const ComPtr<View>& view) {
    if (page) {
        page->view = view;
        return;
    }
    page = new Page;
    page->window = window;
    page->view = view;
    page->steps = script_steps();
    SetWindowsHookExW(WH_GETMESSAGE, &on_message_taken, nullptr, GetCurrentThreadId());
    SetWindowsHookExW(WH_CALLWNDPROC, &on_message_sent, nullptr, GetCurrentThreadId());
    view->on_first_load([] {
        record({"page-loaded"});
        play_next();
    });
}

void end_page() {
    if (!page || !page->pressed) return;
    send_button(MOUSEEVENTF_LEFTUP);
    page->pressed = false;
}

}  // namespace fake
