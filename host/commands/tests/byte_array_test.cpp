#include "commands/byte_array.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kavio {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Decoded {
    std::string json;
    Bytes bytes;
};

TEST(DecodeByteArray, ReadsEveryByteWhateverTheWhiteSpace) {
    const Decoded cases[] = {
        {"[]", {}},
        {" [ ] ", {}},
        {"[0]", {0}},
        {"[0,1,9,10,99,100,255]", {0, 1, 9, 10, 99, 100, 255}},
        {"[1, 2,3 ,4 , 5]", {1, 2, 3, 4, 5}},
        {"[\t1,\n2,\r3,\r\n4 \t]", {1, 2, 3, 4}},
        {"\n[ 7 ]\n", {7}},
        {"[-0]", {0}},
        {"[10,\t20,\n30,\r\n40, 50 ,60\t,7,80,  90,100]", {10, 20, 30, 40, 50, 60, 7, 80, 90, 100}},
    };
    for (const auto& c : cases) {
        auto decoded = decode_byte_array(c.json);
        ASSERT_TRUE(decoded) << c.json << ": " << decoded.error();
        EXPECT_EQ(*decoded, c.bytes) << c.json;
    }
}

TEST(DecodeByteArray, NamesTheFirstElementThatIsNoByte) {
    const std::pair<std::string, std::string> cases[] = {
        {"[1,256]", "element 1 is 256, not an integer from 0 to 255"},
        {"[1000]", "element 0 is 1000, not an integer from 0 to 255"},
        {"[-1]", "element 0 is -1, not an integer from 0 to 255"},
        {"[1.5]", "element 0 is 1.5, not an integer from 0 to 255"},
        {"[1.0]", "element 0 is 1.0, not an integer from 0 to 255"},
        {"[1e2]", "element 0 is 1e2, not an integer from 0 to 255"},
        {"[-0.0]", "element 0 is -0.0, not an integer from 0 to 255"},
        {"[0, \"1\"]", "element 1 is a string, not an integer from 0 to 255"},
        {"[null]", "element 0 is null, not an integer from 0 to 255"},
        {"[true]", "element 0 is a boolean, not an integer from 0 to 255"},
        {"[[1]]", "element 0 is an array, not an integer from 0 to 255"},
        {"[{}]", "element 0 is an object, not an integer from 0 to 255"},
        {"[123456789012345678901234567890]", "element 0 is 123456789012345678901234..., not an integer from 0 to 255"},
        {"\"[1]\"", "expected an array of integers from 0 to 255, found a string"},
        {"null", "expected an array of integers from 0 to 255, found null"},
        {"3", "expected an array of integers from 0 to 255, found a number"},
        {"{\"0\":1}", "expected an array of integers from 0 to 255, found an object"},
    };
    for (const auto& [json, text] : cases) {
        auto decoded = decode_byte_array(json);
        ASSERT_FALSE(decoded) << json;
        EXPECT_EQ(decoded.error(), text) << json;
    }
}

TEST(DecodeByteArray, RejectsMalformedText) {
    const std::string cases[] = {"",     " ",    "[",   "[1",   "[1,",  "[1,]", "[,1]",   "[1 2]", "[01]",   "[00]",
                                 "[1.]", "[1e]", "[-]", "[1]x", "[1]]", "[+1]", "[0x10]", "[1;2]", "[1,\v2]"};
    for (const auto& json : cases) {
        auto decoded = decode_byte_array(json);
        ASSERT_FALSE(decoded) << json;
        EXPECT_EQ(decoded.error().rfind("malformed JSON at offset ", 0), 0u) << json << ": " << decoded.error();
    }
}

TEST(DecodeByteArray, ReadsAPictureSizedArray) {
    std::mt19937 random(7);
    Bytes bytes(3'000'000);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    std::string json = "[";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) json += (i % 1000 == 0) ? ", " : ",";
        json += std::to_string(bytes[i]);
    }
    json += "]";

    auto decoded = decode_byte_array(json);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(*decoded, bytes);

    json.insert(json.size() - 1, ",256");
    auto rejected = decode_byte_array(json);
    ASSERT_FALSE(rejected);
    EXPECT_EQ(rejected.error(), "element 3000000 is 256, not an integer from 0 to 255");
}

}  // namespace
}  // namespace kavio
