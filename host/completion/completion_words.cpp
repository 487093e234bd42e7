#include "completion/completion_words.hpp"

#include "cli/picture_choice.hpp"
#include "cli/picture_size.hpp"

namespace kavio {

std::vector<std::string> word_texts(const std::vector<CompletionWord>& words) {
    std::vector<std::string> texts;
    texts.reserve(words.size());
    for (const CompletionWord& word : words) texts.push_back(word.text);
    return texts;
}

std::vector<std::string> options_taking(OptionValue value) {
    std::vector<std::string> names;
    for (const OptionRow& option : kOptions) {
        if (option.value == value) names.emplace_back(option.name);
    }
    return names;
}

std::vector<std::string> option_names() {
    std::vector<std::string> names;
    names.reserve(kOptions.size());
    for (const OptionRow& option : kOptions) names.emplace_back(option.name);
    return names;
}

std::vector<CompletionWord> picture_words(const Catalogue& catalogue) {
    std::vector<CompletionWord> words;
    for (const CatalogueEntry& entry : catalogue.entries()) words.push_back({entry.id, entry.name});
    words.push_back({"random", "uma composição ao acaso"});
    return words;
}

std::vector<std::string> pattern_firsts(const Catalogue& catalogue) {
    std::vector<std::string> firsts = catalogue.pattern_keys();
    for (std::size_t i = 0; i < catalogue.pattern_keys().size(); ++i) firsts.push_back(std::to_string(i));
    return firsts;
}

std::vector<CompletionWord> palette_words(const Catalogue& catalogue) {
    std::vector<CompletionWord> words;
    for (const std::string& name : catalogue.palette_names()) words.push_back({palette_word(name), name});
    return words;
}

std::vector<CompletionWord> size_words() {
    // The pages' downloads (desktop and phone) and the usual monitors.
    return {{"screen", "o tamanho do monitor principal"},
            {size_text(kDefaultSize), "o padrão"},
            {"2560x1440", ""},
            {"1920x1080", ""},
            {"3440x1440", ""},
            {"1290x2796", "celular"}};
}

CompletionWord screens_word() { return {"screens", "cada monitor no seu tamanho"}; }

std::string seed_hint() { return "semente de 0 a " + std::to_string(kMaxSeed) + ", depois :light para o modo claro"; }

}  // namespace kavio
