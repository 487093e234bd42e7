// The built kavio.exe (or a copy of it) run as a process of its own, with
// arguments if given, its standard output and error caught (or its standard
// output the inheritable handle given).
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>

#include "platform/windows/tests/program_path.hpp"

class RunningProgram {
public:
    RunningProgram() : RunningProgram(program_path()) {}
    explicit RunningProgram(const std::wstring& program, std::wstring_view arguments = {}, HANDLE output = nullptr) {
        SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
        HANDLE error_write = nullptr, output_write = nullptr;
        if (!CreatePipe(&error_read_, &error_write, &inheritable, 0) ||
            !CreatePipe(&output_read_, &output_write, &inheritable, 0)) {
            start_error_ = GetLastError();
            return;
        }
        SetHandleInformation(error_read_, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(output_read_, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdError = error_write;
        startup.hStdOutput = output ? output : output_write;
        std::wstring command_line = L"\"" + program + L"\"";
        if (!arguments.empty()) command_line += L" " + std::wstring(arguments);
        if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                            &process_)) {
            start_error_ = GetLastError();
        }
        CloseHandle(error_write);
        CloseHandle(output_write);
    }
    ~RunningProgram() {
        if (process_.hProcess) {
            TerminateProcess(process_.hProcess, 1);
            CloseHandle(process_.hThread);
            CloseHandle(process_.hProcess);
        }
        if (error_read_) CloseHandle(error_read_);
        if (output_read_) CloseHandle(output_read_);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() const { return process_.hProcess != nullptr; }
    // Why it did not start: the system's error code.
    DWORD start_error() const { return start_error_; }
    DWORD id() const { return process_.dwProcessId; }
    bool running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

    // What the program wrote to its standard error, read while it runs (a
    // full pipe would hold it up) and once it has ended. Not read to the
    // pipe's end: a helper Wine starts for the program (its desktop process)
    // inherits the pipe and may keep it open for a while.
    std::string error_output() {
        drain();
        return std::exchange(error_text_, {});
    }
    // The same for its standard output.
    std::string output() {
        drain();
        return std::exchange(output_text_, {});
    }

    // Waits for the end (a generous bound, so a hung program fails the test) and
    // gives the exit status, or STILL_ACTIVE when it never ended.
    DWORD exit_status() {
        WaitForSingleObject(process_.hProcess, 60000);
        DWORD status = STILL_ACTIVE;
        GetExitCodeProcess(process_.hProcess, &status);
        return status;
    }

    // A top-level window of the program's of the class `class_name` ("#32770"
    // for a message box), shown or, with `shown_only` false, not; or null.
    HWND window_of_class(std::wstring_view class_name, bool shown_only) const {
        struct Search {
            DWORD process;
            std::wstring_view class_name;
            bool shown_only;
            HWND found = nullptr;
        } search{id(), class_name, shown_only};
        EnumWindows(
            [](HWND window, LPARAM search_address) -> BOOL {
                auto* search = reinterpret_cast<Search*>(search_address);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                wchar_t class_name[64] = {};
                GetClassNameW(window, class_name, 64);
                if (owner != search->process || class_name != search->class_name) return TRUE;
                if (search->shown_only && !IsWindowVisible(window)) return TRUE;
                search->found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    // The program's message box once it is shown, looked for as long as the
    // program runs (with a generous bound, so a program that shows none
    // fails rather than hangs); or null.
    HWND wait_for_message_box() const {
        for (int attempt = 0; attempt < 1200 && running(); ++attempt) {
            // Shown only once its texts are in place.
            if (const HWND box = window_of_class(L"#32770", true)) return box;
            Sleep(50);
        }
        return nullptr;
    }

private:
    static void read_available(HANDLE pipe, std::string& text) {
        DWORD available = 0;
        while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
            std::string chunk(available, '\0');
            DWORD read = 0;
            if (!ReadFile(pipe, chunk.data(), available, &read, nullptr)) break;
            text.append(chunk, 0, read);
        }
    }

    // Until the end (with exit_status's bound), then what is left.
    void drain() {
        for (int waited = 0; running() && waited < 60000; waited += 10) {
            read_available(output_read_, output_text_);
            read_available(error_read_, error_text_);
            Sleep(10);
        }
        read_available(output_read_, output_text_);
        read_available(error_read_, error_text_);
    }

    std::string output_text_, error_text_;
    HANDLE error_read_ = nullptr;
    HANDLE output_read_ = nullptr;
    PROCESS_INFORMATION process_{};
    DWORD start_error_ = 0;
};

// A window's text, asked of the window itself: it belongs to another process.
inline std::wstring window_text(HWND window) {
    wchar_t text[1024] = {};
    SendMessageW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
    return text;
}

// The static control that holds a message box's text.
inline constexpr int kMessageTextId = 0xFFFF;

// Presses a message box's OK button, as the user does.
inline void press_ok(HWND box) {
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
}
