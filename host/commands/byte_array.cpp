#include "commands/byte_array.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <string>

#include "commands/json_kind.hpp"

namespace kavio {
namespace {

constexpr bool is_digit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
constexpr bool starts_fraction_or_exponent(char c) { return c == '.' || c == 'e' || c == 'E'; }

// Longest number text quoted back in an error.
constexpr std::size_t kShownNumberLength = 24;

class Decoder {
public:
    explicit Decoder(JsonReader& reader)
        : reader_(reader), begin_(reader.text().data()), end_(begin_ + reader.text().size()) {}

    Result<std::vector<std::uint8_t>> run() {
        const char* p = skip_space(begin_ + reader_.offset());
        if (p == end_) return malformed(p);
        if (*p != '[') {
            const std::string_view kind = json_kind(*p);
            if (kind.empty()) return malformed(p);
            return Error{"expected an array of integers from 0 to 255, found " + std::string(kind)};
        }
        // An array of n elements takes at least 2n + 1 characters, so this is
        // never too small; it is trimmed to the element count at the end.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(end_ - p) / 2);
        std::uint8_t* const first = bytes.data();
        std::uint8_t* out = first;

        p = skip_space(p + 1);
        if (p != end_ && *p == ']') {
            ++p;
        } else {
            for (;;) {
                // The common case, read eight characters at a time: one to
                // three digits making a value up to 255, then a comma.
                if (end_ - p >= 8) {
                    if (auto fast = read_plain_element(p)) {
                        *out++ = fast->value;
                        p = fast->next;
                        if (static_cast<unsigned char>(*p) <= ' ') p = skip_space(p);
                        continue;
                    }
                }
                // Any other element, the last one and every error.
                const char* const token = p;
                unsigned value = 0;
                if (p != end_ && is_digit(*p)) {
                    value = static_cast<unsigned>(*p++ - '0');
                    if (p != end_ && is_digit(*p)) {
                        if (value == 0) return malformed(p);  // a leading zero
                        value = value * 10 + static_cast<unsigned>(*p++ - '0');
                        if (p != end_ && is_digit(*p)) {
                            value = value * 10 + static_cast<unsigned>(*p++ - '0');
                            if (p != end_ && is_digit(*p)) value = 256;
                        }
                    }
                    if (value > 255 || (p != end_ && starts_fraction_or_exponent(*p))) {
                        return bad_element(out - first, token);
                    }
                } else if (const char* zero_end = negative_zero_end(token)) {
                    p = zero_end;
                } else {
                    return bad_element(out - first, token);
                }
                *out++ = static_cast<std::uint8_t>(value);

                // The common separator: a comma right after the number.
                if (p != end_ && *p == ',') {
                    p = skip_space(p + 1);
                    continue;
                }
                p = skip_space(p);
                if (p == end_) return malformed(p);
                if (*p == ',') {
                    p = skip_space(p + 1);
                    continue;
                }
                if (*p != ']') return malformed(p);
                ++p;
                break;
            }
        }
        reader_.move_to(static_cast<std::size_t>(p - begin_));
        bytes.resize(static_cast<std::size_t>(out - first));
        return bytes;
    }

private:
    const char* skip_space(const char* p) const {
        while (p != end_ && is_json_space(*p)) ++p;
        return p;
    }

    struct PlainElement {
        std::uint8_t value;
        const char* next;  // after the comma
    };

    // The element at `p` when it is an integer of one to three digits up to
    // 255 followed by a comma; needs eight readable characters. The digits are
    // found and combined without a branch per digit (SWAR on one 64-bit word).
    static std::optional<PlainElement> read_plain_element(const char* p) {
        if constexpr (std::endian::native != std::endian::little) return std::nullopt;
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        // Digits become 0-9 in their byte; every other character has a set
        // bit in its high nibble, before or after adding 6.
        const std::uint64_t x = word ^ 0x3030303030303030u;
        const std::uint64_t non_digit = ((x + 0x0606060606060606u) | x) & 0xF0F0F0F0F0F0F0F0u;
        const int length = std::countr_zero(non_digit) / 8;
        if (length < 1 || length > 3 || p[length] != ',') return std::nullopt;
        // Right-align the digits in the three low bytes, leading ones zero.
        const std::uint64_t digits = x << (8 * (3 - length));
        const unsigned value = static_cast<unsigned>((digits & 0xFF) * 100 + ((digits >> 8) & 0xFF) * 10 +
                                                     ((digits >> 16) & 0xFF));
        if (value > 255 || (length > 1 && p[0] == '0')) return std::nullopt;
        return PlainElement{static_cast<std::uint8_t>(value), p + length + 1};
    }

    Error malformed(const char* at) const { return malformed_json(static_cast<std::size_t>(at - begin_)); }

    // "-0" is written as an integer and is zero; returns its end, or null when
    // the text at `p` is anything else.
    const char* negative_zero_end(const char* p) const {
        if (end_ - p < 2 || p[0] != '-' || p[1] != '0') return nullptr;
        p += 2;
        if (p != end_ && (is_digit(*p) || starts_fraction_or_exponent(*p))) return nullptr;
        return p;
    }

    // Why the element starting at `token` is not a byte value; malformed JSON
    // when no value starts there.
    Error bad_element(std::ptrdiff_t index, const char* token) const {
        if (token == end_) return malformed(token);
        const std::string_view kind = json_kind(*token);
        if (kind.empty()) return malformed(token);
        std::string shown(kind);
        if (kind == "a number") {
            const std::size_t length = json_number_length(reader_.text(), static_cast<std::size_t>(token - begin_));
            if (length == 0) return malformed(token);
            shown.assign(token, std::min(length, kShownNumberLength));
            if (length > kShownNumberLength) shown += "...";
        }
        return Error{"element " + std::to_string(index) + " is " + shown + ", not an integer from 0 to 255"};
    }

    JsonReader& reader_;
    const char* const begin_;
    const char* const end_;
};

}  // namespace

Result<std::vector<std::uint8_t>> read_byte_array(JsonReader& reader) { return Decoder(reader).run(); }

Result<std::vector<std::uint8_t>> decode_byte_array(std::string_view json) {
    JsonReader reader(json);
    auto bytes = read_byte_array(reader);
    if (bytes && !reader.at_end()) return malformed_json(reader.offset());
    return bytes;
}

}  // namespace kavio
