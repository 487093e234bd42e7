// The pages' default background, #1a1a1a (the loading overlay's and the
// viewer's colour): what the window and the web view show until a page has
// painted, instead of the runtime's white.
#pragma once

#include <windows.h>

namespace kavio {

inline constexpr COLORREF kPageBackground = RGB(0x1a, 0x1a, 0x1a);

// Makes kPageBackground the default background of the web views this process
// creates from now on; called before the runtime's environment is created.
void give_web_views_page_background();

}  // namespace kavio
