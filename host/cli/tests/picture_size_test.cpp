#include "cli/picture_size.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavio {
namespace {

TEST(PictureSize, ReadsWidthByHeightWithEitherSignAndTheScreen) {
    const std::vector<std::pair<std::string_view, PixelSize>> cases = {
        {"3840x2160", {3840, 2160}}, {"3440x1440", {3440, 1440}},     {"1290×2796", {1290, 2796}},
        {"16x16", {16, 16}},         {"16384x16384", {16384, 16384}},
    };
    for (const auto& [text, size] : cases) {
        auto read = read_size(text);
        ASSERT_TRUE(read) << text << ": " << read.error();
        EXPECT_FALSE(read->screen);
        EXPECT_EQ(read->size, size) << text;
    }
    auto screen = read_size("screen");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->screen);
}

TEST(PictureSize, RefusesMalformedTextsAndSidesOutOfRange) {
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {"", "tamanho inválido"},         {"3840", "tamanho inválido"},           {"3840X2160", "tamanho inválido"},
        {"3840x", "tamanho inválido"},    {"x2160", "tamanho inválido"},          {"-16x16", "tamanho inválido"},
        {"+16x16", "tamanho inválido"},   {" 16x16", "tamanho inválido"},         {"16.0x16", "tamanho inválido"},
        {"16x16x16", "tamanho inválido"}, {"99999999999x16", "tamanho inválido"}, {"Screen", "tamanho inválido"},
        {"0x0", "fora dos limites: 0x0"}, {"15x100", "fora dos limites"},         {"100x15", "fora dos limites"},
        {"16385x16", "fora dos limites"}, {"16x16385", "fora dos limites"},       {"100000x100000", "fora dos limites"},
    };
    for (const auto& [text, reason] : cases) {
        auto read = read_size(text);
        ASSERT_FALSE(read) << text;
        EXPECT_NE(read.error().find(reason), std::string::npos) << text << ": " << read.error();
    }
}

}  // namespace
}  // namespace kavio
