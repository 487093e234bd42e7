#include "commands/os_error.hpp"

#include <gtest/gtest.h>

namespace kavio {
namespace {

TEST(OsErrorText, SystemMessageThenCode) {
    EXPECT_EQ(os_error_text("Permission denied", 13), "Permission denied (os error 13)");
    EXPECT_EQ(os_error_text("Access is denied.\r\n", 5), "Access is denied. (os error 5)");
    EXPECT_EQ(os_error_text("Acesso negado. \t\n \r\n", 5), "Acesso negado. (os error 5)");
    EXPECT_EQ(os_error_text("", 0), " (os error 0)");
    EXPECT_EQ(os_error_text("x", 4294967295), "x (os error 4294967295)");
}

TEST(OsErrorText, CodeWithoutAMessage) {
    EXPECT_EQ(os_error_without_message_text(12345, 317), "OS Error 12345 (FormatMessageW() returned error 317)");
}

TEST(OsErrorText, TrimsOnlyTrailingSpace) {
    EXPECT_EQ(trim_trailing_space("  two\nlines \r\n"), "  two\nlines");
    EXPECT_EQ(trim_trailing_space(" \r\n\t"), "");
}

}  // namespace
}  // namespace kavio
