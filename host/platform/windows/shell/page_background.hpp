// The pages' default background (kWindowBackground, the loading overlay's
// and the viewer's colour): what the window and the web view show until a
// page has painted, instead of the runtime's white.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string_view>

#include "core/app_identity.hpp"

namespace kavio {

// Read while compiling: a colour that is not "#rrggbb" stops the build.
consteval BYTE hex_byte(std::string_view text, std::size_t at) {
    BYTE value = 0;
    for (const char digit : text.substr(at, 2)) {
        if (digit >= '0' && digit <= '9') {
            value = static_cast<BYTE>(value * 16 + (digit - '0'));
        } else if (digit >= 'a' && digit <= 'f') {
            value = static_cast<BYTE>(value * 16 + (digit - 'a' + 10));
        } else if (digit >= 'A' && digit <= 'F') {
            value = static_cast<BYTE>(value * 16 + (digit - 'A' + 10));
        } else {
            throw "not a hexadecimal digit";
        }
    }
    return value;
}

consteval COLORREF colour_from_hex(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') throw "not a #rrggbb colour";
    return RGB(hex_byte(text, 1), hex_byte(text, 3), hex_byte(text, 5));
}

inline constexpr COLORREF kPageBackground = colour_from_hex(kWindowBackground);

// Makes kPageBackground the default background of the web views this process
// creates from now on; called before the runtime's environment is created.
void give_web_views_page_background();

}  // namespace kavio
