// The pages' alerts shown as the program's own message boxes, not the runtime's dialogs.
#pragma once

#include <windows.h>

#include <WebView2.h>

#include "core/result.hpp"
#include "platform/windows/shell/run_after_handler.hpp"

namespace kavio {

// Shows every alert of `view` as a modal message box of `owner` titled
// "KAVIO", the page's text as it is and one OK button; the page's script
// waits until it closes, while the window goes on painting and answering
// bridge calls. A confirm asks the same way with OK and Cancel. A prompt,
// which no page uses, is refused without a box (the page gets null), and
// leaving a page is never held up. The boxes open through `later`. Set up
// before the first navigation, which is when the runtime reads the setting.
Status present_script_dialogs(ICoreWebView2* view, HWND owner, const RunAfterHandler& later);

}  // namespace kavio
