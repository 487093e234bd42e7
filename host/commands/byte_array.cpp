#include "byte_array.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "json_kind.hpp"

namespace kavio {
namespace {

constexpr bool is_space(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
constexpr bool is_digit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
constexpr bool starts_fraction_or_exponent(char c) { return c == '.' || c == 'e' || c == 'E'; }

// Longest number text quoted back in an error.
constexpr std::size_t kShownNumberLength = 24;

class Decoder {
public:
    explicit Decoder(std::string_view json) : begin_(json.data()), end_(json.data() + json.size()) {}

    Result<std::vector<std::uint8_t>> run() {
        const char* p = skip_space(begin_);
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
                // The common element: one to three digits.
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
        p = skip_space(p);
        if (p != end_) return malformed(p);
        bytes.resize(static_cast<std::size_t>(out - first));
        return bytes;
    }

private:
    const char* skip_space(const char* p) const {
        while (p != end_ && is_space(*p)) ++p;
        return p;
    }

    const char* skip_digits(const char* p) const {
        while (p != end_ && is_digit(*p)) ++p;
        return p;
    }

    Error malformed(const char* at) const {
        return Error{"malformed JSON at offset " + std::to_string(at - begin_)};
    }

    // "-0" is written as an integer and is zero; returns its end, or null when
    // the text at `p` is anything else.
    const char* negative_zero_end(const char* p) const {
        if (end_ - p < 2 || p[0] != '-' || p[1] != '0') return nullptr;
        p += 2;
        if (p != end_ && (is_digit(*p) || starts_fraction_or_exponent(*p))) return nullptr;
        return p;
    }

    // The end of the JSON number at `p`, or nothing when its text is malformed.
    std::optional<const char*> number_end(const char* p) const {
        if (p != end_ && *p == '-') ++p;
        if (p == end_ || !is_digit(*p)) return std::nullopt;
        p = *p == '0' ? p + 1 : skip_digits(p);
        if (p != end_ && *p == '.') {
            const char* digits = p + 1;
            p = skip_digits(digits);
            if (p == digits) return std::nullopt;
        }
        if (p != end_ && (*p == 'e' || *p == 'E')) {
            ++p;
            if (p != end_ && (*p == '+' || *p == '-')) ++p;
            const char* digits = p;
            p = skip_digits(digits);
            if (p == digits) return std::nullopt;
        }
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
            auto end = number_end(token);
            if (!end) return malformed(token);
            const auto length = static_cast<std::size_t>(*end - token);
            shown.assign(token, std::min(length, kShownNumberLength));
            if (length > kShownNumberLength) shown += "...";
        }
        return Error{"element " + std::to_string(index) + " is " + shown + ", not an integer from 0 to 255"};
    }

    const char* const begin_;
    const char* const end_;
};

}  // namespace

Result<std::vector<std::uint8_t>> decode_byte_array(std::string_view json) { return Decoder(json).run(); }

}  // namespace kavio
