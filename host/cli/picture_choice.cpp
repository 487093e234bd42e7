#include "cli/picture_choice.hpp"

#include <charconv>
#include <optional>
#include <vector>

namespace kavio {
namespace {

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// A whole decimal number from 0 to `max`, nothing before or after it.
std::optional<std::uint32_t> read_number(std::string_view text, std::uint32_t max) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value > max) return std::nullopt;
    return value;
}

// An index written as a number or as one of the table's names.
template <typename Names, typename Word>
std::optional<int> read_index(std::string_view text, const Names& names, Word word) {
    if (auto number = read_number(text, names.size() - 1)) return static_cast<int>(*number);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (word(static_cast<int>(i)) == text) return static_cast<int>(i);
    }
    return std::nullopt;
}

// Built by appending: GCC 12's optimiser warns, wrongly, of an overlapping
// copy in "\"" + std::string(text).
std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

Result<Picture> read_composition(std::string_view text) {
    const std::vector<std::string_view> parts = split(text, ':');
    if (parts.size() < 3 || parts.size() > 4) {
        return Error{"composição inválida: " + quoted(text) +
                     " (use PADRÃO:PALETA:SEMENTE ou PADRÃO:PALETA:SEMENTE:light)"};
    }
    Picture picture;
    const auto pattern = read_index(parts[0], kPatternKeys, [](int i) { return std::string(kPatternKeys[i]); });
    if (!pattern)
        return Error{
            "padrão desconhecido: " + quoted(parts[0]) +
            " (de 0 a 5 ou um nome: flowing-hills, smooth-wave, sand-dunes, mountains, concentric-arcs, desert-dunes)"};
    const auto palette = read_index(parts[1], kPaletteNames, palette_word);
    if (!palette)
        return Error{"paleta desconhecida: " + quoted(parts[1]) +
                     " (de 0 a 13 ou um nome como fire, toxic-glow, ocean-depths)"};
    const auto seed = read_number(parts[2], kMaxSeed);
    if (!seed) return Error{"semente inválida: " + quoted(parts[2]) + " (um número de 0 a 99999)"};
    if (parts.size() == 4 && parts[3] != "light") {
        return Error{"modo desconhecido: " + quoted(parts[3]) + " (só light; sem ele, o modo escuro)"};
    }
    picture.pattern = *pattern;
    picture.palette = *palette;
    picture.seed = *seed;
    picture.inverted = parts.size() == 4;
    return picture;
}

// Four independent words; the remainders' bias over 2^32 is far below
// anything a person could notice.
Picture random_picture(const RandomWords& random) {
    Picture picture;
    picture.pattern = static_cast<int>(random() % kPatternKeys.size());
    picture.palette = static_cast<int>(random() % kPaletteNames.size());
    picture.seed = random() % (kMaxSeed + 1);
    picture.inverted = random() % 2 == 1;
    return picture;
}

ChosenPicture composed(const Picture& picture, bool random) {
    return {picture, "kavio-custom-" + std::to_string(picture.seed) + ".png", random ? composition_text(picture) : ""};
}

}  // namespace

std::string palette_word(int palette) {
    std::string word(kPaletteNames.at(static_cast<std::size_t>(palette)));
    for (char& c : word) {
        if (c == ' ') c = '-';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return word;
}

std::string composition_text(const Picture& picture) {
    std::string text = std::string(kPatternKeys.at(static_cast<std::size_t>(picture.pattern))) + ":" +
                       palette_word(picture.palette) + ":" + std::to_string(picture.seed);
    if (picture.inverted) text += ":light";
    return text;
}

Result<ChosenPicture> choose_picture(std::string_view text, const RandomWords& random) {
    if (text == "random") return composed(random_picture(random), true);
    if (text.find(':') != std::string_view::npos) {
        auto picture = read_composition(text);
        if (!picture) return Error{picture.error()};
        return composed(*picture, false);
    }
    if (auto entry = find_entry(text)) return ChosenPicture{entry->picture, "kavio-" + entry->id + ".png", ""};
    return Error{"papel de parede desconhecido: " + quoted(text) + " (kavio --list mostra os 168 do catálogo)"};
}

}  // namespace kavio
