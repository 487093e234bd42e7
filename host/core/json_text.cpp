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

// Length of a plain integer (the byte lists are millions of them), or 0 when
// the number has a fraction or exponent and needs the full rules.
std::size_t plain_integer_length(std::string_view t, std::size_t pos) {
    std::size_t i = pos + 1;
    if (t[pos] != '0') {
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    }
    if (i < t.size() && (t[i] == '.' || t[i] == 'e' || t[i] == 'E')) return 0;
    return i - pos;
}

// Called with each member of an object (key literal, raw value) as it is read.
using MemberSink = void (*)(void* context, std::string_view key, std::string_view value);

// Arrays and objects: walks the members once, until the closing bracket.
Result<std::size_t> container_length(std::string_view t, std::size_t pos, MemberSink sink = nullptr,
                                     void* context = nullptr) {
    const bool object = t[pos] == '{';
    const char close = object ? '}' : ']';
    std::size_t i = skip_space(t, pos + 1);
    if (i < t.size() && t[i] == close) return i + 1 - pos;
    for (;;) {
        std::string_view key;
        if (object) {
            if (i >= t.size() || t[i] != '"') return malformed(i);
            auto key_length = string_length(t, i);
            if (!key_length) return key_length;
            key = t.substr(i, *key_length);
            i = skip_space(t, i + *key_length);
            if (i >= t.size() || t[i] != ':') return malformed(i);
            i = skip_space(t, i + 1);
        }
        std::size_t value_length = 0;
        if (!object && i < t.size() && t[i] >= '0' && t[i] <= '9') value_length = plain_integer_length(t, i);
        if (value_length == 0) {
            auto length = json_value_length(t, i);
            if (!length) return length;
            value_length = *length;
        }
        if (sink) sink(context, key, t.substr(i, value_length));
        i = skip_space(t, i + value_length);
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
    // One pass validates the object and keeps each member's span; the values
    // are decoded later by whoever reads them.
    std::vector<std::pair<std::string_view, std::string_view>> spans;
    auto whole = container_length(
        t, i,
        [](void* context, std::string_view key, std::string_view value) {
            static_cast<decltype(spans)*>(context)->emplace_back(key, value);
        },
        &spans);
    if (!whole) return Error{whole.error()};
    if (skip_space(t, i + *whole) != t.size()) return malformed(i + *whole);

    JsonObject object;
    object.members_.reserve(spans.size());
    for (const auto& [key, value] : spans) {
        auto name = json_decode_string(key);
        if (!name) return Error{name.error()};
        object.members_.emplace_back(std::move(*name), value);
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
