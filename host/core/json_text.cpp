#include "json_text.hpp"

#include <cctype>
#include <cstdint>

#include "utf8.hpp"

namespace kavio {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t skip_space(std::string_view t, std::size_t pos) {
    while (pos < t.size() && is_space(t[pos])) ++pos;
    return pos;
}

Error malformed(std::size_t pos) { return Error{"malformed JSON at offset " + std::to_string(pos)}; }

Result<std::size_t> string_length(std::string_view t, std::size_t pos) {
    std::size_t i = pos + 1;
    while (i < t.size()) {
        const char c = t[i];
        if (c == '"') return i + 1 - pos;
        if (static_cast<unsigned char>(c) < 0x20) return malformed(i);
        if (c == '\\') {
            if (i + 1 >= t.size()) return malformed(i);
            const char e = t[i + 1];
            if (e == 'u') {
                if (i + 6 > t.size()) return malformed(i);
                for (std::size_t k = i + 2; k < i + 6; ++k) {
                    if (!std::isxdigit(static_cast<unsigned char>(t[k]))) return malformed(k);
                }
                i += 6;
                continue;
            }
            if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) return malformed(i);
            i += 2;
            continue;
        }
        ++i;
    }
    return malformed(pos);
}

Result<std::size_t> number_length(std::string_view t, std::size_t pos) {
    std::size_t i = pos;
    auto digits = [&] {
        const std::size_t start = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i - start;
    };
    if (i < t.size() && t[i] == '-') ++i;
    if (i < t.size() && t[i] == '0') {
        ++i;
    } else if (digits() == 0) {
        return malformed(pos);
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (digits() == 0) return malformed(i);
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (digits() == 0) return malformed(i);
    }
    return i - pos;
}

// Arrays and objects: walks members until the closing bracket.
Result<std::size_t> container_length(std::string_view t, std::size_t pos) {
    const bool object = t[pos] == '{';
    const char close = object ? '}' : ']';
    std::size_t i = skip_space(t, pos + 1);
    if (i < t.size() && t[i] == close) return i + 1 - pos;
    for (;;) {
        if (object) {
            if (i >= t.size() || t[i] != '"') return malformed(i);
            auto key = string_length(t, i);
            if (!key) return key;
            i = skip_space(t, i + *key);
            if (i >= t.size() || t[i] != ':') return malformed(i);
            i = skip_space(t, i + 1);
        }
        auto value = json_value_length(t, i);
        if (!value) return value;
        i = skip_space(t, i + *value);
        if (i < t.size() && t[i] == ',') {
            i = skip_space(t, i + 1);
            continue;
        }
        if (i < t.size() && t[i] == close) return i + 1 - pos;
        return malformed(i);
    }
}

void append_utf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::uint32_t hex4(std::string_view t, std::size_t pos) {
    return static_cast<std::uint32_t>(std::stoul(std::string(t.substr(pos, 4)), nullptr, 16));
}

}  // namespace

Result<std::size_t> json_value_length(std::string_view t, std::size_t pos) {
    if (pos >= t.size()) return malformed(pos);
    const char c = t[pos];
    if (c == '"') return string_length(t, pos);
    if (c == '{' || c == '[') return container_length(t, pos);
    if (c == '-' || (c >= '0' && c <= '9')) return number_length(t, pos);
    for (std::string_view word : {"true", "false", "null"}) {
        if (t.substr(pos, word.size()) == word) return word.size();
    }
    return malformed(pos);
}

Result<std::string> json_decode_string(std::string_view literal) {
    auto length = literal.empty() || literal[0] != '"' ? Result<std::size_t>(malformed(0))
                                                       : string_length(literal, 0);
    if (!length || *length != literal.size()) return Error{"not a JSON string"};
    std::string out;
    out.reserve(literal.size());
    for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
        const char c = literal[i];
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        const char e = literal[++i];
        switch (e) {
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case 'u': {
                std::uint32_t cp = hex4(literal, i + 1);
                i += 4;
                if (cp >= 0xD800 && cp <= 0xDBFF && i + 6 < literal.size() && literal[i + 1] == '\\' &&
                    literal[i + 2] == 'u') {
                    const std::uint32_t low = hex4(literal, i + 3);
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        i += 6;
                    }
                }
                if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
                append_utf8(out, cp);
                break;
            }
            default: out.push_back(e);  // '"', '\\' and '/'
        }
    }
    return to_valid_utf8(out);
}

std::string json_quote(std::string_view text) {
    const std::string valid = to_valid_utf8(text);
    std::string out;
    out.reserve(valid.size() + 2);
    out.push_back('"');
    for (const char c : valid) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static constexpr char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out.push_back(kHex[(c >> 4) & 0xF]);
                    out.push_back(kHex[c & 0xF]);
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
    return out;
}

Result<JsonObject> JsonObject::parse(std::string_view t) {
    std::size_t i = skip_space(t, 0);
    if (i >= t.size() || t[i] != '{') return Error{"the arguments are not a JSON object"};
    auto whole = container_length(t, i);
    if (!whole) return Error{whole.error()};
    if (skip_space(t, i + *whole) != t.size()) return malformed(i + *whole);

    JsonObject object;
    i = skip_space(t, i + 1);
    while (t[i] != '}') {
        auto key_length = string_length(t, i);
        auto key = json_decode_string(t.substr(i, *key_length));
        i = skip_space(t, i + *key_length);
        i = skip_space(t, i + 1);  // the ':'
        auto value_length = json_value_length(t, i);
        object.members_.emplace_back(std::move(*key), t.substr(i, *value_length));
        i = skip_space(t, i + *value_length);
        if (t[i] == ',') i = skip_space(t, i + 1);
    }
    return object;
}

std::optional<std::string_view> JsonObject::raw(std::string_view key) const {
    for (const auto& [name, value] : members_) {
        if (name == key) return value;
    }
    return std::nullopt;
}

}  // namespace kavio
