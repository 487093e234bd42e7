#include "cli/catalogue.hpp"

#include <algorithm>

namespace kavio {
namespace {

// The catalogue follows one rule: a group of 28 per pattern, its light block
// then its dark block, each running through the palettes in the order below.
struct Group {
    int pattern;
    std::string_view id_prefix;
    std::string_view name_prefix;
    std::uint32_t seed;
};

constexpr std::array<Group, 6> kGroups{{
    {0, "hills", "Colinas", 2718},
    {1, "wave", "Onda", 3141},
    {3, "peaks", "Montanhas", 1618},
    {4, "arcs", "Arcos", 4669},
    {2, "dunes", "Dunas", 5772},
    {5, "desert", "Deserto", 8811},
}};

struct PaletteWords {
    int palette;
    std::string_view id_word;
    std::string_view name_word;
};

constexpr std::array<PaletteWords, 14> kPaletteWords{{
    {4, "fire", "Fogo"},
    {5, "purple", "Roxo"},
    {6, "toxic", "Tóxico"},
    {8, "neon", "Neon"},
    {11, "cosmic", "Cósmico"},
    {2, "blue", "Azul"},
    {10, "forest", "Floresta"},
    {7, "amber", "Âmbar"},
    {9, "solar", "Solar"},
    {3, "sunrise", "Amanhecer"},
    {0, "charcoal", "Carvão"},
    {1, "stone", "Pedra"},
    {12, "ocean", "Oceano"},
    {13, "blood", "Sangue"},
}};

std::vector<CatalogueEntry> build_catalogue() {
    std::vector<CatalogueEntry> entries;
    entries.reserve(kGroups.size() * 2 * kPaletteWords.size());
    for (const Group& group : kGroups) {
        for (const bool inverted : {true, false}) {
            for (const PaletteWords& words : kPaletteWords) {
                std::string id = std::string(group.id_prefix) + "-" + std::string(words.id_word);
                std::string name = std::string(group.name_prefix) + " " + std::string(words.name_word);
                if (!inverted) {
                    id += "-d";
                    name += " Escuro";
                }
                entries.push_back(
                    {std::move(id), std::move(name), {group.pattern, words.palette, group.seed, inverted}});
            }
        }
    }
    return entries;
}

}  // namespace

const std::vector<CatalogueEntry>& catalogue() {
    static const std::vector<CatalogueEntry> entries = build_catalogue();
    return entries;
}

std::optional<CatalogueEntry> find_entry(std::string_view id) {
    const auto& entries = catalogue();
    const auto found = std::find_if(entries.begin(), entries.end(), [id](const auto& e) { return e.id == id; });
    if (found == entries.end()) return std::nullopt;
    return *found;
}

}  // namespace kavio
