// What the pages' drag regions ask of the window.
#pragma once

#include <windows.h>

#include <string_view>

namespace kavio {

// "move": the window follows the pointer as when its title bar is dragged;
// "toggle-maximize": maximizes it, or restores it when it is maximized.
// Anything else does nothing.
void drag_window(HWND window, std::string_view action);

}  // namespace kavio
