// The picture a command line names: a catalogue entry's id, "random", or a
// composition "PATTERN:PALETTE:SEED[:light]".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/catalogue.hpp"
#include "core/result.hpp"

namespace kavio {

struct ChosenPicture {
    Picture picture;
    // The composition drawn, told to the user only when it was random.
    std::string drawn;
};

// Where random pictures come from: one uniformly random 32-bit word per call.
using RandomWords = std::function<std::uint32_t()>;

// Reads the picture argument against the catalogue; an unknown id or a
// malformed composition gives the Portuguese text that says what is wrong.
Result<ChosenPicture> choose_picture(std::string_view text, const Catalogue& catalogue, const RandomWords& random);

// "PATTERN:PALETTE:SEED" with ":light" for the light mode, as choose_picture reads it.
std::string composition_text(const Catalogue& catalogue, const Picture& picture);

// The picture as the command line names it: the catalogue entry's id where
// it is an entry's picture, else its composition.
std::string picture_argument(const Catalogue& catalogue, const Picture& picture);

// The same picture in the other mode: same pattern, palette and seed.
Picture twin_picture(const Picture& picture);

// A palette's name as a composition writes it: lower case, blanks as hyphens ("toxic-glow").
std::string palette_word(std::string_view palette_name);

// The pattern keys joined by ", ", as the texts that name them all list them.
std::string pattern_key_list(const Catalogue& catalogue);

// "de 0 a N", the indexes of `names` as the texts give them.
std::string index_range(const std::vector<std::string>& names);

}  // namespace kavio
