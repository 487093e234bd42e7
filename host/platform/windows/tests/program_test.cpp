// Runs the kavio.exe built without the web-view SDK.
#include <gtest/gtest.h>

#include "platform/windows/tests/running_program.hpp"

namespace {

// Without a web-view shell the program cannot show its window: it says so on
// its standard error and ends with the status of a shell that cannot be built.
TEST(Program, WithoutAShellExitsWith101AndSaysWhy) {
    RunningProgram program;
    ASSERT_TRUE(program.started()) << "error " << GetLastError();
    EXPECT_EQ(program.error_output(), "kavio: no web view shell on this platform yet\n");
    EXPECT_EQ(program.exit_status(), 101u);
}

}  // namespace
