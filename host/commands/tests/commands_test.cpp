#include "commands/commands.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "commands/tests/fake_platform.hpp"

namespace kavio {
namespace {

struct Settled {
    int times = 0;
    bool resolved = false;
    std::string json;
};

Settled call(FakePlatform& platform, std::string_view command, std::string_view args) {
    Settled settled;
    Responder responder([&](bool resolved, std::string json) {
        ++settled.times;
        settled.resolved = resolved;
        settled.json = std::move(json);
    });
    dispatch_call(make_command_dispatcher(platform), command, args, std::move(responder));
    return settled;
}

using Calls = std::vector<std::string>;

TEST(Commands, SaveWritesIntoDownloads) {
    FakePlatform platform;
    auto settled = call(platform, "save_wallpaper", R"({"bytes":[1,2,3],"filename":"kavio-desktop-4k.png"})");
    EXPECT_EQ(settled.times, 1);
    EXPECT_TRUE(settled.resolved);
    EXPECT_EQ(settled.json, R"("shown:C:\\Users\\u\\Downloads\\kavio-desktop-4k.png")");
    EXPECT_EQ(platform.calls, (Calls{"downloads", "write C:\\Users\\u\\Downloads\\kavio-desktop-4k.png"}));
    EXPECT_EQ(platform.files.begin()->second, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(Commands, SetCreatesTheFolderWritesThenAppliesTheWallpaper) {
    FakePlatform platform;
    auto settled = call(platform, "set_wallpaper", R"({"bytes":[],"filename":"kavio-x.png"})");
    EXPECT_TRUE(settled.resolved);
    EXPECT_EQ(settled.json, R"("shown:C:\\Users\\u\\AppData\\Local\\Temp\\kavio\\kavio-x.png")");
    const std::string file = "C:\\Users\\u\\AppData\\Local\\Temp\\kavio\\kavio-x.png";
    EXPECT_EQ(platform.calls, (Calls{"temp", "create C:\\Users\\u\\AppData\\Local\\Temp\\kavio", "write " + file,
                                     "wallpaper " + file}));
}

TEST(Commands, EachFailureStopsTheCommandWithItsText) {
    struct Case {
        std::string command;
        void (*break_platform)(FakePlatform&);
        std::string error;
        Calls calls;
    };
    const std::string file = "C:\\Users\\u\\AppData\\Local\\Temp\\kavio\\a.png";
    const Case cases[] = {
        {"save_wallpaper",
         [](FakePlatform& p) { p.downloads.reset(); },
         "Could not find Downloads folder",
         {"downloads"}},
        {"save_wallpaper",
         [](FakePlatform& p) { p.fail_write = "failed to write whole buffer"; },
         "failed to write whole buffer",
         {"downloads", "write C:\\Users\\u\\Downloads\\a.png"}},
        {"set_wallpaper",
         [](FakePlatform& p) { p.temp = Error{"no temporary directory"}; },
         "no temporary directory",
         {"temp"}},
        {"set_wallpaper",
         [](FakePlatform& p) { p.fail_create = "File exists (os error 17)"; },
         "File exists (os error 17)",
         {"temp", "create C:\\Users\\u\\AppData\\Local\\Temp\\kavio"}},
        {"set_wallpaper",
         [](FakePlatform& p) { p.fail_write = "Permission denied (os error 13)"; },
         "Permission denied (os error 13)",
         {"temp", "create C:\\Users\\u\\AppData\\Local\\Temp\\kavio", "write " + file}},
        {"set_wallpaper",
         [](FakePlatform& p) { p.fail_wallpaper = "Access is denied. (os error 5)"; },
         "Access is denied. (os error 5)",
         {"temp", "create C:\\Users\\u\\AppData\\Local\\Temp\\kavio", "write " + file, "wallpaper " + file}},
    };
    for (const auto& c : cases) {
        FakePlatform platform;
        c.break_platform(platform);
        auto settled = call(platform, c.command, R"({"bytes":[9],"filename":"a.png"})");
        EXPECT_EQ(settled.times, 1);
        EXPECT_FALSE(settled.resolved);
        EXPECT_EQ(settled.json, json_quote(c.error));
        EXPECT_EQ(platform.calls, c.calls) << c.error;
    }
}

TEST(Commands, BadArgumentsOrNamesTouchNoFolder) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"bytes":[256],"filename":"a.png"})",
         "invalid args `bytes` for command `set_wallpaper`: element 0 is 256, not an integer from 0 to 255"},
        {R"({"bytes":[1],"filename":1})",
         "invalid args `filename` for command `set_wallpaper`: expected a string, found a number"},
        {R"({"bytes":[1],"filename":"..\\a.png"})",
         R"(invalid file name "..\\a.png": expected a bare file name, not a path)"},
        {"not json",
         "invalid args `bytes` for command `set_wallpaper`: command set_wallpaper missing required key bytes"},
    };
    for (const auto& command : {"save_wallpaper", "set_wallpaper"}) {
        for (const auto& [args, set_text] : cases) {
            FakePlatform platform;
            auto settled = call(platform, command, args);
            EXPECT_FALSE(settled.resolved) << args;
            std::string text = set_text;
            if (std::string_view(command) == "save_wallpaper") {
                for (auto at = text.find("set_wallpaper"); at != std::string::npos; at = text.find("set_wallpaper"))
                    text.replace(at, 13, "save_wallpaper");
            }
            EXPECT_EQ(settled.json, json_quote(text));
            EXPECT_TRUE(platform.calls.empty()) << args;
        }
    }
}

TEST(Commands, KnowsExactlyTheTwoNames) {
    for (std::string_view name : {"Save_wallpaper", "SET_WALLPAPER", "save_wallpaper ", "", "open"}) {
        FakePlatform platform;
        auto settled = call(platform, name, R"({"bytes":[1],"filename":"a.png"})");
        EXPECT_FALSE(settled.resolved);
        EXPECT_EQ(settled.json, json_quote("Command " + std::string(name) + " not found"));
        EXPECT_TRUE(platform.calls.empty());
    }
}

// What a hostile page sent in an adversarial run: each call settles once with
// the right text, the whole name counts, and no depth of nesting hurts.
TEST(Commands, HostileCallsSettleOnceWithTheirOwnText) {
    const std::string deep = std::string(40'000, '[') + std::string(40'000, ']');
    const std::string nul_name("save_wallpaper\0x", 16);
    const struct {
        std::string command, args;
        bool resolved;
        std::string text;
    } cases[] = {
        {"save_wallpaper", R"({"deep":)" + deep + R"(,"bytes":[1],"filename":"a.png"})", true,
         "shown:C:\\Users\\u\\Downloads\\a.png"},
        {"save_wallpaper", R"({"bytes":)" + deep + R"(,"filename":"a.png"})", false,
         "invalid args `bytes` for command `save_wallpaper`: element 0 is an array, not an integer from 0 to 255"},
        {"set_wallpaper", R"({"bytes":[1],"filename":)" + deep + "}", false,
         "invalid args `filename` for command `set_wallpaper`: expected a string, found an array"},
        {"set_wallpaper", "[" + deep + "]", false,
         "invalid args `bytes` for command `set_wallpaper`: command set_wallpaper missing required key bytes"},
        {"save_wallpaper", R"({"bytes":[1,,2],"filename":"a.png"})", false,
         "invalid args `bytes` for command `save_wallpaper`: malformed JSON at offset 12"},
        {"save_wallpaper", R"({"bytes":[1],"filename":"a.png","x":[}})", false,
         "invalid args `bytes` for command `save_wallpaper`: malformed JSON at offset 37"},
        {"save_wallpaper", R"({"bytes":[1],"filename":"a.png"} x)", false,
         "invalid args `bytes` for command `save_wallpaper`: malformed JSON at offset 33"},
        {"set_wallpaper", R"({"bytes":[7],"filename":"a.png")", false,
         "invalid args `bytes` for command `set_wallpaper`: malformed JSON at offset 31"},
        {"set_wallpaper", R"({"bytes":[7],"filename":"a.png)", false,
         "invalid args `filename` for command `set_wallpaper`: malformed JSON at offset 24"},
        {nul_name, R"({"bytes":[1],"filename":"a.png"})", false, "Command " + nul_name + " not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.substr(0, 60));
        FakePlatform platform;
        auto settled = call(platform, c.command, c.args);
        EXPECT_EQ(settled.times, 1);
        EXPECT_EQ(settled.resolved, c.resolved);
        EXPECT_EQ(settled.json, json_quote(c.text));
        if (!c.resolved) {
            EXPECT_TRUE(platform.calls.empty());
        }
    }
}

// A desktop that answers later: the call settles then, once, with the path.
TEST(Commands, SetSettlesWhenTheDesktopAnswers) {
    FakePlatform platform;
    platform.answer_later = true;
    Settled settled;
    dispatch_call(make_command_dispatcher(platform), "set_wallpaper", R"({"bytes":[1],"filename":"kavio-x.png"})",
                  Responder([&](bool resolved, std::string json) {
                      ++settled.times;
                      settled.resolved = resolved;
                      settled.json = std::move(json);
                  }));
    EXPECT_EQ(settled.times, 0);
    ASSERT_TRUE(platform.pending);
    platform.pending();
    EXPECT_EQ(settled.times, 1);
    EXPECT_TRUE(settled.resolved);
    EXPECT_EQ(settled.json, R"("shown:C:\\Users\\u\\AppData\\Local\\Temp\\kavio\\kavio-x.png")");
}

}  // namespace
}  // namespace kavio
