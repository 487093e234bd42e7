/*
 * Checks the texts made from Win32 error codes: the form around a system message, the fallback for
 * a code without one, and the variant that reads the thread's last error.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/windows/win32_error.hpp"

namespace kavio {
namespace {

// The message wording belongs to the system and its language; only the form
// around it is ours.
TEST(Win32ErrorText, SystemMessageTrimmedThenCode) {
    const DWORD codes[] = {ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_ALREADY_EXISTS,
                           ERROR_DISK_FULL};
    for (const DWORD code : codes) {
        const std::string text = win32_error_text(code);
        SCOPED_TRACE(text);
        const std::string suffix = " (os error " + std::to_string(code) + ")";
        // Keeps the subtraction below from wrapping round and leaves `message` at least one
        // character for back().
        ASSERT_GT(text.size(), suffix.size());
        EXPECT_EQ(text.substr(text.size() - suffix.size()), suffix);
        const std::string message = text.substr(0, text.size() - suffix.size());
        EXPECT_EQ(message.find_first_of("\r\n"), std::string::npos);
        EXPECT_NE(message.back(), ' ');
    }
}

TEST(Win32ErrorText, CodeWithoutMessageNamesTheFormattingError) {
    // 0x2000FFFF is 536936447 in decimal. Its bit 29 marks codes reserved for applications, for
    // which the system has no message.
    const std::string text = win32_error_text(0x2000FFFF);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(text, match,
                                 std::regex(R"(OS Error 536936447 \(FormatMessageW\(\) returned error ([0-9]+)\))")))
        << text;
    // A zero here would mean that FormatMessageW's own error was lost before it was read.
    EXPECT_NE(match[1], "0");
}

TEST(Win32ErrorText, LastErrorIsTheThreads) {
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_EQ(last_win32_error_text(), win32_error_text(ERROR_ACCESS_DENIED));
}

}  // namespace
}  // namespace kavio
