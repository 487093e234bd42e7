// The picture a command line names: a catalogue entry's id, "random", or a
// composition "PATTERN:PALETTE:SEED[:light]".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "cli/catalogue.hpp"
#include "core/result.hpp"

namespace kavio {

struct ChosenPicture {
    Picture picture;
    // The name the window's set-as-wallpaper gives the same picture's file:
    // "kavio-ID.png" for an entry, "kavio-custom-SEED.png" for a composition.
    std::string wallpaper_file;
    // The composition drawn, told to the user only when it was random.
    std::string drawn;
};

// Where random pictures come from: one uniformly random 32-bit word per call.
using RandomWords = std::function<std::uint32_t()>;

// Reads the picture argument; an unknown id or a malformed composition gives
// the Portuguese text that says what is wrong.
Result<ChosenPicture> choose_picture(std::string_view text, const RandomWords& random);

// "PATTERN:PALETTE:SEED" with ":light" for the light mode, as choose_picture reads it.
std::string composition_text(const Picture& picture);

// A palette's name as a composition writes it: lower case, blanks as hyphens ("toxic-glow").
std::string palette_word(int palette);

}  // namespace kavio
