// The engine's tables and the curated wallpapers as the command line names
// them. The pages hold the same data in web/scripts/engine.js and
// catalogue.js; the end-to-end tests compare this copy with theirs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavio {

// Pattern keys, by pattern index.
inline constexpr std::array<std::string_view, 6> kPatternKeys = {"flowing-hills", "smooth-wave",     "sand-dunes",
                                                                 "mountains",     "concentric-arcs", "desert-dunes"};

// Palette names, by palette index.
inline constexpr std::array<std::string_view, 14> kPaletteNames = {
    "Charcoal",     "Stone",         "Blue",         "Sunrise",     "Fire",        "Purple",
    "Toxic Glow",   "Arctic Winter", "Neon Horizon", "Solar Flare", "Deep Forest", "Cosmic Blush Nebula",
    "Ocean Depths", "Blood Moon"};

// The seeds the create page offers, and so the ones a composition takes.
inline constexpr std::uint32_t kMaxSeed = 99999;

// What the engine draws from: one picture at any size.
struct Picture {
    int pattern = 0;  // index into kPatternKeys
    int palette = 0;  // index into kPaletteNames
    std::uint32_t seed = 0;
    bool inverted = false;  // the light mode
};

struct CatalogueEntry {
    std::string id;
    std::string name;
    Picture picture;
};

// The 168 entries in the pages' order.
const std::vector<CatalogueEntry>& catalogue();

// The entry with exactly this id.
std::optional<CatalogueEntry> find_entry(std::string_view id);

}  // namespace kavio
