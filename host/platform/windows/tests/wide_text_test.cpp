/*
 * Checks the conversions between UTF-16 and 8-bit text against two tables. The first runs each
 * UTF-16 text through to_wtf8, back through to_utf16, and through to_utf8, so lossless and display
 * forms are compared side by side. The second feeds malformed bytes to to_utf16 alone.
 */
#include <gtest/gtest.h>

#include "platform/windows/wide_text.hpp"

namespace kavio {
namespace {

const wchar_t kHigh = wchar_t(0xD83C);  // with kLow: U+1F304
const wchar_t kLow = wchar_t(0xDF04);

struct TextCase {
    const char* name;
    std::wstring utf16;
    std::string wtf8;  // lossless form
    std::string utf8;  // what the pages are shown
};

// Some literals are split because a hex escape takes in every hex digit that follows: "\x94b"
// would read the b as part of the number. The text with a NUL gives its length, as the constructor
// would otherwise stop at the NUL.
const TextCase kCases[] = {
    {"empty", L"", "", ""},
    {"ascii path", L"C:\\Users\\ana\\Downloads", "C:\\Users\\ana\\Downloads", "C:\\Users\\ana\\Downloads"},
    {"two-byte forms", L"Jo\u00e3o \u00b7 \u00d7", "Jo\xc3\xa3o \xc2\xb7 \xc3\x97", "Jo\xc3\xa3o \xc2\xb7 \xc3\x97"},
    {"three-byte form", L"a\u2014b",
     "a\xe2\x80\x94"
     "b",
     "a\xe2\x80\x94"
     "b"},
    {"surrogate pair", std::wstring{L'a', kHigh, kLow}, "a\xf0\x9f\x8c\x84", "a\xf0\x9f\x8c\x84"},
    {"lone high surrogate", std::wstring{L'a', kHigh, L'b'},
     "a\xed\xa0\xbc"
     "b",
     "a\xef\xbf\xbd"
     "b"},
    {"lone low surrogate", std::wstring{kLow, L'b'},
     "\xed\xbc\x84"
     "b",
     "\xef\xbf\xbd"
     "b"},
    {"high surrogate at the end", std::wstring{L'a', kHigh}, "a\xed\xa0\xbc", "a\xef\xbf\xbd"},
    {"swapped pair", std::wstring{kLow, kHigh}, "\xed\xbc\x84\xed\xa0\xbc", "\xef\xbf\xbd\xef\xbf\xbd"},
    {"embedded NUL", std::wstring{L'a', L'\0', L'b'}, std::string("a\0b", 3), std::string("a\0b", 3)},
};

TEST(WideText, ConvertsBothWaysAndRepairsOnlyForDisplay) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(to_wtf8(c.utf16), c.wtf8);
        // Only the WTF-8 form is converted back: in the UTF-8 form a lone surrogate has already
        // been replaced.
        EXPECT_EQ(to_utf16(c.wtf8), c.utf16);
        EXPECT_EQ(to_utf8(c.utf16), c.utf8);
    }
}

TEST(WideText, BytesThatFormNoCodePointBecomeReplacementCharacters) {
    // One U+FFFD is expected per rejected byte, not per sequence. F4 90 80 80 would decode to
    // 0x110000, so its lead byte is refused, and then each continuation byte is refused as a
    // stray.
    const struct {
        const char* name;
        std::string bytes;
        std::wstring utf16;
    } cases[] = {
        {"stray continuation byte",
         "a\x80"
         "b",
         L"a\uFFFD"
         "b"},
        {"truncated sequence", "a\xe2\x80", L"a\uFFFD\uFFFD"},
        {"overlong slash", "\xc0\xaf", L"\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(to_utf16(c.bytes), c.utf16);
    }
}

}  // namespace
}  // namespace kavio
