#include <gtest/gtest.h>

#include "core/dispatch.hpp"
#include "core/json_text.hpp"

namespace kavio {
namespace {

TEST(JsonObject, FindsMembersByKeyWithoutDecodingThem) {
    auto object = JsonObject::parse(R"( {"bytes": [1, 2,3] ,"filename":"a\"b.png","x":{"y":[{}]}} )");
    ASSERT_TRUE(object.ok()) << object.error();
    EXPECT_EQ(object->raw("bytes"), "[1, 2,3]");
    EXPECT_EQ(object->raw("filename"), R"("a\"b.png")");
    EXPECT_EQ(object->raw("x"), R"({"y":[{}]})");
    EXPECT_EQ(object->raw("missing"), std::nullopt);
}

TEST(JsonObject, RejectsWhatIsNotOneWellFormedObject) {
    for (const char* text : {"", "[]", "5", "null", "{", R"({"a":})", R"({"a":1,})", R"({"a":1} x)", R"({"a":01})",
                             R"({"a":"\x"})", R"({a:1})", R"({"a":[1,]})", R"({"a":tru})", R"({"a":[01]})",
                             R"({"a":[1 2]})", R"({"a":[1.]})", R"({"a":[1e]})", R"({"a":[7)"}) {
        EXPECT_FALSE(JsonObject::parse(text).ok()) << text;
    }
    EXPECT_TRUE(JsonObject::parse("{}").ok());
    auto numbers = JsonObject::parse(R"({"a":[0, 255 ,1.5,2e3,-0,-7, 10E+2]})");
    ASSERT_TRUE(numbers.ok()) << numbers.error();
    EXPECT_EQ(numbers->raw("a"), "[0, 255 ,1.5,2e3,-0,-7, 10E+2]");
}

TEST(JsonString, DecodesEscapesAndSurrogates) {
    EXPECT_EQ(*json_decode_string(R"("a\n\t\"\\\/")"), "a\n\t\"\\/");
    EXPECT_EQ(*json_decode_string(R"("\u00e9\ud83d\ude00")"), "\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(*json_decode_string(R"("\ud800x")"), "\xEF\xBF\xBDx");  // unpaired surrogate
    EXPECT_FALSE(json_decode_string("5").ok());
    EXPECT_FALSE(json_decode_string(R"("open)").ok());
}

TEST(JsonString, QuotesTextAndRepairsInvalidUtf8) {
    EXPECT_EQ(json_quote("C:\\a \"b\"\n"), R"("C:\\a \"b\"\n")");
    EXPECT_EQ(json_quote(std::string("\x01", 1)), R"("\u0001")");
    EXPECT_EQ(json_quote("/tmp/\xff.png"), "\"/tmp/\xEF\xBF\xBD.png\"");
}

TEST(Dispatch, UnknownCommandIsRejectedWithItsName) {
    std::vector<std::pair<bool, std::string>> settled;
    Responder responder([&](bool ok, std::string json) { settled.emplace_back(ok, std::move(json)); });
    Dispatcher knows_only_echo = [](std::string_view command, std::string_view args_json, Responder& r) {
        if (command != "echo") return false;
        r.resolve_json(std::string(JsonObject::parse(args_json)->raw("v").value_or("null")));
        r.reject("ignored: a call settles once");
        return true;
    };
    dispatch_call(knows_only_echo, "nope", "{}", std::move(responder));
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_EQ(settled[0], std::make_pair(false, std::string(R"("Command nope not found")")));

    Responder second([&](bool ok, std::string json) { settled.emplace_back(ok, std::move(json)); });
    dispatch_call(knows_only_echo, "echo", R"({"v":[1,2]})", std::move(second));
    ASSERT_EQ(settled.size(), 2u);
    EXPECT_EQ(settled[1], std::make_pair(true, std::string("[1,2]")));
}

}  // namespace
}  // namespace kavio
