#include "completion/script_text.hpp"

namespace kavio {

std::string unquoted(std::string_view text) { return std::string(text); }

std::string sh_quoted(std::string_view text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string fish_quoted(std::string_view text) {
    std::string out = "'";
    for (const char c : text) {
        if (c == '\'' || c == '\\') out += '\\';
        out += c;
    }
    return out + "'";
}

std::string joined(const std::vector<std::string>& words, std::string (*quote)(std::string_view),
                   std::string_view separator) {
    std::string out;
    for (const std::string& word : words) {
        if (!out.empty()) out += separator;
        out += quote(word);
    }
    return out;
}

Result<std::string> filled(std::string_view text, const std::vector<std::pair<std::string, std::string>>& values) {
    std::string out(text);
    for (const auto& [name, value] : values) {
        const std::string mark = "@" + name + "@";
        for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + value.size())) {
            out.replace(at, mark.size(), value);
        }
    }
    for (std::size_t at = out.find('@'); at != std::string::npos; at = out.find('@', at + 1)) {
        const std::size_t end = out.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ_", at + 1);
        if (end != std::string::npos && end > at + 1 && out[end] == '@') {
            return Error{"no value for " + out.substr(at, end + 1 - at)};
        }
    }
    return out;
}

}  // namespace kavio
