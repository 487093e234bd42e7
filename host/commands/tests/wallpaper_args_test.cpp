#include "commands/wallpaper_args.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kavio {
namespace {

Result<WallpaperArgs> read(std::string_view command, std::string_view json) {
    return read_wallpaper_args(command, json);
}

TEST(ReadWallpaperArgs, ReadsBothAndIgnoresOtherKeys) {
    auto args = read("save_wallpaper", R"({"extra":[1,2],"filename":"a\u00e7\u00e3o.png","bytes":[137,80,78,71]})");
    ASSERT_TRUE(args) << args.error();
    EXPECT_EQ(args->bytes, (std::vector<std::uint8_t>{137, 80, 78, 71}));
    EXPECT_EQ(args->filename, "ação.png");
}

TEST(ReadWallpaperArgs, BytesFirstThenFilename) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"save_wallpaper", R"({})",
         "invalid args `bytes` for command `save_wallpaper`: command save_wallpaper missing required key bytes"},
        {"set_wallpaper", R"({"filename":"a.png"})",
         "invalid args `bytes` for command `set_wallpaper`: command set_wallpaper missing required key bytes"},
        {"save_wallpaper", R"({"bytes":[]})",
         "invalid args `filename` for command `save_wallpaper`: command save_wallpaper missing required key filename"},
        {"set_wallpaper", R"({"bytes":[0,256]})",
         "invalid args `bytes` for command `set_wallpaper`: element 1 is 256, not an integer from 0 to 255"},
        {"save_wallpaper", R"({"bytes":[-1],"filename":"a.png"})",
         "invalid args `bytes` for command `save_wallpaper`: element 0 is -1, not an integer from 0 to 255"},
        {"save_wallpaper", R"({"bytes":[1.5],"filename":"a.png"})",
         "invalid args `bytes` for command `save_wallpaper`: element 0 is 1.5, not an integer from 0 to 255"},
        {"save_wallpaper", R"({"bytes":["1"],"filename":"a.png"})",
         "invalid args `bytes` for command `save_wallpaper`: element 0 is a string, not an integer from 0 to 255"},
        {"save_wallpaper", R"({"bytes":[[1]],"filename":"a.png"})",
         "invalid args `bytes` for command `save_wallpaper`: element 0 is an array, not an integer from 0 to 255"},
        {"save_wallpaper", R"({"bytes":null,"filename":"a.png"})",
         "invalid args `bytes` for command `save_wallpaper`: expected an array of integers from 0 to 255, found null"},
        {"save_wallpaper", R"({"bytes":"AAEC","filename":"a.png"})",
         "invalid args `bytes` for command `save_wallpaper`: expected an array of integers from 0 to 255, found a string"},
        // a bad `bytes` is reported even when `filename` is missing too
        {"save_wallpaper", R"({"bytes":[300]})",
         "invalid args `bytes` for command `save_wallpaper`: element 0 is 300, not an integer from 0 to 255"},
        {"set_wallpaper", R"({"bytes":[1],"filename":7})",
         "invalid args `filename` for command `set_wallpaper`: expected a string, found a number"},
        {"save_wallpaper", R"({"bytes":[1],"filename":null})",
         "invalid args `filename` for command `save_wallpaper`: expected a string, found null"},
        {"save_wallpaper", R"({"bytes":[1],"filename":["a.png"]})",
         "invalid args `filename` for command `save_wallpaper`: expected a string, found an array"},
    };
    for (const auto& [command, json, text] : cases) {
        auto args = read(command, json);
        ASSERT_FALSE(args) << json;
        EXPECT_EQ(args.error(), text) << json;
    }
}

}  // namespace
}  // namespace kavio
