#include "cli/picture_choice.hpp"

#include <algorithm>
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

Result<Picture> read_composition(std::string_view text, const Catalogue& catalogue) {
    const std::vector<std::string_view> parts = split(text, ':');
    if (parts.size() < 3 || parts.size() > 4) {
        return Error{"composição inválida: " + quoted(text) +
                     " (use PADRÃO:PALETA:SEMENTE ou PADRÃO:PALETA:SEMENTE:light)"};
    }
    Picture picture;
    const auto& keys = catalogue.pattern_keys();
    const auto pattern = read_index(parts[0], keys, [&keys](int i) { return keys[i]; });
    if (!pattern) {
        return Error{"padrão desconhecido: " + quoted(parts[0]) + " (" + index_range(keys) +
                     " ou um nome: " + pattern_key_list(catalogue) + ")"};
    }
    const auto& names = catalogue.palette_names();
    const auto palette = read_index(parts[1], names, [&names](int i) { return palette_word(names[i]); });
    if (!palette) {
        return Error{"paleta desconhecida: " + quoted(parts[1]) + " (" + index_range(names) +
                     " ou um nome como fire, toxic-glow, ocean-depths)"};
    }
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
Picture random_picture(const Catalogue& catalogue, const RandomWords& random) {
    Picture picture;
    picture.pattern = static_cast<int>(random() % catalogue.pattern_keys().size());
    picture.palette = static_cast<int>(random() % catalogue.palette_names().size());
    picture.seed = random() % (kMaxSeed + 1);
    picture.inverted = random() % 2 == 1;
    return picture;
}

ChosenPicture composed(const Catalogue& catalogue, const Picture& picture, bool random) {
    return {picture, random ? composition_text(catalogue, picture) : ""};
}

}  // namespace

std::string palette_word(std::string_view palette_name) {
    std::string word(palette_name);
    for (char& c : word) {
        if (c == ' ') c = '-';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return word;
}

std::string index_range(const std::vector<std::string>& names) { return "de 0 a " + std::to_string(names.size() - 1); }

std::string pattern_key_list(const Catalogue& catalogue) {
    std::string list;
    for (const std::string& key : catalogue.pattern_keys()) list += (list.empty() ? "" : ", ") + key;
    return list;
}

std::string composition_text(const Catalogue& catalogue, const Picture& picture) {
    std::string text = catalogue.pattern_keys().at(static_cast<std::size_t>(picture.pattern)) + ":" +
                       palette_word(catalogue.palette_names().at(static_cast<std::size_t>(picture.palette))) + ":" +
                       std::to_string(picture.seed);
    if (picture.inverted) text += ":light";
    return text;
}

std::string picture_argument(const Catalogue& catalogue, const Picture& picture) {
    const auto& entries = catalogue.entries();
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&picture](const CatalogueEntry& e) { return e.picture == picture; });
    return entry != entries.end() ? entry->id : composition_text(catalogue, picture);
}

Picture twin_picture(const Picture& picture) {
    Picture twin = picture;
    twin.inverted = !picture.inverted;
    return twin;
}

Result<ChosenPicture> choose_picture(std::string_view text, const Catalogue& catalogue, const RandomWords& random) {
    if (text == "random") return composed(catalogue, random_picture(catalogue, random), true);
    if (text.find(':') != std::string_view::npos) {
        auto picture = read_composition(text, catalogue);
        if (!picture) return Error{picture.error()};
        return composed(catalogue, *picture, false);
    }
    if (const CatalogueEntry* entry = catalogue.find(text)) {
        return ChosenPicture{entry->picture, ""};
    }
    return Error{"papel de parede desconhecido: " + quoted(text) + " (kavio --list mostra os " +
                 std::to_string(catalogue.entries().size()) + " do catálogo)"};
}

}  // namespace kavio
