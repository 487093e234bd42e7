#include "core/json_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kavio {
namespace {

std::string nested(std::size_t depth, std::string_view inner = "1") {
    return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
}

TEST(JsonReader, SkipsOneValueAndSaysWhereItEnds) {
    const std::pair<std::string, std::string> cases[] = {
        {R"(  {"a": [1, {"b": "}]"}], "c": null} , 5)", R"({"a": [1, {"b": "}]"}], "c": null})"},
        {R"("x\"y" true)", R"("x\"y")"},
        {"-1.5e+3]", "-1.5e+3"},
        {"[[], {}, [[]]]x", "[[], {}, [[]]]"},
        {"false,", "false"},
    };
    for (const auto& [text, value] : cases) {
        JsonReader reader(text);
        auto skipped = reader.skip_value();
        ASSERT_TRUE(skipped) << text << ": " << skipped.error();
        EXPECT_EQ(*skipped, value);
        EXPECT_EQ(reader.offset(), text.find(value) + value.size()) << text;
    }
}

TEST(JsonReader, NestingCostsNoStack) {
    // Far deeper than any thread's stack would allow one frame per level.
    const std::string deep = nested(1'000'000);
    JsonReader reader(deep);
    auto skipped = reader.skip_value();
    ASSERT_TRUE(skipped) << skipped.error();
    EXPECT_EQ(skipped->size(), deep.size());

    const std::string unclosed = deep.substr(0, deep.size() - 1);
    JsonReader broken(unclosed);
    EXPECT_EQ(broken.skip_value().error(), "malformed JSON at offset 2000000");
}

TEST(JsonReader, MalformedTextIsAnErrorWithItsOffset) {
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0},           {"[", 1},           {"[1,]", 3},    {"{\"a\" 1}", 5}, {"{a:1}", 1},
        {"[01]", 2},       {"[1.]", 1},        {"\"\\x\"", 1}, {"tru", 0},       {"[1 2]", 3},
        {"{\"a\":1,}", 7}, {"\"\\u12g4\"", 5}, {"\"open", 0},  {"[}", 1},        {"{\"a\":1]", 6},
    };
    for (const auto& [text, offset] : cases) {
        JsonReader reader(text);
        auto skipped = reader.skip_value();
        ASSERT_FALSE(skipped) << text;
        EXPECT_EQ(skipped.error(), "malformed JSON at offset " + std::to_string(offset)) << text;
    }
}

TEST(JsonReader, ReadsAnObjectsMembersInTextOrder) {
    JsonReader reader(R"( { "b\u00e9" : [1], "a":{"x":2} ,"a":3 } tail)");
    std::vector<std::pair<std::string, std::string>> seen;
    auto read = reader.read_object([&](std::string_view key, JsonReader& value) -> Status {
        auto raw = value.skip_value();
        if (!raw) return Error{raw.error()};
        seen.emplace_back(key, *raw);
        return ok();
    });
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{
                        {"b\xC3\xA9", "[1]"}, {"a", R"({"x":2})"}, {"a", "3"}}));
    EXPECT_EQ(reader.peek(), 't');

    JsonReader stops(R"({"a":1,"b":2})");
    auto stopped = stops.read_object([](std::string_view key, JsonReader& value) -> Status {
        if (key == "b") return Error{"b is not wanted"};
        return value.skip_value() ? ok() : Status(Error{"?"});
    });
    EXPECT_EQ(stopped.error(), "b is not wanted");
}

TEST(JsonReader, ReadsAnArraysElementsInOrder) {
    const std::pair<std::string_view, std::vector<std::string>> cases[] = {
        {R"( [ "a" , {"b":[]}, 3 ] tail)", {R"("a")", R"({"b":[]})", "3"}},
        {" [ ] tail", {}},
    };
    for (const auto& [text, elements] : cases) {
        JsonReader reader(text);
        std::vector<std::string> seen;
        auto read = reader.read_array([&](JsonReader& element) -> Status {
            auto raw = element.skip_value();
            if (!raw) return Error{raw.error()};
            seen.emplace_back(*raw);
            return ok();
        });
        ASSERT_TRUE(read) << text << ": " << read.error();
        EXPECT_EQ(seen, elements) << text;
        EXPECT_EQ(reader.peek(), 't') << text;
    }

    const std::pair<std::string_view, std::string_view> broken[] = {
        {"{}", "malformed JSON at offset 0"},  {"[1 2]", "malformed JSON at offset 3"},
        {"[1,", "malformed JSON at offset 3"}, {"[1", "malformed JSON at offset 2"},
        {"[0,9]", "9 is not wanted"},
    };
    for (const auto& [text, error] : broken) {
        JsonReader reader(text);
        auto read = reader.read_array([](JsonReader& element) -> Status {
            auto raw = element.skip_value();
            if (!raw) return Error{raw.error()};
            return *raw == "9" ? Status(Error{"9 is not wanted"}) : ok();
        });
        EXPECT_EQ(read.error(), error) << text;
    }
}

}  // namespace
}  // namespace kavio
