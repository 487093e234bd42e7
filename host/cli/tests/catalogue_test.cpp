#include "cli/catalogue.hpp"

#include <gtest/gtest.h>

#include <set>

namespace kavio {
namespace {

struct Expected {
    std::size_t position;
    std::string_view id, name;
    Picture picture;
};

TEST(Catalogue, HoldsThe168EntriesOfThePagesInTheirOrder) {
    const auto& entries = catalogue();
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
        ASSERT_TRUE(find_entry(c.id));
        EXPECT_EQ(find_entry(c.id)->name, c.name);
    }
}

TEST(Catalogue, FindsOnlyExactIds) {
    for (std::string_view id : {"", "HILLS-FIRE", "hills-fire ", "hills", "hills-fire-d-d"}) {
        EXPECT_FALSE(find_entry(id)) << id;
    }
}

}  // namespace
}  // namespace kavio
