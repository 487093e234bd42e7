/*
 * Converts between JSON string literals and UTF-8 text, and splits an object into its top-level
 * members. Decoding first lets JsonReader check the whole literal, which is why the loop after it
 * can index into escapes without further tests. JsonObject stores its values as views into the
 * text given to parse, so that text must outlive the object.
 */
#include "core/json_text.hpp"

#include <cstdint>

#include "core/json_reader.hpp"
#include "core/utf8.hpp"

namespace kavio {
namespace {

// The first byte's high bits tell the sequence length and each later byte carries six bits: U+00E9
// becomes 0xC3 0xA9.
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

// Needs four hex digits at `pos`, which the reader's check has ensured; std::stoul throws when it
// finds no digits.
std::uint32_t hex4(std::string_view t, std::size_t pos) {
    return static_cast<std::uint32_t>(std::stoul(std::string(t.substr(pos, 4)), nullptr, 16));
}

}  // namespace

Result<std::string> json_decode_string(std::string_view literal) {
    JsonReader reader(literal);
    auto value = literal.empty() || literal[0] != '"' ? Result<std::string_view>(malformed_json(0))
                                                      : reader.skip_value();
    // The size comparison refuses anything after the closing quote: in `"a"b` the value covers 3
    // of 4 characters.
    if (!value || value->size() != literal.size()) return Error{"not a JSON string"};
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
                // A surrogate still here has no partner. If another escape followed it, `i` was
                // not moved past that one, so the next round decodes it by itself.
                if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
                append_utf8(out, cp);
                break;
            }
            default: out.push_back(e);  // '"', '\\' and '/'
        }
    }
    // The reader lets bytes from 0x80 up through unchecked, so the UTF-8 is put right only here.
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

Result<JsonObject> JsonObject::parse(std::string_view text) {
    JsonReader reader(text);
    // Tested ahead of read_object so that a non-object gets this text and not a syntax error with
    // an offset.
    if (reader.peek() != '{') return Error{"the arguments are not a JSON object"};
    JsonObject object;
    Status read = reader.read_object([&object](std::string_view key, JsonReader& value) -> Status {
        auto raw = value.skip_value();
        if (!raw) return Error{raw.error()};
        // Repeated keys are all kept in text order, so for `{"a":1,"a":2}` raw("a") finds 1.
        object.members_.emplace_back(std::string(key), *raw);
        return ok();
    });
    if (!read) return Error{read.error()};
    // Only white space may follow the object's closing brace.
    if (!reader.at_end()) return malformed_json(reader.offset());
    return object;
}

std::optional<std::string_view> JsonObject::raw(std::string_view key) const {
    for (const auto& [name, value] : members_) {
        if (name == key) return value;
    }
    return std::nullopt;
}

}  // namespace kavio
