// Who the program is and how its window starts: compiled in, never
// configured. Both shells read it, and so does the build: the top CMakeLists
// takes the version, the name, the data folder's name and the desktop id from
// the lines below (and with them makes the Windows resources, manifest and
// installer, the package and the manual page), as do scripts/lint-version.py,
// test-package.sh and test-windows.sh, so keep each value on its own line as
// a plain string.
#pragma once

#include <string_view>

#include "core/app_origin.hpp"

namespace kavio {

inline constexpr std::string_view kProductName = "KAVIO";  // also the window's title
inline constexpr std::string_view kVersion = "0.1.0";
// The folder of the program's own data (the web view's storage) in the
// user's data folder on Linux, in the local application data on Windows;
// also the Windows installer's publisher and its per-user registry key.
inline constexpr std::string_view kAppId = "kavio";
// The desktop's name for the program: the desktop entry's file name and the
// window's class, so the desktop matches the running window to its entry.
inline constexpr std::string_view kDesktopId = "io.github.kavio_app.kavio";

inline constexpr std::string_view kWindowLabel = "main";
// The window's first client size, in device-independent pixels.
inline constexpr int kWindowWidth = 800;
inline constexpr int kWindowHeight = 600;
// The pages' dark (`--bg` in styles.css), shown until the first document paints.
inline constexpr std::string_view kWindowBackground = "#1a1a1a";

}  // namespace kavio
