#include "cli/catalogue.hpp"

#include <gtest/gtest.h>

#include <set>

#include "cli/tests/test_catalogue.hpp"

namespace kavio {
namespace {

struct Expected {
    std::size_t position;
    std::string_view id, name;
    Picture picture;
};

TEST(Catalogue, ReadsTheEmbeddedDocumentsPatternsAndPalettes) {
    EXPECT_EQ(test_catalogue().pattern_keys(),
              (std::vector<std::string>{"flowing-hills", "smooth-wave", "sand-dunes", "mountains", "concentric-arcs",
                                        "desert-dunes"}));
    EXPECT_EQ(test_catalogue().palette_names(),
              (std::vector<std::string>{"Charcoal", "Stone", "Blue", "Sunrise", "Fire", "Purple", "Toxic Glow",
                                        "Arctic Winter", "Neon Horizon", "Solar Flare", "Deep Forest",
                                        "Cosmic Blush Nebula", "Ocean Depths", "Blood Moon"}));
}

TEST(Catalogue, HoldsThe168EntriesOfThePagesInTheirOrder) {
    const auto& entries = test_catalogue().entries();
    ASSERT_EQ(entries.size(), 168u);
    std::set<std::string> ids, names;
    for (const auto& e : entries) {
        ids.insert(e.id);
        names.insert(e.name);
    }
    EXPECT_EQ(ids.size(), 168u);
    EXPECT_EQ(names.size(), 168u);

    const Expected cases[] = {
        {0, "hills-fire", "Colinas Fogo", {0, 4, 2718, true}},
        {7, "hills-amber", "Colinas Âmbar", {0, 7, 2718, true}},
        {14, "hills-fire-d", "Colinas Fogo Escuro", {0, 4, 2718, false}},
        {30, "wave-toxic", "Onda Tóxico", {1, 6, 3141, true}},
        {63, "peaks-amber", "Montanhas Âmbar", {3, 7, 1618, true}},
        {84, "arcs-fire", "Arcos Fogo", {4, 4, 4669, true}},
        {138, "dunes-ocean-d", "Dunas Oceano Escuro", {2, 12, 5772, false}},
        {167, "desert-blood-d", "Deserto Sangue Escuro", {5, 13, 8811, false}},
    };
    for (const Expected& c : cases) {
        const CatalogueEntry& e = entries[c.position];
        EXPECT_EQ(e.id, c.id);
        EXPECT_EQ(e.name, c.name);
        EXPECT_EQ(e.picture.pattern, c.picture.pattern) << c.id;
        EXPECT_EQ(e.picture.palette, c.picture.palette) << c.id;
        EXPECT_EQ(e.picture.seed, c.picture.seed) << c.id;
        EXPECT_EQ(e.picture.inverted, c.picture.inverted) << c.id;
        EXPECT_EQ(test_catalogue().find(c.id), &e) << c.id;
    }
}

TEST(Catalogue, FindsOnlyExactIds) {
    for (std::string_view id : {"", "HILLS-FIRE", "hills-fire ", "hills", "hills-fire-d-d"}) {
        EXPECT_EQ(test_catalogue().find(id), nullptr) << id;
    }
}

// A small document in the pages' shape, with the members the command line
// passes over (labels, colours, sections) among those it reads.
constexpr std::string_view kSmall = R"({
  "patterns": [{ "key": "a-key", "label": "A" }, { "key": "b-key", "label": "B" }],
  "palettes": [{ "name": "Red Sky", "colors": ["#ff0000"] }, { "name": "Sea", "colors": [] }],
  "sections": [{ "pattern": "b-key", "title": "Bs", "subtitle": "" }],
  "groups": [{ "pattern": "b-key", "idPrefix": "b", "namePrefix": "Bê", "seed": 4294967295 }],
  "blocks": [{ "inverted": true, "idSuffix": "", "nameSuffix": "" },
             { "inverted": false, "idSuffix": "-d", "nameSuffix": " Escuro" }],
  "paletteWords": [{ "palette": 1, "idWord": "sea", "nameWord": "Mar" },
                   { "palette": 0, "idWord": "sky", "nameWord": "Céu" }],
  "featured": "b-sea"
})";

TEST(Catalogue, MakesEachGroupsBlocksOfPaletteWords) {
    auto catalogue = Catalogue::read(kSmall);
    ASSERT_TRUE(catalogue) << catalogue.error();
    EXPECT_EQ(catalogue->pattern_keys(), (std::vector<std::string>{"a-key", "b-key"}));
    EXPECT_EQ(catalogue->palette_names(), (std::vector<std::string>{"Red Sky", "Sea"}));
    std::vector<std::string> made;
    for (const CatalogueEntry& e : catalogue->entries()) {
        const Picture& p = e.picture;
        made.push_back(e.id + "|" + e.name + "|" + std::to_string(p.pattern) + "|" + std::to_string(p.palette) + "|" +
                       std::to_string(p.seed) + "|" + (p.inverted ? "light" : "dark"));
    }
    EXPECT_EQ(made, (std::vector<std::string>{"b-sea|Bê Mar|1|1|4294967295|light", "b-sky|Bê Céu|1|0|4294967295|light",
                                              "b-sea-d|Bê Mar Escuro|1|1|4294967295|dark",
                                              "b-sky-d|Bê Céu Escuro|1|0|4294967295|dark"}));
}

TEST(Catalogue, ADocumentThatBreaksTheRuleSaysWhere) {
    const auto changed = [](std::string_view from, std::string_view to) {
        std::string text(kSmall);
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::pair<std::string, std::string_view> cases[] = {
        {changed(R"("pattern": "b-key", "idPrefix")", R"("pattern": "c-key", "idPrefix")"),
         "catalogue.json: no pattern c-key"},
        {changed(R"("palette": 1,)", R"("palette": 2,)"), "catalogue.json: no palette 2"},
        {changed(R"("seed": 4294967295)", R"("seed": 4294967296)"),
         "catalogue.json: groups: [0]: seed: not a whole number from 0 to 4294967295"},
        {changed(R"("seed": 4294967295)", R"("seed": 1.5)"), "groups: [0]: seed: not a whole number"},
        {changed(R"("inverted": true)", R"("inverted": 1)"), "blocks: [0]: inverted: not true or false"},
        {changed(R"("name": "Sea")", R"("name": 7)"), "palettes: [1]: name: not a string"},
        {changed(R"("idWord": "sky", )", ""), "paletteWords: [1]: no idWord"},
        {changed(R"("blocks")", R"("modes")"), "catalogue.json: no blocks"},
        {changed(R"("groups": [)", R"("groups": {"x": [)"), "groups: not an array"},
        {std::string(kSmall) + "}", "catalogue.json: malformed JSON at offset"},
        {"[]", "catalogue.json: not an object"},
    };
    for (const auto& [text, error] : cases) {
        auto catalogue = Catalogue::read(text);
        ASSERT_FALSE(catalogue) << error;
        EXPECT_NE(catalogue.error().find(error), std::string::npos) << catalogue.error();
    }
}

}  // namespace
}  // namespace kavio
