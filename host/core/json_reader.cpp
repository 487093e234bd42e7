/*
 * Checks JSON syntax while moving one position, `pos_`, forward over the text. read_object and
 * read_array hand the reader itself to a callback at each value and go on from wherever the
 * callback left it, while skip_value passes over one whole value of any depth. string_end and
 * scalar_end only find where a token stops; their callers then move `pos_`.
 */
#include "core/json_reader.hpp"

#include "core/json_text.hpp"

namespace kavio {
namespace {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_hex_digit(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

Error malformed_json(std::size_t offset) { return Error{"malformed JSON at offset " + std::to_string(offset)}; }

// Takes the longest run that fits the JSON grammar: "-12.5e3" gives 7, "1." and "-" give 0. What
// follows the number is the caller's to judge, so "12abc" gives 2.
std::size_t json_number_length(std::string_view t, std::size_t pos) {
    std::size_t i = pos;
    auto digits = [&] {
        const std::size_t start = i;
        while (i < t.size() && is_digit(t[i])) ++i;
        return i - start;
    };
    if (i < t.size() && t[i] == '-') ++i;
    // A leading zero stands alone, so "012" gives 1 and the caller meets the "1" as an unexpected
    // character.
    if (i < t.size() && t[i] == '0') {
        ++i;
    } else if (digits() == 0) {
        return 0;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (digits() == 0) return 0;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (digits() == 0) return 0;
    }
    return i - pos;
}

bool JsonReader::at_end() {
    peek();
    return pos_ >= text_.size();
}

char JsonReader::peek() {
    while (pos_ < text_.size() && is_json_space(text_[pos_])) ++pos_;
    // A NUL byte in the text also reads as '\0', so callers that must know the end compare `pos_`
    // with the size.
    return pos_ < text_.size() ? text_[pos_] : '\0';
}

// Expects the opening quote at `pos` and returns the offset just past the closing one. Escapes are
// checked here but not decoded.
Result<std::size_t> JsonReader::string_end(std::size_t pos) const {
    std::size_t i = pos + 1;
    while (i < text_.size()) {
        const char c = text_[i];
        if (c == '"') return i + 1;
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and
        // pass for control characters.
        if (static_cast<unsigned char>(c) < 0x20) return malformed_json(i);
        if (c != '\\') {
            ++i;
            continue;
        }
        if (i + 1 >= text_.size()) return malformed_json(i);
        const char escaped = text_[i + 1];
        if (escaped == 'u') {
            for (std::size_t k = i + 2; k < i + 6; ++k) {
                if (k >= text_.size() || !is_hex_digit(text_[k])) return malformed_json(k);
            }
            i += 6;
        } else if (std::string_view("\"\\/bfnrt").find(escaped) != std::string_view::npos) {
            i += 2;
        } else {
            return malformed_json(i);
        }
    }
    // A string that never closes is reported at its opening quote.
    return malformed_json(pos);
}

// `pos` must lie inside the text, since the character there is read without a test.
Result<std::size_t> JsonReader::scalar_end(std::size_t pos) const {
    const char c = text_[pos];
    if (c == '"') return string_end(pos);
    if (c == '-' || is_digit(c)) {
        const std::size_t length = json_number_length(text_, pos);
        if (length == 0) return malformed_json(pos);
        return pos + length;
    }
    for (std::string_view word : {"true", "false", "null"}) {
        // substr stops at the end of the text, so a cut-off "tru" compares unequal instead of
        // reading too far.
        if (text_.substr(pos, word.size()) == word) return pos + word.size();
    }
    return malformed_json(pos);
}

// The key comes back as a literal, quotes and escapes included; read_object decodes it and
// skip_value drops it.
Result<std::string_view> JsonReader::read_key() {
    if (peek() != '"') return malformed_json(pos_);
    auto end = string_end(pos_);
    if (!end) return Error{end.error()};
    const std::string_view key = text_.substr(pos_, *end - pos_);
    pos_ = *end;
    if (peek() != ':') return malformed_json(pos_);
    ++pos_;
    return key;
}

// For `{"a":[1,2]}` the stack `open` holds "}" and then "}]" inside the array. The two closing
// brackets pop it empty, and the text from `start` up to there is the result.
Result<std::string_view> JsonReader::skip_value() {
    // The comma operator runs peek() first, so `start` is taken after the white space.
    const std::size_t start = (peek(), pos_);
    // The closing bracket of each container we are inside, innermost last.
    std::string open;
    for (;;) {
        // A value starts here.
        const char c = peek();
        if (pos_ >= text_.size()) return malformed_json(pos_);
        if (c == '{' || c == '[') {
            open.push_back(c == '{' ? '}' : ']');
            ++pos_;
            if (peek() == open.back()) {
                ++pos_;
                open.pop_back();
            } else {
                if (open.back() == '}') {
                    if (auto key = read_key(); !key) return Error{key.error()};
                }
                // Goes round to read the first item; an empty container instead falls through as a
                // value that has ended.
                continue;
            }
        } else {
            auto end = scalar_end(pos_);
            if (!end) return Error{end.error()};
            pos_ = *end;
        }
        // A value has ended: a separator, a closing bracket, or the end of the outermost one.
        for (;;) {
            // Tested before peek(), so the reader stops right behind the value and the returned
            // text has no trailing white space.
            if (open.empty()) return text_.substr(start, pos_ - start);
            const char next = peek();
            if (next == open.back() && pos_ < text_.size()) {
                ++pos_;
                open.pop_back();
                continue;
            }
            if (next != ',') return malformed_json(pos_);
            ++pos_;
            // An item must follow each comma: in `{"a":1,}` read_key fails on the bracket, and in
            // `[1,]` scalar_end does on the next round.
            if (open.back() == '}') {
                if (auto key = read_key(); !key) return Error{key.error()};
            }
            break;
        }
    }
}

Status JsonReader::read_object(const MemberReader& member) {
    if (peek() != '{') return malformed_json(pos_);
    ++pos_;
    if (peek() == '}') {
        ++pos_;
        return ok();
    }
    for (;;) {
        auto key_literal = read_key();
        if (!key_literal) return Error{key_literal.error()};
        auto key = json_decode_string(*key_literal);
        if (!key) return Error{key.error()};
        if (Status read = member(*key, *this); !read) return read;
        const char next = peek();
        if (pos_ >= text_.size()) return malformed_json(pos_);
        ++pos_;
        if (next == '}') return ok();
        // `pos_` is already past the wrong character, hence the step back to report its own
        // offset.
        if (next != ',') return malformed_json(pos_ - 1);
    }
}

// A trailing comma is left to the callback: for `[1,]` it is called again with the reader at the
// bracket, where skip_value gives an error.
Status JsonReader::read_array(const ElementReader& element) {
    if (peek() != '[') return malformed_json(pos_);
    ++pos_;
    if (peek() == ']') {
        ++pos_;
        return ok();
    }
    for (;;) {
        if (Status read = element(*this); !read) return read;
        const char next = peek();
        if (pos_ >= text_.size()) return malformed_json(pos_);
        ++pos_;
        if (next == ']') return ok();
        if (next != ',') return malformed_json(pos_ - 1);
    }
}

}  // namespace kavio
