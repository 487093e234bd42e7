#include "cli/picture_choice.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "cli/tests/test_catalogue.hpp"
#include "cli/wallpaper_names.hpp"

namespace kavio {
namespace {

// Hands out the given words in turn.
RandomWords words(std::vector<std::uint32_t> list) {
    return [list, next = std::size_t{0}]() mutable { return list.at(next++); };
}

struct Case {
    std::string_view text;
    Picture picture;
    std::string_view file;
};

TEST(PictureChoice, ReadsEntriesAndCompositionsByNumberOrName) {
    const Case cases[] = {
        {"hills-fire", {0, 4, 2718, true}, "kavio-hills-fire.png"},
        {"desert-blood-d", {5, 13, 8811, false}, "kavio-desert-blood-d.png"},
        {"3:4:42", {3, 4, 42, false}, "kavio-custom-42.png"},
        {"mountains:fire:42:light", {3, 4, 42, true}, "kavio-custom-42.png"},
        {"desert-dunes:toxic-glow:99999", {5, 6, 99999, false}, "kavio-custom-99999.png"},
        {"concentric-arcs:13:0:light", {4, 13, 0, true}, "kavio-custom-0.png"},
    };
    for (const Case& c : cases) {
        auto chosen = choose_picture(c.text, test_catalogue(), words({}));
        ASSERT_TRUE(chosen) << c.text << ": " << chosen.error();
        EXPECT_EQ(chosen->picture.pattern, c.picture.pattern) << c.text;
        EXPECT_EQ(chosen->picture.palette, c.picture.palette) << c.text;
        EXPECT_EQ(chosen->picture.seed, c.picture.seed) << c.text;
        EXPECT_EQ(chosen->picture.inverted, c.picture.inverted) << c.text;
        EXPECT_EQ(wallpaper_file(test_catalogue(), chosen->picture), c.file);
        EXPECT_EQ(chosen->drawn, "") << "only a random picture is told";
    }
}

TEST(PictureChoice, RandomTakesFourWordsAndTellsAReadableComposition) {
    auto chosen = choose_picture("random", test_catalogue(), words({6 * 7 + 3, 14 * 5 + 11, 100000 * 3 + 31415, 7}));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->drawn, "mountains:cosmic-blush-nebula:31415:light");
    EXPECT_EQ(wallpaper_file(test_catalogue(), chosen->picture), "kavio-custom-31415.png");
    auto again = choose_picture(chosen->drawn, test_catalogue(), words({}));
    ASSERT_TRUE(again);
    EXPECT_EQ(composition_text(test_catalogue(), again->picture), chosen->drawn);
}

TEST(PictureChoice, RefusesUnknownIdsAndMalformedCompositions) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"hills-lava", "papel de parede desconhecido: \"hills-lava\" (kavio --list mostra os 168 do catálogo)"},
        {"", "papel de parede desconhecido"},
        {"Random", "papel de parede desconhecido"},
        {"3:4", "composição inválida"},
        {"3:4:1:light:x", "composição inválida"},
        {"6:4:1",
         "padrão desconhecido: \"6\" (de 0 a 5 ou um nome: flowing-hills, smooth-wave, sand-dunes, mountains, "
         "concentric-arcs, desert-dunes)"},
        {"hills:4:1", "padrão desconhecido: \"hills\""},
        {"3:14:1", "paleta desconhecida: \"14\" (de 0 a 13 ou um nome como fire, toxic-glow, ocean-depths)"},
        {"3:Fire:1", "paleta desconhecida"},
        {"3:4:100000", "semente inválida: \"100000\""},
        {"3:4:-1", "semente inválida"},
        {"3:4:", "semente inválida"},
        {"3:4:1:dark", "modo desconhecido: \"dark\""},
    };
    for (const auto& [text, reason] : cases) {
        auto chosen = choose_picture(text, test_catalogue(), words({}));
        ASSERT_FALSE(chosen) << text;
        EXPECT_NE(chosen.error().find(reason), std::string::npos) << text << ": " << chosen.error();
    }
}

TEST(PictureChoice, ThePaletteNamesTheErrorOffersAreReal) {
    auto refused = choose_picture("0:lava:1", test_catalogue(), words({}));
    ASSERT_FALSE(refused);
    const std::string& text = refused.error();
    const std::size_t start = text.find("como ") + 5;
    const std::string offered = text.substr(start, text.rfind(')') - start) + ", ";
    for (std::size_t from = 0, comma; (comma = offered.find(", ", from)) != std::string::npos; from = comma + 2) {
        const std::string name = offered.substr(from, comma - from);
        EXPECT_TRUE(choose_picture("0:" + name + ":1", test_catalogue(), words({}))) << name;
    }
}

}  // namespace
}  // namespace kavio
