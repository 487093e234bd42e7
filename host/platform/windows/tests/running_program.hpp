// The built kavio.exe run as a process of its own, its standard error caught.
#pragma once

#include <windows.h>

#include <string>

#include "program_path.hpp"

class RunningProgram {
public:
    RunningProgram() {
        SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
        HANDLE write_end = nullptr;
        if (!CreatePipe(&error_read_, &write_end, &inheritable, 0)) return;
        SetHandleInformation(error_read_, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdError = write_end;
        std::wstring command_line = L"\"" + program_path() + L"\"";
        CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &process_);
        CloseHandle(write_end);
    }
    ~RunningProgram() {
        if (process_.hProcess) {
            TerminateProcess(process_.hProcess, 1);
            CloseHandle(process_.hThread);
            CloseHandle(process_.hProcess);
        }
        if (error_read_) CloseHandle(error_read_);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() const { return process_.hProcess != nullptr; }
    DWORD id() const { return process_.dwProcessId; }
    bool running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

    // Everything the program writes to its standard error, once it has closed it.
    std::string error_output() {
        std::string text;
        char buffer[256];
        DWORD read = 0;
        while (ReadFile(error_read_, buffer, sizeof buffer, &read, nullptr) && read > 0) text.append(buffer, read);
        return text;
    }

    // Waits for the end (a generous bound, so a hung program fails the test) and
    // gives the exit status, or STILL_ACTIVE when it never ended.
    DWORD exit_status() {
        WaitForSingleObject(process_.hProcess, 60000);
        DWORD status = STILL_ACTIVE;
        GetExitCodeProcess(process_.hProcess, &status);
        return status;
    }

private:
    HANDLE error_read_ = nullptr;
    PROCESS_INFORMATION process_{};
};
