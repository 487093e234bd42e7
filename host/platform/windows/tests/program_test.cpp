// Runs the built kavio.exe as a process of its own.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "program_path.hpp"

namespace {

// Without a web-view shell the program cannot show its window: it says so on
// its standard error and ends with the status of a shell that cannot be built.
TEST(Program, WithoutAShellExitsWith101AndSaysWhy) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE read_end = nullptr, write_end = nullptr;
    ASSERT_TRUE(CreatePipe(&read_end, &write_end, &inheritable, 0));
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdError = write_end;
    PROCESS_INFORMATION process{};
    std::wstring command_line = L"\"" + program_path() + L"\"";
    ASSERT_TRUE(CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                               &process))
        << "error " << GetLastError();
    CloseHandle(write_end);

    std::string error_output;
    char buffer[256];
    DWORD read = 0;
    while (ReadFile(read_end, buffer, sizeof buffer, &read, nullptr) && read > 0) error_output.append(buffer, read);
    CloseHandle(read_end);

    ASSERT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    EXPECT_EQ(status, 101u);
    EXPECT_EQ(error_output, "kavio: no web view shell on this platform yet\n");
}

}  // namespace
