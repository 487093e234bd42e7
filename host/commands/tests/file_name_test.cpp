#include "commands/file_name.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kavio {
namespace {

TEST(CheckFileName, AcceptsBareNames) {
    for (std::string_view name : {"kavio-desktop-4k.png", "kavio-iphone.png", "kavio-custom-99999.png",
                                  "kavio-hills-fire-d.png", "...", ".hidden", "ab:c.png", "ação ✓.png", "1:"}) {
        EXPECT_TRUE(check_file_name(name)) << name;
    }
}

TEST(CheckFileName, RejectsPathsNamingTheName) {
    const std::pair<std::string, std::string> cases[] = {
        {"", R"(invalid file name "": expected a bare file name, not a path)"},
        {".", R"(invalid file name ".": expected a bare file name, not a path)"},
        {"..", R"(invalid file name "..": expected a bare file name, not a path)"},
        {"a/b.png", R"(invalid file name "a/b.png": expected a bare file name, not a path)"},
        {"a\\b.png", R"(invalid file name "a\\b.png": expected a bare file name, not a path)"},
        {"/etc.png", R"(invalid file name "/etc.png": expected a bare file name, not a path)"},
        {"\\x.png", R"(invalid file name "\\x.png": expected a bare file name, not a path)"},
        {"../x.png", R"(invalid file name "../x.png": expected a bare file name, not a path)"},
        {"C:x.png", R"(invalid file name "C:x.png": expected a bare file name, not a path)"},
        {"z:", R"(invalid file name "z:": expected a bare file name, not a path)"},
        {std::string("a\0b.png", 7), R"(invalid file name "a\u0000b.png": expected a bare file name, not a path)"},
    };
    for (const auto& [name, text] : cases) {
        auto checked = check_file_name(name);
        ASSERT_FALSE(checked) << name;
        EXPECT_EQ(checked.error(), text);
    }
}

}  // namespace
}  // namespace kavio
