/*
 * Converts between UTF-16 and 8-bit text one code point at a time. Both outward conversions share
 * each_code_point and append_utf8 and differ only in what they do with a lone surrogate: to_wtf8
 * encodes it, to_utf8 replaces it. The way back relies on decode_at, which accepts encoded
 * surrogates, so what to_wtf8 writes can be restored exactly.
 */
#include "platform/windows/wide_text.hpp"

#include <cstdint>

namespace kavio {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool is_high_surrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Surrogates are not refused here: they fall in the three-byte range, so 0xD83C becomes ED A0 BC.
// A caller that needs valid UTF-8 must replace them first.
void append_utf8(std::string& out, char32_t code_point) {
    const auto byte = [&](char32_t value) { out.push_back(static_cast<char>(value)); };
    if (code_point < 0x80) {
        byte(code_point);
    } else if (code_point < 0x800) {
        byte(0xC0 | (code_point >> 6));
        byte(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        byte(0xE0 | (code_point >> 12));
        byte(0x80 | ((code_point >> 6) & 0x3F));
        byte(0x80 | (code_point & 0x3F));
    } else {
        byte(0xF0 | (code_point >> 18));
        byte(0x80 | ((code_point >> 12) & 0x3F));
        byte(0x80 | ((code_point >> 6) & 0x3F));
        byte(0x80 | (code_point & 0x3F));
    }
}

// Walks UTF-16, joining surrogate pairs; a lone surrogate is handed on as is.
template <typename Emit>
void each_code_point(std::wstring_view utf16, Emit emit) {
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char32_t unit = static_cast<char16_t>(utf16[i]);
        if (is_high_surrogate(unit) && i + 1 < utf16.size()) {
            const char32_t next = static_cast<char16_t>(utf16[i + 1]);
            if (is_low_surrogate(next)) {
                // For D83C DF04 this is 0x10000 + (0x3C << 10) + 0x304 = 0x1F304.
                emit(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        // After an unpaired high surrogate only that unit is consumed, so the next one is still
        // examined and may begin a pair itself.
        emit(unit);
    }
}

// The code point whose (W)UTF-8 form starts at text[i], and its length in
// bytes; {U+FFFD, 1} for a byte that starts no well-formed sequence. Encoded
// surrogates are accepted: that is what WTF-8 adds to UTF-8.
std::pair<char32_t, std::size_t> decode_at(std::string_view text, std::size_t i) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t code_point = 0;
    char32_t smallest = 0;
    // C0 and C1 are left out because they could only start overlong forms; leads above F4 would
    // pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code_point = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code_point = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code_point = lead & 0x07, smallest = 0x10000;
    } else {
        return {kReplacement, 1};
    }
    if (text.size() - i < length) return {kReplacement, 1};
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<std::uint8_t>(text[i + k]);
        // Gives up the lead byte alone, so decoding resumes at the very next byte and an ordinary
        // character after a broken sequence survives.
        if ((next & 0xC0) != 0x80) return {kReplacement, 1};
        code_point = (code_point << 6) | (next & 0x3F);
    }
    // Refuses overlong forms: E0 80 AF would give 0x2F, below the 0x800 that needs three bytes.
    if (code_point < smallest || code_point > 0x10FFFF) return {kReplacement, 1};
    return {code_point, length};
}

}  // namespace

std::string to_wtf8(std::wstring_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    each_code_point(utf16, [&](char32_t code_point) { append_utf8(out, code_point); });
    return out;
}

std::string to_utf8(std::wstring_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    each_code_point(utf16, [&](char32_t code_point) {
        // Valid pairs were joined before this point, so a surrogate seen here is a lone one.
        append_utf8(out, is_high_surrogate(code_point) || is_low_surrogate(code_point) ? kReplacement : code_point);
    });
    return out;
}

std::wstring to_utf16(std::string_view wtf8) {
    std::wstring out;
    out.reserve(wtf8.size());
    for (std::size_t i = 0; i < wtf8.size();) {
        const auto [code_point, length] = decode_at(wtf8, i);
        // The length is at least 1 even for a rejected byte, so the loop always advances.
        i += length;
        if (code_point >= 0x10000) {
            // Reverses the joining: 0x1F304 less 0x10000 is 0xF304, whose upper bits 0x3C give
            // D83C and lower ten bits 0x304 give DF04.
            out.push_back(static_cast<wchar_t>(0xD800 + ((code_point - 0x10000) >> 10)));
            out.push_back(static_cast<wchar_t>(0xDC00 + ((code_point - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<wchar_t>(code_point));
        }
    }
    return out;
}

}  // namespace kavio
