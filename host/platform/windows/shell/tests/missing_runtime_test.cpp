// kavio.exe on a system without the web-view runtime, as under Wine: the user
// is told in a modal message, the standard error says why, and the program
// ends with the status of a shell that cannot be built.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "platform/windows/shell/tests/null_window_driver.hpp"
#include "platform/windows/tests/running_program.hpp"

namespace {

TEST(MissingRuntime, TellsTheUserInPortugueseAndExitsWith101AfterOk) {
    const NullWindowDriver null_driver;
    RunningProgram program;
    ASSERT_TRUE(program.started()) << "error " << GetLastError();

    const HWND box = program.wait_for_message_box();
    ASSERT_NE(box, nullptr) << "no message box; exit status " << program.exit_status()
                            << ", standard error: " << program.error_output();
    EXPECT_EQ(window_text(box), L"KAVIO");
    const std::wstring text = window_text(GetDlgItem(box, kMessageTextId));
    EXPECT_NE(text.find(L"visualizador web do sistema (Microsoft Edge WebView2 Runtime)"), std::wstring::npos);
    EXPECT_NE(text.find(L"não foi encontrado"), std::wstring::npos);
    EXPECT_TRUE(program.running()) << "the message must wait for the user";

    press_ok(box);
    EXPECT_EQ(program.exit_status(), 101u);
    // The loader's answer, "file not found", in the system's own words.
    const std::string error_output = program.error_output();
    EXPECT_EQ(error_output.rfind("kavio: no web view runtime (Microsoft Edge WebView2 Runtime) is installed: ", 0), 0u)
        << error_output;
    EXPECT_TRUE(error_output.ends_with(" (os error 2)\n")) << error_output;
}

}  // namespace
