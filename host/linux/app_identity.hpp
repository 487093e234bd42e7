// Who the program is and how its window starts: compiled in, never configured.
#pragma once

#include <string_view>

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

// The one private origin the documents are served from; the same in every
// run, so local storage written in one run is found in the next.
inline constexpr std::string_view kAppScheme = "kavio";
inline constexpr std::string_view kAppOrigin = "kavio://app";
inline constexpr std::string_view kStartDocument = "index.html";

}  // namespace kavio
