// One forward reader over a JSON text, for the bridge's argument objects.
//
// Values are read where they stand and the reader moves past them, so a caller
// that decodes a value itself (the byte list of a picture, millions of numbers)
// goes on from where that value ends: no character is read twice. Nesting is
// followed with a stack on the heap, never by recursion, so however deep a
// hostile text nests, it costs memory, not the thread's stack.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace kavio {

constexpr bool is_json_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Length of the JSON number at text[pos], or 0 when no well-formed number starts there.
std::size_t json_number_length(std::string_view text, std::size_t pos);

// "malformed JSON at offset N", the one text for every syntax error.
Error malformed_json(std::size_t offset);

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    std::string_view text() const { return text_; }
    std::size_t offset() const { return pos_; }
    // Continues at `offset`, where a caller that decoded a value itself stopped.
    void move_to(std::size_t offset) { pos_ = offset; }

    // Skips white space; true when nothing but white space is left.
    bool at_end();
    // Skips white space and returns the character there, or '\0' at the end.
    char peek();

    // Reads past the value here (white space first) and returns its text.
    Result<std::string_view> skip_value();

    // Called with each member's decoded key and the reader at the member's
    // value; it must read past the value (skip_value when it does not want it).
    using MemberReader = std::function<Status(std::string_view key, JsonReader& value)>;

    // Reads the object here member by member, in text order. Stops at the first
    // error, whether the text's own or one returned by `member`.
    Status read_object(const MemberReader& member);

    // Called with the reader at each element of an array; it must read past it.
    using ElementReader = std::function<Status(JsonReader& element)>;

    // Reads the array here element by element, in order, stopping as read_object does.
    Status read_array(const ElementReader& element);

private:
    Result<std::size_t> string_end(std::size_t pos) const;
    Result<std::size_t> scalar_end(std::size_t pos) const;
    // Reads `"key"` and the colon after it; leaves the reader at the value.
    Result<std::string_view> read_key();

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace kavio
