// Who the program is and how its window starts: compiled in, never configured.
#pragma once

#include <string_view>

#include "core/app_origin.hpp"

namespace kavio {

inline constexpr std::string_view kProductName = "KAVIO";
inline constexpr std::string_view kAppId = "kavio";  // also the storage folder's name
inline constexpr std::string_view kVersion = "0.1.0";
// The desktop's name for the program: the desktop entry's file name and the
// window's class, so the desktop matches the running window to its entry.
inline constexpr std::string_view kDesktopId = "io.github.kavio_app.kavio";

inline constexpr std::string_view kWindowLabel = "main";
inline constexpr int kWindowWidth = 800;
inline constexpr int kWindowHeight = 600;
// The pages' dark (`--bg` in styles.css), shown until the first document paints.
inline constexpr std::string_view kWindowBackground = "#1a1a1a";

}  // namespace kavio
