// Conversions between Win32's UTF-16 texts and the host's 8-bit texts.
//
// Windows paths may hold unpaired surrogates, which no UTF-8 text can carry.
// The host keeps paths as WTF-8 (UTF-8 that also encodes lone surrogates) so
// that such a path still names the same file, and turns it into valid UTF-8
// only when it is shown.
#pragma once

#include <string>
#include <string_view>

namespace kavio {

// Lossless: a lone surrogate keeps its own three-byte form.
std::string to_wtf8(std::wstring_view utf16);

// UTF-8 or WTF-8 back to UTF-16; bytes that form no code point become U+FFFD.
std::wstring to_utf16(std::string_view wtf8);

// Valid UTF-8: every lone surrogate becomes U+FFFD.
std::string to_utf8(std::wstring_view utf16);

}  // namespace kavio
