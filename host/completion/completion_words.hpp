// The words the shells complete for kavio, taken from the options table and
// the catalogue the command line reads: nothing here is written twice.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/catalogue.hpp"
#include "cli/option_table.hpp"

namespace kavio {

// A word to offer and what a shell that shows descriptions says of it.
struct CompletionWord {
    std::string text;
    std::string description;
};

// The words alone, without what is said of them.
std::vector<std::string> word_texts(const std::vector<CompletionWord>& words);

// The options whose value is of this kind ("--export", "--set" for pictures).
std::vector<std::string> options_taking(OptionValue value);

// Every option of the table.
std::vector<std::string> option_names();

// A whole picture: each entry's id with its name, then "random".
std::vector<CompletionWord> picture_words(const Catalogue& catalogue);

// What a composition's first part may be: the keys and the indexes.
std::vector<std::string> pattern_firsts(const Catalogue& catalogue);

// The palettes as a composition writes them ("toxic-glow"), each with its name.
std::vector<CompletionWord> palette_words(const Catalogue& catalogue);

// --size's values that serve every action that takes a size: the primary
// monitor's, then common sizes, the default first.
std::vector<CompletionWord> size_words();

// --size screens, offered only where it is taken: it is refused beside the
// option named here (the command line's rule, in cli/options.cpp).
CompletionWord screens_word();
inline constexpr std::string_view kScreensRefusedWith = "--export";

// What a composition's seed is, for a shell that can show a hint.
std::string seed_hint();

}  // namespace kavio
