// The patterns and palettes the pages draw with and their curated
// wallpapers, as the command line names them. They come from the pages' own
// document, web/scripts/catalogue.json, read from the embedded documents:
// the command line and the pages cannot disagree, and --list needs no web
// view.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"

namespace kavio {

// The seeds the create page offers, and so the ones a composition takes.
inline constexpr std::uint32_t kMaxSeed = 99999;

// What the engine draws from: one picture at any size.
struct Picture {
    int pattern = 0;  // index into Catalogue::pattern_keys
    int palette = 0;  // index into Catalogue::palette_names
    std::uint32_t seed = 0;
    bool inverted = false;  // the light mode
    bool operator==(const Picture&) const = default;
};

struct CatalogueEntry {
    std::string id;
    std::string name;
    Picture picture;
};

class Catalogue {
public:
    // Reads the text of catalogue.json: the patterns' keys, the palettes'
    // names, and the entries its rule makes (a group per pattern, a block per
    // mode, a palette's words per entry). What only the pages use (labels,
    // colours, the home page's sections) is passed over. A document that
    // breaks the rule is an error saying where.
    static Result<Catalogue> read(std::string_view json);

    // The pattern keys ("flowing-hills"), by pattern index.
    const std::vector<std::string>& pattern_keys() const { return pattern_keys_; }
    // The palettes' names ("Toxic Glow"), by palette index.
    const std::vector<std::string>& palette_names() const { return palette_names_; }
    // The curated wallpapers, in the pages' order.
    const std::vector<CatalogueEntry>& entries() const { return entries_; }

    // The entry with exactly this id, or none.
    const CatalogueEntry* find(std::string_view id) const;

private:
    std::vector<std::string> pattern_keys_;
    std::vector<std::string> palette_names_;
    std::vector<CatalogueEntry> entries_;
};

// The catalogue of the embedded document, read once, on first use; an error
// only if the build embedded a document that does not read.
const Result<Catalogue>& embedded_catalogue();

}  // namespace kavio
