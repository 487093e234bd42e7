#include "platform/windows/shell/page_background.hpp"

#include <cwchar>

namespace kavio {

void give_web_views_page_background() {
    // Read as hexadecimal alpha, red, green and blue when the runtime makes a
    // view, so not even its first frame is white. Without it the view is
    // merely white until the first page paints: no reason not to start.
    wchar_t argb[9];
    std::swprintf(argb, 9, L"FF%02X%02X%02X", GetRValue(kPageBackground), GetGValue(kPageBackground),
                  GetBValue(kPageBackground));
    SetEnvironmentVariableW(L"WEBVIEW2_DEFAULT_BACKGROUND_COLOR", argb);
}

}  // namespace kavio
